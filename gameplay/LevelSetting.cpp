/*
 * Reads the level tuning file and works out each level's settings for the chosen difficulty.
 * TuningReader turns the text into numbers, ReadLevelSettings arranges them by level, and
 * LoadLevelSettings stores them in both a base table and a working table. ApplyDifficulty
 * recomputes the working values from the base, while DefaultLevelSettings fills the fields the
 * file does not hold. A damaged file ends in a TSettingsError that names the line or the missing
 * value.
 */
#include "gameplay/LevelSetting.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>

#include "platform/FileBytes.h"
#include "platform/Text.h"
#include "shell/Battlefield.h"
#include "shell/Form1.h"

namespace rz {

namespace {

// Walks the text the way the game reads it: whole lines skipped, values taken as words.
class TuningReader {
  public:
    // The text and the file name are not copied, so both must outlive the reader.
    TuningReader(std::string_view text, const std::string& fileName)
        : text_(text), fileName_(fileName) {}

    // Moves past the next line end (LF, CR LF or a lone CR); at the end of the text nothing.
    void SkipLine() {
        if (pos_ >= text_.size()) return;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '\n') break;
            if (c == '\r') {
                // CR LF is taken as one line end; otherwise the LF would count as a further, empty
                // line.
                if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
                break;
            }
        }
        ++line_;
    }

