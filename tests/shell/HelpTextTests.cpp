// The help pages' line lists, their drawing as a block, and the texts of every page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/fake/FakePlatform.h"
#include "screens/InstallHelp.h"
#include "shell/Form1.h"
#include "shell/List_Strings.h"

namespace rz {
namespace {

// Clear leaves Count at its old value until the next Add, which starts again at index 0. Code that
// needs to know whether a cleared list has lines cannot go by Count. Get answers with an empty
// text for a cleared list and for an index out of range, negative ones included.
TEST(HelpLines, NumbersFromZeroAndAClearStartsAgain) {
    TList_Strings lines;
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.Get(0), "");
    for (const char* t : {"a", "b", "c"}) lines.Add(t);
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Get(0), "a");
    EXPECT_EQ(lines.Get(2), "c");
    EXPECT_EQ(lines.Get(3), "");
    EXPECT_EQ(lines.Get(-1), "");

    // Cleared, the old count stays but every line reads empty.
    lines.Clear();
    EXPECT_EQ(lines.Count(), 3);
    for (int i = -1; i < 4; ++i) EXPECT_EQ(lines.Get(i), "") << i;

    lines.Add("new");
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Get(0), "new");
    EXPECT_EQ(lines.Get(1), "");
    lines.Add("next");
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Get(1), "next");
}

TEST(HelpLines, ALongListIsFreedWithoutDeepRecursion) {
    auto lines = std::make_unique<TList_Strings>();
    // If each line freed the next one from its own destructor, 200000 lines would take as many
    // nested calls and could overrun the stack.
    for (int i = 0; i < 200000; ++i) lines->Add("x");
    EXPECT_EQ(lines->Get(199999), "x");
    lines.reset();
}

struct DrawnLine {
    std::string text;
    float x, y;
};

// Reduces the fake font's recorded calls to text and position, in drawing order.
std::vector<DrawnLine> Drawn(const FakeFontList& fonts) {
    std::vector<DrawnLine> out;
    for (const TextCall& c : fonts.texts) out.push_back({c.text, c.x, c.y});
    return out;
}

