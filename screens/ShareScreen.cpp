/*
 * Reads a line-based text description of a screen, loads the pictures it names, then draws the
 * screen and passes clicks to its buttons. LoadConfig splits the text into lines_, and
 * ReadDescription consumes them in a fixed order through the small readers, which share the cursor
 * next_. A fault at any depth goes to Fail, which clears Valid; the readers return false and the
 * reading unwinds without exceptions. Pictures and font are touched only after a valid read. After
 * that UpdateHover, Draw and MouseUp work on Buttons, and DrawCountdown enables the exit button
 * once Countdown has run out.
 */
#include "screens/ShareScreen.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <system_error>

#include "platform/FileBytes.h"
#include "platform/Text.h"
#include "shell/Form1.h"

namespace rz {

namespace {

constexpr char kEndOfFile = 26;
constexpr const char* kFontName = "sharetext";
constexpr std::int32_t kMaxCountdownSeconds = 60;

// An optionally signed decimal number that fits 32 bits.
bool ParseNumber(const std::string& word, std::int32_t& value) {
    // An empty word and a lone sign both reach the end here and are refused.
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    if (i == word.size()) return false;
    std::int64_t v = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        v = v * 10 + (word[i] - '0');
        // Checked per digit so that v cannot overflow 64 bits on a long word. The extra 1 lets
        // 2147483648 through for "-2147483648"; without a minus the range check after the loop
        // refuses it.
        if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

bool IsExistingFile(const std::string& name) {
    std::error_code ec;
    // The error_code overload reports a failed look-up as false instead of throwing, and a
    // directory does not count as a file.
    return !name.empty() && std::filesystem::is_regular_file(ShareFilePath(name), ec);
}

}  // namespace

// The form is kept by reference, so it must outlive the screen.
TShareScreen::TShareScreen(TForm1& form) : form_(form) {}

// Only records the fault; the caller still has to return false or stop reading.
void TShareScreen::Fail(const std::string& what) {
    if (!Valid) return;  // the first fault is the one to mend
    Valid = false;
    Error = path_ + ": " + what;
}

bool TShareScreen::ReadInts(std::int32_t* values, int n) {
    // Built before next_ moves, hence the + 1. Once a line is taken, next_ itself is its number
    // counted from 1, which later messages rely on.
    const std::string where = "line " + std::to_string(next_ + 1) + ": ";
    const std::string needed = n == 1 ? "a number" : std::to_string(n) + " numbers";
    if (next_ >= lines_.size()) {
        Fail(where + "the file ends where " + needed + " should follow");
        return false;
    }
    const std::string& line = lines_[next_++];
    // Leading blanks are skipped, but between numbers exactly one blank is allowed: "5  7" fails
    // with number 2 missing. Whatever follows the n-th number is ignored.
    std::size_t pos = line.find_first_not_of(' ');
    if (pos == std::string::npos) {
        Fail(where + "an empty line where " + needed + " should be");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        // Each number ends at one blank or at the end of the line.
        std::string word;
        std::size_t end = line.size();
        // After the last word pos is one past the line's size, where substr would throw. For "5 7"
        // with n = 3, pos is 4 and the size 3, so word stays empty and number 3 is told as
        // missing.
        if (pos <= line.size()) {
            end = std::min(line.find(' ', pos), line.size());
            word = line.substr(pos, end - pos);
        }
        if (!ParseNumber(word, values[i])) {
            values[i] = 0;
            const std::string which =
                n == 1 ? std::string("the number")
                       : "number " + std::to_string(i + 1) + " of " + std::to_string(n);
            Fail(where + which +
                 (word.empty() ? std::string(" is missing") : " is \"" + ShownText(word) + "\""));
            return false;
        }
        pos = end + 1;
    }
    return true;
}

bool TShareScreen::ReadText(std::string& text) {
    if (next_ >= lines_.size()) {
        Fail("line " + std::to_string(next_ + 1) + ": the file ends where a text should follow");
        return false;
    }
    const std::string& line = lines_[next_++];
    const std::size_t pos = line.find_first_not_of(' ');
    // Trailing blanks stay part of the text, so they count in file names and in the "TRUE" marker.
    // A blank line gives an empty text and still succeeds; only the end of the file fails.
    text = pos == std::string::npos ? std::string() : line.substr(pos);
    return true;
}

bool TShareScreen::ReadBox(TShareBox& box) {
    // Read into a local array first, so a bad line leaves the box untouched.
    std::int32_t v[4];
    if (!ReadInts(v, 4)) return false;
    box.X = v[0];
    box.Y = v[1];
    box.Width = v[2];
    box.Height = v[3];
    return true;
}

bool TShareScreen::ReadFileName(std::string& name, const char* what) {
    if (!ReadText(name)) return false;
    if (name.empty()) {
        Fail("line " + std::to_string(next_) + ": the " + what + " is not named");
        return false;
    }
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            // The system would take the name only up to a NUL: another file than the one checked.
            Fail("line " + std::to_string(next_) + ": the " + what +
                 "'s name holds a control character");
            return false;
        }
    if (!IsExistingFile(name)) {
        Fail("line " + std::to_string(next_) + ": the " + what + " \"" + ShownText(name) +
             "\" is not there");
        return false;
    }
    return true;
}

void TShareScreen::AddButton(const TShareBox& hoverBox, const TShareBox& normalBox,
                             const TShareBox& inactiveBox, const std::string& hoverPicture,
                             const std::string& normalPicture, const std::string& inactivePicture,
                             const std::string& action) {
    Buttons.push_back(std::make_unique<TButton>(hoverBox, normalBox, inactiveBox, hoverPicture,
                                                normalPicture, inactivePicture, action));
}

// Each early return relies on the reader having called Fail already, so nothing is reported twice.
void TShareScreen::ReadDescription() {
    std::int32_t count = 0;
    if (!ReadInts(&count, 1)) return;
    ButtonCount = count;
    if (!ReadFileName(BackgroundFile, "background picture")) return;
    for (std::int32_t i = 1; i <= count; ++i) {
        TShareBox hover, normal, inactive;
        std::string normalPicture, hoverPicture, inactivePicture, action;
        // The hover box comes before the normal box, while the pictures come the other way round,
        // normal before hover.
        if (!ReadBox(hover) || !ReadBox(normal)) return;
        // With a count of 3, buttons 1 and 2 are links with two boxes, two pictures and a file;
        // button 3 is the exit button with three boxes and three pictures.
        if (i < count) {
            if (!ReadFileName(normalPicture, "button picture") ||
                !ReadFileName(hoverPicture, "hover picture") ||
                !ReadFileName(action, "link's file"))
                return;
            inactive = normal;
            inactivePicture = normalPicture;
            // Told now with its line; the button stays, and its click is refused with the same
            // reason. A link named "exit" is an exit button, no link.
            if (const std::string refusal = LinkRefusal(ShareFilePath(action));
                action != kShareExitAction && !refusal.empty())
                std::cerr << path_ << ": line " << next_ << ": the link \"" << ShownText(action)
                          << "\" " << refusal << '\n';
        } else {
            if (!ReadBox(inactive) || !ReadFileName(normalPicture, "button picture") ||
                !ReadFileName(hoverPicture, "hover picture") ||
                !ReadFileName(inactivePicture, "inactive picture"))
                return;
            action = kShareExitAction;
        }
        AddButton(hover, normal, inactive, hoverPicture, normalPicture, inactivePicture, action);
    }
    std::int32_t counter[2], seconds = 0, colour[3];
    if (!ReadInts(counter, 2)) return;
    CounterX = counter[0];
    CounterY = counter[1];
    if (!ReadInts(&seconds, 1)) return;
    // Close and Esc wait for the countdown: the player is never held for more than a minute.
    if (seconds > kMaxCountdownSeconds) {
        std::cerr << path_ << ": line " << next_ << ": a countdown of " << seconds
                  << " seconds is cut to " << kMaxCountdownSeconds
                  << ", the longest the game waits\n";
        // The cap also keeps the conversion to tenths small: 60 seconds become 600.
        seconds = kMaxCountdownSeconds;
    }
    // A negative countdown is no countdown: the game must stay closable.
    Countdown = seconds > 0 ? seconds * 10 : 0;
    // The first number lands in the lowest byte and the top byte is 255: 255, 128, 0 give
    // 0xFF0080FF.
    if (!ReadInts(colour, 3)) return;
    // Combined as they stand, out-of-range values included.
    CounterColour = static_cast<Color>(colour[0]) | static_cast<Color>(colour[1]) << 8 |
                    static_cast<Color>(colour[2]) << 16 | Color{255} << 24;
    std::string marker;
    if (!ReadText(marker)) return;
    // An exact match: "true" or a blank line means a size taken from the last button, but the line
    // itself must be there.
    FixedFontSize = marker == "TRUE";
    // The result can be dropped because a bad size line has already cleared Valid, which
    // LoadConfig tests next.
    if (FixedFontSize) ReadInts(&FontSize, 1);
}

void TShareScreen::LoadPicture(const std::string& name, int& index) {
    // Images are looked up by this key, so a picture shared by several buttons is loaded once.
    const std::string key = "share:" + name;
    for (int i = form_.Images.Count() - 1; i >= 0; --i)
        if (const Image* img = form_.Images.At(i); img && img->name == key) {
            index = i;
            return;
        }
    if (refused_.count(name)) return;
    std::string error;
    if (!form_.Images.LoadPictureFile(ShareFilePath(name), key, error)) {
        // Told once; the screen is drawn without it.
        refused_.insert(name);
        std::cerr << path_ << ": the picture does not load: " << error
                  << "; the screen goes on without it\n";
        return;
    }
    // Relies on a successful load adding the image at the end of the list.
    index = form_.Images.Count() - 1;
}

void TShareScreen::SizeFont() {
    IFont* font = form_.Fonts.Find(kFontName);
    if (!font) return;
    const float a = font->TextWidth("A");
    // Written as a negation so that NaN is refused along with zero and negative widths before the
    // division.
    if (!(a > 0)) return;
    float scale = 0;
    // The scale is the wanted width of "A" over its measured width. With "A" 20 wide, a FontSize
    // of 30 gives 1.5, and so does a last button 50 high (0.6 * 50 / 20).
    if (FixedFontSize)
        scale = static_cast<float>(FontSize) / a;
    else if (ButtonCount > 0 && !Buttons.empty())
        scale = 0.6f * static_cast<float>(Buttons.back()->NormalBox.Height) / a;
    if (scale > 0) font->SetScale(scale);
}

// Meant for one call per object: next_, Valid and Buttons are not reset here.
void TShareScreen::LoadConfig(const std::string& path) {
    path_ = path;
    std::string text, why;
    switch (ReadFileBytes(path, kMaxTextFileBytes, text, why)) {
        case FileRead::Missing:
            Fail("the file is missing");
            return;
        case FileRead::Failed:
            Fail("the file " + why);
            return;
        case FileRead::Ok:
            break;
    }
    if (const std::size_t eof = text.find(kEndOfFile); eof != std::string::npos) text.resize(eof);
    // Empty lines are kept so that message numbers match the file. A final line break adds no
    // extra line, and a last line without one is still taken.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
    if (lines_.empty()) {
        Fail("the file is empty");
        return;
    }
    ReadDescription();
    lines_.clear();
    // Buttons read before a fault stay in the list, so Valid is what tells whether the screen can
    // be used.
    if (!Valid) return;
    LoadPicture(BackgroundFile, Background);
    for (const auto& b : Buttons) {
        LoadPicture(b->NormalPicture, b->NormalImage);
        LoadPicture(b->HoverPicture, b->HoverImage);
        LoadPicture(b->InactivePicture, b->InactiveImage);
    }
    SizeFont();
}

void TShareScreen::UpdateHover() {
    int x = 0, y = 0;
    form_.P.window->MousePosition(x, y);
    for (const auto& b : Buttons) b->UpdateHover(x, y);
}

void TShareScreen::Draw() {
    form_.MyCanvas.Draw(form_.Images.At(Background), 0, 0, 0, fxBlend);
    for (const auto& b : Buttons) b->Draw(form_);
    DrawCountdown();
}

void TShareScreen::DrawCountdown() {
    // Rounded up past each full second, so 19 shows 2, 9 down to 1 show 1, and 0 is never drawn.
    const std::int32_t shown = Countdown / 10 + 1;
    if (Countdown <= 0) {
        // Comes before the font look-up, so a missing font cannot keep the exit button disabled.
        // It happens while drawing, so Draw has to run after the countdown ends.
        for (const auto& b : Buttons)
            if (b->IsExit()) b->Enabled = true;
        return;
    }
    IFont* font = form_.Fonts.Find(kFontName);
    if (!font) return;
    const std::string text = std::to_string(shown);
    font->TextOut(text, static_cast<float>(CounterX) - font->TextWidth(text) / 2,
                  static_cast<float>(CounterY) - font->TextHeight(text) / 2, CounterColour);
}

void TShareScreen::MouseUp(int x, int y) {
    for (const auto& b : Buttons) {
        // Hover is worked out again from the release point, as the last frame's pointer may have
        // been elsewhere.
        b->UpdateHover(x, y);
        if (b->Hover) {
            b->Click(form_);
            return;
        }
    }
}

}  // namespace rz