    // Skips blanks and line ends, then takes at most 32 characters up to the next blank and
    // converts them. A file that ends first is damaged: what names the missing value.
    std::int32_t ReadValue(const std::string& what) {
        // Every byte up to 32 counts as blank, tabs included. The cast matters where char is
        // signed: bytes above 127 would turn negative and pass for blanks.
        while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 32) {
            // A CR is counted only when no LF follows, so CR LF adds one line, at its LF.
            if (text_[pos_] == '\n' ||
                (text_[pos_] == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n')))
                ++line_;
            ++pos_;
        }
        if (pos_ >= text_.size()) {
            std::ostringstream msg;
            msg << fileName_ << ", line " << line_ << ": the file ends before " << what;
            throw TSettingsError(msg.str());
        }
        // A longer word is cut after 32 characters and the rest stays unread; ReadLevelSettings
        // drops it with the remainder of the line.
        const std::size_t start = pos_;
        while (pos_ < text_.size() && pos_ - start < 32 &&
               static_cast<unsigned char>(text_[pos_]) > 32)
            ++pos_;
        return Convert(text_.substr(start, pos_ - start));
    }

  private:
    // Being noreturn, this lets Convert call it in branches that produce no digit. The line number
    // is still that of the word, as ReadValue does not move on to the next line after taking it.
    [[noreturn]] void Fail(std::string_view word, const char* why) const {
        std::ostringstream msg;
        msg << fileName_ << ", line " << line_ << ": \"" << ShownText(word) << "\" " << why;
        throw TSettingsError(msg.str());
    }

    // Takes an optional sign, then decimal digits, or hexadecimal ones after $, x or 0x: "-12"
    // gives -12 and "$1F" gives 31. A sign or prefix with no digits after it is refused.
    std::int32_t Convert(std::string_view word) const {
        std::size_t i = 0;
        bool negative = false;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
            negative = word[i] == '-';
            ++i;
        }
        int base = 10;
        if (i < word.size() && (word[i] == '$' || word[i] == 'x' || word[i] == 'X')) {
            base = 16;
            ++i;
        } else if (i + 1 < word.size() && word[i] == '0' &&
                   (word[i + 1] == 'x' || word[i + 1] == 'X')) {
            base = 16;
            i += 2;
        }
        if (i >= word.size()) Fail(word, "is not a whole number");
        std::uint64_t value = 0;
        for (; i < word.size(); ++i) {
            const char c = word[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                Fail(word, "is not a whole number");
            value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
            // Testing after every digit keeps the 64-bit value from overflowing, however many
            // digits follow.
            if (value > 0xFFFFFFFFull) Fail(word, "does not fit in 32 bits");
        }
        if (base == 16) {
            // A hexadecimal value is the 32-bit pattern itself.
            const auto bits = static_cast<std::uint32_t>(value);
            // Patterns above $7FFFFFFF stand for negative numbers: $FFFFFFFF becomes 4294967295 -
            // 4294967296 = -1. A minus sign is applied afterwards, so -$80000000 would be
            // 2147483648 and is refused.
            std::int64_t v = bits <= 0x7FFFFFFFu ? static_cast<std::int64_t>(bits)
                                                 : static_cast<std::int64_t>(bits) - 0x100000000ll;
            if (negative) v = -v;
            if (v > INT32_MAX || v < INT32_MIN) Fail(word, "does not fit in 32 bits");
            return static_cast<std::int32_t>(v);
        }
        const std::int64_t v =
            negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
        // The loop lets values through up to 4294967295, so the signed range is tested here:
        // 2147483648 fails, but -2147483648 is accepted.
        if (v > INT32_MAX || v < INT32_MIN) Fail(word, "does not fit in 32 bits");
        return static_cast<std::int32_t>(v);
    }

    std::string_view text_;
    const std::string& fileName_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

TLevelSettings ReadLevelSettings(std::string_view text, const std::string& fileName) {
    TLevelSettings levels{};
    TuningReader reader(text, fileName);
    for (int i = 0; i < 3; ++i) reader.SkipLine();
    // These names serve only the error messages, but their order is that of SpawnIntervals and so
    // of the lines in the file.
    static constexpr std::array<const char*, 6> kIntervals = {
        "explosive-mushroom", "prize-mushroom", "enemy-plane",
        "rifleman",           "sapper",         "flamethrower"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        TLevelSetting& level = levels[i];
        const std::string levelName = "level " + std::to_string(i + 1) + "'s ";
        reader.SkipLine();  // the block's label
        // The rest of the line after the number is dropped, so a remark may follow it.
        auto value = [&](const std::string& what) {
            const std::int32_t v = reader.ReadValue(levelName + what);
            reader.SkipLine();
            return v;
        };
        level.Mushrooms = value("mushrooms");
        for (std::size_t k = 0; k < level.SpawnIntervals.size(); ++k)
            level.SpawnIntervals[k] = value(std::string(kIntervals[k]) + " interval");
        level.AllowedBreakthroughs = value("allowed breakthroughs");
    }
    return levels;
}

void LoadLevelSettings(TForm1& form) {
    std::string text, why;
    switch (ReadFileBytes(kSettingsPath, kMaxTextFileBytes, text, why)) {
        case FileRead::Missing:
            throw TSettingsError(std::string(kSettingsPath) + ": the file cannot be opened");
        case FileRead::Failed:
            throw TSettingsError(std::string(kSettingsPath) + ": " + why);
        case FileRead::Ok:
            break;
    }
    // The whole text is converted before the battlefield is touched, so a damaged file leaves both
    // tables as they were.
    const TLevelSettings levels = ReadLevelSettings(text, kSettingsPath);
    TBattlefield& battle = form.G.Battle;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (TLevelSettings* target : {&battle.BaseLevelSettings, &battle.LevelSettings}) {
            // Copying field by field keeps the infantry, grenades and image names already in the
            // tables. The working table gets the plain values too, so ApplyDifficulty has to run
            // after this for an adjustment to show.
            TLevelSetting& t = (*target)[i];
            t.Mushrooms = levels[i].Mushrooms;
            t.SpawnIntervals = levels[i].SpawnIntervals;
            t.AllowedBreakthroughs = levels[i].AllowedBreakthroughs;
        }
    }
}

// Sets what the tuning file does not give, in the working table only. Infantry grows with the
// level: on difficulty 0, level 3 gets 27. A difficulty above 2 leaves Infantry as it was but
// still sets the grenades and images.
void DefaultLevelSettings(TBattlefield& battle, std::uint8_t difficulty) {
    for (int i = 1; i <= kLevelCount; ++i) {
        TLevelSetting& level = battle.LevelSettings[static_cast<std::size_t>(i - 1)];
        switch (difficulty) {
            case 0:
                level.Infantry = i + 24;
                break;
            case 1:
                level.Infantry = i + 35;
                break;
            case 2:
                level.Infantry = 2 * i + 20;
                break;
            default:
                break;
        }
        level.Grenades = 15;
        if (i <= 5) {
            level.RedoubtImage = "redut_1";
            level.BackgroundImage = "fon_1";
        } else if (i <= 10) {
            level.RedoubtImage = "redut_2";
            level.BackgroundImage = "fon_2";
        } else {
            level.RedoubtImage = "redut_3";
            level.BackgroundImage = "fon_3";
        }
    }
}

// Starts from the base table each time, so repeated calls do not add up and the difficulty can be
// changed freely. A difficulty above 2 changes nothing.
void ApplyDifficulty(TBattlefield& battle, std::uint8_t difficulty) {
    if (difficulty > 2) return;
    // Per difficulty: mushrooms, mushroom intervals, enemy intervals, breakthroughs.
    static constexpr std::int32_t kAdjust[3][4] = {
        {-5, -1000, 1000, 2},
        {0, 0, 0, 0},
        {5, 1000, -500, -2},
    };
    const auto& a = kAdjust[difficulty];
    for (std::size_t i = 0; i < kLevelCount; ++i) {
        const TLevelSetting& base = battle.BaseLevelSettings[i];
        TLevelSetting& level = battle.LevelSettings[i];
        // Intervals 0 and 1 are the mushrooms' and the rest the enemies'. A base enemy interval of
        // 2000 becomes 3000 on difficulty 0 and 1500 on difficulty 2. One that ends at 0 or below
        // is replaced by 1500 in GameTick.
        level.Mushrooms = ClampedSum(base.Mushrooms, a[0]);
        for (std::size_t k = 0; k < 6; ++k)
            level.SpawnIntervals[k] = ClampedSum(base.SpawnIntervals[k], k < 2 ? a[1] : a[2]);
        level.AllowedBreakthroughs = ClampedSum(base.AllowedBreakthroughs, a[3]);
    }
}

}  // namespace rz