TEST(HelpLines, BlockAlignmentsAndSpacing) {
    // Glyphs 10 wide, lines 20 high: the block is 50 wide (its widest line, "ccccc").
    TList_Strings lines;
    for (const char* t : {"a", "", "ccccc", "bb"}) lines.Add(t);
    const struct {
        const char* what;
        std::uint8_t align;
        std::vector<float> lefts;  // of "a", "ccccc", "bb"
    } kCases[] = {
        {"left", kAlignLeft, {100, 100, 100}},
        {"right ends at x + widest", kAlignRight, {140, 100, 130}},
        {"middles at x + widest / 2", kAlignCenter, {120, 100, 115}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        FakeFontList fonts;
        fonts.Add("Body", 10, 20);
        // The font was added as "Body" and is asked for as "body", so the lookup has to ignore
        // case.
        DrawTextLines(fonts, "body", c.align, 100, 50, 4, 0xFF00FF00, lines);
        const std::vector<DrawnLine> d = Drawn(fonts);
        ASSERT_EQ(d.size(), 3u) << "the empty line keeps its place but draws nothing";
        EXPECT_EQ(d[0].text, "a");
        EXPECT_EQ(d[1].text, "ccccc");
        EXPECT_EQ(d[2].text, "bb");
        for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(d[i].x, c.lefts[i]) << i;
        // Each line (20 high) plus the gap of 4 below the one before.
        EXPECT_FLOAT_EQ(d[0].y, 50);
        // The empty line takes the slot at y 74, so "ccccc" lands at 98 and "bb" at 122.
        EXPECT_FLOAT_EQ(d[1].y, 50 + 24 * 2);
        EXPECT_FLOAT_EQ(d[2].y, 50 + 24 * 3);
        EXPECT_EQ(fonts.texts[0].color, 0xFF00FF00u);
    }
}

TEST(HelpLines, NothingIsDrawnForAClearedListAnUnknownAlignmentOrFont) {
    FakeFontList fonts;
    fonts.Add("Body", 10, 20);
    TList_Strings lines;
    lines.Add("one");
    lines.Add("two");
    // Alignment 3 is none of the known values, and a draw with it ends without text, as does one
    // with a font that was never added.
    DrawTextLines(fonts, "Body", 3, 0, 0, 0, 0xFFFFFFFF, lines);
    DrawTextLines(fonts, "NoSuchFont", kAlignLeft, 0, 0, 0, 0xFFFFFFFF, lines);
    lines.Clear();
    // The count is still 2 after the clear, yet both lines read empty, so nothing reaches the
    // font.
    DrawTextLines(fonts, "Body", kAlignLeft, 0, 0, 0, 0xFFFFFFFF, lines);
    EXPECT_TRUE(fonts.texts.empty());
}

// Builds a form with the help installed. InstallHelp supplies the CreateHelpLists hook, which has
// to run before BuildHelpText because it makes the lists that BuildHelpText fills. The tests then
// set HelpPage, call BuildHelpText and read the lists.
class HelpTextTest : public ::testing::Test {
  protected:
    HelpTextTest() : form(fp.platform) {
        InstallHelp(form);
        form.Hooks.CreateHelpLists();
    }
    // Goes by Count, so after a clear without a refill it would return as many empty texts as the
    // last page had lines.
    std::vector<std::string> Body() const {
        std::vector<std::string> out;
        for (int i = 0; i < form.G.HelpBodyLines->Count(); ++i)
            out.push_back(form.G.HelpBodyLines->Get(i));
        return out;
    }
    std::string Title() const { return form.G.HelpTitleLines->Get(0); }
    // Declared before the form because members are built in this order and the form's constructor
    // takes the platform; it is also destroyed after the form.
    FakePlatform fp;
    TForm1 form;
};

TEST_F(HelpTextTest, NineteenPagesWithTheirTitlesAndLineCounts) {
    ASSERT_TRUE(form.G.HelpBodyLines && form.G.HelpTitleLines);
    const std::vector<std::string> titles = {"Вострик", "Враги",  "Враги",  "Враги",    "Враги",
                                             "Враги",   "Враги",  "Враги",  "Мухоморы", "Бонусы",
                                             "Бонусы",  "Бонусы", "Бонусы", "Бонусы",   "Бонусы",
                                             "Бонусы",  "Бонусы", "Бонусы", "Об Игре"};
    for (int page = 0; page < 19; ++page) {
        SCOPED_TRACE(page);
        form.HelpPage = page;
        form.BuildHelpText();
        EXPECT_EQ(form.G.HelpTitleLines->Count(), 1);
        EXPECT_EQ(Title(), cp1251(titles[static_cast<std::size_t>(page)]));
        // Page 8 has six lines, page 10 four and the rest five. Empty lines at the end of a page
        // are counted too, so Count does not tell how much text a page shows.
        const int expected = page == 8 ? 6 : page == 10 ? 4 : 5;
        EXPECT_EQ(form.G.HelpBodyLines->Count(), expected);
        EXPECT_FALSE(Body().front().empty()) << "every page opens with a line of text";
    }
}

TEST_F(HelpTextTest, TextsAreTheGamesOwnCp1251Bytes) {
    form.HelpPage = 1;
    form.BuildHelpText();
    EXPECT_EQ(Body(), (std::vector<std::string>{
                          cp1251("Это твоя главная цель!"), cp1251("Ты должен стрелять во"),
                          cp1251("вражеских солдат, "), cp1251("чтобы остаться"),
                          cp1251("защитить редут.")}));
    // One byte per letter: code page 1251, not UTF-8.
    EXPECT_EQ(Title().size(), 5u);
    EXPECT_EQ(static_cast<unsigned char>(Title()[0]), 0xC2u);  // В

    form.HelpPage = 10;
    form.BuildHelpText();
    EXPECT_EQ(Body(), (std::vector<std::string>{cp1251("Этот бонус увеличивает"),
                                                cp1251("твои очки в пять раз!"), "", ""}));

    form.HelpPage = 18;
    form.BuildHelpText();
    const std::vector<std::string> about = Body();
    EXPECT_EQ(about[0], cp1251("     РУБЕЖАН"));
    EXPECT_EQ(about[1], "");
    EXPECT_FALSE(about[2].empty());
    EXPECT_EQ(about[3], "");
    EXPECT_FALSE(about[4].empty());
}

// Compares whole pages, including spaces at line ends and the empty lines that fill up a page, so
// a change to a help text has to be made here as well.
TEST_F(HelpTextTest, TheBodyTextOfEveryPage) {
    const std::vector<std::vector<const char*>> kBodies = {
        {"Это ты - находчивыйt", "и храбрый солдат. Твоя", "основная цель в игре -",
         "защитить редут от", "врагов."},
        {"Это твоя главная цель!", "Ты должен стрелять во", "вражеских солдат, ", "чтобы остаться",
         "защитить редут."},
        {"Этот враг пробирается", "к твоим укреплениям,", "прячась за спинами ", "своих слодат.",
         ""},
        {"Этот боец уничтожает", "все препятствия на ", "своем пути и может ", "быстро добраться",
         "до тебя!"},
        {"Этот соладт стреляет", "из гранатомета время ", "от времени. Будь ", "внимателен!", ""},
        {"Десантники выпрыгивают", "с парашютами и могут", "приземлиться очень", "близко к тебе!",
         ""},
        {"Он неожиданно бежит", "к твоему редуту, пока", "ты отвлечен другими", "врагами.", ""},
        {"Этот враг двигается", "быстро и прожигает", "все на своем пути!", "", ""},
        {"Вражеские солдаты", "прячуться от тебя за", "грибами! Некоторые из",
         "грибов - призовые! За", "их уничтожение ты ", "можешь получить бонус!"},
        {"Этот бонус дает", "тебе еще одну жизнь!", "", "", ""},
        {"Этот бонус увеличивает", "твои очки в пять раз!", "", ""},
        {"Этот бонус замедляет", "врагов на некоторое", "время!", "", ""},
        {"Это бонус дает тебе", "ракетницу!", "", "", ""},
        {"Этот бонус вызывает", "поддержку с воздуха!", "", "", ""},
        {"Этот бонус увеличивает", "скорострельность", "твоего оружия.", "", ""},
        {"Этот бонус помогает", "тебе точнее попасть", "во врага.", "", ""},
        {"Этот бонус увеличивает", "количество бонусов ", "на поле боя.", "", ""},
        {"Этот бонус уменьшает", "количество бонусов на", "экране.", "", ""},
        {"     РУБЕЖАН", "", "Защити редут от врагов!", "", "Удачи, солдат!"},
    };
    ASSERT_EQ(kBodies.size(), 19u);
    for (std::size_t page = 0; page < kBodies.size(); ++page) {
        SCOPED_TRACE(page);
        form.HelpPage = static_cast<std::int32_t>(page);
        form.BuildHelpText();
        std::vector<std::string> expected;
        // The literals are converted before the comparison because the form's lists hold code page
        // 1251 bytes.
        for (const char* line : kBodies[page]) expected.push_back(cp1251(line));
        EXPECT_EQ(Body(), expected);
    }
}

TEST_F(HelpTextTest, APageOutsideTheHelpLeavesBothListsEmpty) {
    for (int page : {19, -1, 1000}) {
        SCOPED_TRACE(page);
        form.HelpPage = 8;
        form.BuildHelpText();
        form.HelpPage = page;
        form.BuildHelpText();
        // A refill of a shorter page follows: nothing of the last page remains.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(form.G.HelpBodyLines->Get(i), "");
            EXPECT_EQ(form.G.HelpTitleLines->Get(i), "");
        }
        // Page 10 is the shortest: a count of 4, not 6 or 10, shows that the refill numbered its
        // lines from 0 again.
        form.HelpPage = 10;
        form.BuildHelpText();
        EXPECT_EQ(form.G.HelpBodyLines->Count(), 4);
    }
}

TEST(HelpTextLists, WithoutTheListsTheTextsAreSkipped) {
    FakePlatform fp;
    // The help is not installed on this form, so no lists are made and BuildHelpText has to cope
    // with their absence.
    TForm1 form(fp.platform);
    form.HelpPage = 0;
    form.BuildHelpText();  // before start-up made the lists: nothing to fill, no crash
    EXPECT_FALSE(form.G.HelpBodyLines);
}

}  // namespace
}  // namespace rz
