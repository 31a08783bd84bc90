// The layout's class table, and the builder's layout step: the text description round-trips
// through the binary file, and mistakes in it stop the build with the file, line and reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/Text.h"
#include "platform/gui/LayoutClasses.h"
#include "tests/screens/LayoutReader.h"
#include "tests/tools/AssetList.h"
#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;
using testing::ReadControl;

// Pins the table of control classes, then drives the builder's layout step and reads its output
// back. In the round trip ReadLayout turns the built gfx.vrk into a tree of ReadControl,
// TextWriter turns the tree into a description, and the builder must make the same bytes of it
// again. The LayoutSource tests write small descriptions with Put, run Build, and look at either
// its errors or the tree from Built. The last test skips the builder and feeds the reader bytes
// made by hand. Paths pass through Quote because the builder's arguments travel in one string,
// where a blank would split them.
std::string Quote(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

TEST(LayoutClasses, RegistryNamesInOrderAnyLetterCase) {
    const char* const kNames[] = {"TGuiForm",        "TGuiEdit",      "TGuiLabel",  "TGuiListBox",
                                  "TGuiRadioButton", "TGuiCheckBox",  "TGuiButton", "TGuiGauge",
                                  "TGuiPaint",       "TGuiButtonEdit"};
    // Checked first because the loop indexes kNames and the table side by side.
    ASSERT_EQ(LayoutClasses().size(), std::size(kNames));
    for (int i = 0; i < kLayoutClassCount; ++i) {
        EXPECT_STREQ(LayoutClasses()[i].name, kNames[i]);
        EXPECT_EQ(IndexOfClass(kNames[i]), i);
        // Lookup ignores letter case, though the table keeps one spelling, which the line with
        // STREQ compares exactly.
        EXPECT_EQ(IndexOfClass(UpperAscii(kNames[i])), i);
    }
    EXPECT_EQ(IndexOfClass("tguibutton"), kClassButton);
    EXPECT_EQ(IndexOfClass("TGuiMemo"), -1);
    EXPECT_EQ(IndexOfClass(""), -1);
    // A class can be declared under one name and created as another: TGuiButtonEdit has its own
    // place in the table but makes a plain button. A label stands for the classes that create
    // themselves.
    EXPECT_EQ(CreatedClass(kClassButtonEdit), kClassButton);
    EXPECT_EQ(CreatedClass(kClassLabel), kClassLabel);
}

TEST(LayoutClasses, EveryClassDeclaresTheSharedPropertiesAndKinds) {
    const std::pair<const char*, PropKind> kShared[] = {
        {"Left", PropKind::Integer},    {"Top", PropKind::Integer}, {"Width", PropKind::Integer},
        {"Height", PropKind::Integer},  {"Tag", PropKind::Text},    {"Visible", PropKind::Boolean},
        {"Enabled", PropKind::Boolean}, {"Name", PropKind::Text},   {"DrawFx", PropKind::DrawFx}};
    for (int c = 0; c < kLayoutClassCount; ++c)
        for (const auto& [name, kind] : kShared) {
            const PropDecl* p = FindProp(c, name);
            ASSERT_NE(p, nullptr) << LayoutClasses()[c].name << "." << name;
            EXPECT_EQ(p->kind, kind);
            // Comparing pointers shows that both spellings reach the very same declaration, not
            // just one of equal kind.
            EXPECT_EQ(FindProp(c, UpperAscii(name)), p);
        }
    // The shared fills and fonts, wherever a class declares them, have their one kind.
    for (int c = 0; c < kLayoutClassCount; ++c)
        for (const PropDecl& p : LayoutClasses()[c].props) {
            // Copied into a std::string so that == compares characters and not addresses.
            const std::string n = p.name;
            if (n == "Font" || n == "DisabledFont") {
                EXPECT_EQ(p.kind, PropKind::Font) << n;
            }
            if (n == "Bkgrnd" || n == "Border" || n == "Selected") {
                EXPECT_EQ(p.kind, PropKind::Fill);
            }
        }
    // The edit box's own, in the order it registers them.
    const std::pair<const char*, PropKind> kEdit[] = {
        {"Bkgrnd", PropKind::Fill},        {"Border", PropKind::Fill},
        {"Font", PropKind::Font},          {"DisabledFont", PropKind::Font},
        {"Text", PropKind::Text},          {"ReadOnly", PropKind::Boolean},
        {"TextAdjust", PropKind::Integer}, {"BlinkTicks", PropKind::Integer},
        {"Selector", PropKind::Fill},      {"MaxLength", PropKind::Integer},
        {"TabOrder", PropKind::Integer}};
    const auto edit = LayoutClasses()[kClassEdit].props;
    // 9 shared and 11 own properties make 20. The shared ones come first, so the edit box's own
    // start at index 9 with Bkgrnd and end at 19 with TabOrder.
    ASSERT_EQ(edit.size(), std::size(kShared) + std::size(kEdit));
    for (std::size_t i = 0; i < std::size(kEdit); ++i) {
        EXPECT_STREQ(edit[std::size(kShared) + i].name, kEdit[i].first);
        EXPECT_EQ(edit[std::size(kShared) + i].kind, kEdit[i].second);
    }
    EXPECT_EQ(FindProp(kClassLabel, "Selector"), nullptr);
    // -1 is what IndexOfClass gives for an unknown class, so its result can be passed on and
    // yields null here.
    EXPECT_EQ(FindProp(-1, "Left"), nullptr);
}

// The accepted forms are narrow: an integer may have a minus but no plus and must fit its range,
// True and False go in any letter case but 1 does not, and a colour is $ with eight hex digits.
// Fill and Font are refused here, as they are stored as structures and not as text.
TEST(LayoutClasses, TextValuesTheControlsAccept) {
    const struct {
        PropKind kind;
        const char* text;
        bool ok;
    } kCases[] = {
        {PropKind::Integer, "250", true},
        {PropKind::Integer, "-500", true},
        {PropKind::Integer, "+5", false},
        {PropKind::Integer, "", false},
        {PropKind::Integer, "12px", false},
        {PropKind::Integer, "99999999999", false},
        {PropKind::Boolean, "True", true},
        {PropKind::Boolean, "false", true},
        {PropKind::Boolean, "1", false},
        {PropKind::Alignment, "center", true},
        {PropKind::Alignment, "Centre", false},
        {PropKind::Colour, "$FF1721FC", true},
        {PropKind::Colour, "#FF1721FC", false},
        {PropKind::Colour, "$FF1721F", false},
        {PropKind::GlyphPos, "Top", true},
        {PropKind::GlyphPos, "Middle", false},
        {PropKind::Text, "", true},
        {PropKind::Lines, "a\nb", true},
        {PropKind::Fill, "", false},
        {PropKind::Font, "", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(IsValidLayoutText(c.kind, c.text), c.ok)
            << static_cast<int>(c.kind) << " \"" << c.text << "\"";
    EXPECT_EQ(SplitLayoutLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    // An empty text gives no lines at all, not one empty line, while an empty line between two
    // others is kept.
    EXPECT_TRUE(SplitLayoutLines("").empty());
}

// Writes the tree back as the text description, as plainly as the format allows.
class TextWriter {
  public:
    // The text gathers in out_, which is not cleared, so a writer object serves for one call.
    std::string Write(const std::vector<ReadControl>& screens) {
        for (const ReadControl& s : screens) Control(s, 0);
        return out_;
    }

  private:
    // The stored number has alpha in the top byte and red in the lowest, and the description wants
    // alpha, red, green, blue. 0x800000FF therefore becomes #80FF0000.
    static std::string Colour(std::uint32_t c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c >> 24, c & 0xFF, (c >> 8) & 0xFF,
                      (c >> 16) & 0xFF);
        return buf;
    }
    // 17 significant digits are enough for any double to be read back as exactly the same value,
    // which the byte comparison relies on.
    static std::string Number(double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return buf;
    }
    // Takes code page 1251 and gives quoted UTF-8. Working byte by byte is sound because the bytes
    // of a multi-byte UTF-8 character are all 0x80 or above and cannot be mistaken for a quote,
    // backslash or newline.
    static std::string Quoted(const std::string& cp) {
        std::string s = "\"";
        for (char c : Utf8FromCp1251(cp)) {
            if (c == '"' || c == '\\') s += '\\';
            // A raw newline would end the property's line in the description, so it is spelled as
            // a backslash and an n.
            if (c == '\n') {
                s += "\\n";
                continue;
            }
            s += c;
        }
        return s + "\"";
    }
    // Writes one control and then, by recursion, its children. Four blanks are added per level, so
    // the properties of a control and the headers of its children share the same indentation.
    void Control(const ReadControl& c, int depth) {
        const std::string pad(static_cast<std::size_t>(depth) * 4, ' ');
        out_ += pad + c.className;
        std::size_t first = 0;
        // The builder stores the name from the header line as the first property, so only a Name
        // already in first place may move there. One found later is written as an ordinary
        // property, which keeps the order of the file.
        if (!c.props.empty() && c.props[0].name == "Name") {
            out_ += " " + c.props[0].text;
            first = 1;
        }
        out_ += "\n";
        for (std::size_t i = first; i < c.props.size(); ++i) {
            const testing::ReadProp& p = c.props[i];
            out_ += pad + "    " + p.name + " = ";
            switch (static_cast<PropKind>(p.kind)) {
                case PropKind::Fill:
                    // Four corner values come first and the word hidden last; a visible fill has
                    // no word for it.
                    for (std::uint32_t colour : p.fill.colours) out_ += Colour(colour) + " ";
                    out_ += p.fill.visible ? "" : "hidden";
                    break;
                case PropKind::Font: {
                    // A negative index means no font and must not reach the array. Otherwise the
                    // index is a position in the game's font list.
                    out_ +=
                        p.font.index < 0 ? std::string("none") : assets::kFonts[p.font.index].name;
                    out_ += " " + Colour(p.font.top) + " " + Colour(p.font.bottom);
                    out_ += " scale " + Number(p.font.scale) + " spacing " + Number(p.font.spacing);
                    const char* const kStyles[] = {"bold", "italic", "shadow", "emboss"};
                    // Bit n of the style stands for word n of the list: 5 has bits 0 and 2 set and
                    // gives "bold shadow".
                    for (int bit = 0; bit < 4; ++bit)
                        if (p.font.style & (1 << bit)) out_ += std::string(" ") + kStyles[bit];
                    break;
                }
                case PropKind::Colour: {
                    // The stored text has the $ form, which the description does not use, so it
                    // goes through a number to get the # form.
                    std::uint32_t v = 0;
                    ParseLayoutColour(p.text, v);
                    out_ += Colour(v);
                    break;
                }
                case PropKind::Lines:
                    // The description takes one quoted text per line, so the stored text is split
                    // at its newlines and the builder joins it again.
                    for (const std::string& line : SplitLayoutLines(p.text))
                        out_ += Quoted(line) + " ";
                    break;
                // The remaining kinds are stored as text, and even a number may be given in
                // quotes.
                default:
                    out_ += Quoted(p.text);
                    break;
            }
            out_ += "\n";
        }
        for (const ReadControl& child : c.children) Control(child, depth + 1);
    }
    std::string out_;
};

TEST(LayoutStep, TheDescriptionRoundTripsThroughTheFile) {
    const std::string built = testing::ReadBytes(fs::path(RZ_GAME_DIR) / "Data" / "gfx.vrk");
    const testing::LayoutRead read = testing::ReadLayout(built);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_FALSE(read.screens.empty());
    // The font names the writer uses are the game's font list in its order.
    ASSERT_EQ(std::string(assets::kFonts[0].archive), "data");

    const fs::path data = testing::FreshTempDir("layout_roundtrip_data");
    const fs::path game = testing::FreshTempDir("layout_roundtrip_game");
    fs::create_directories(data / "layout");
    // Binary mode keeps the line ends as written. The unnamed stream is closed at the end of this
    // statement, so the file is complete before the builder starts.
    std::ofstream(data / "layout" / "all.txt", std::ios::binary)
        << TextWriter().Write(read.screens);
    const auto r = testing::RunMkdata("--steps=layout " + Quote(data) + " " + Quote(game));
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const std::string again = testing::ReadBytes(game / "Data" / "gfx.vrk");
    EXPECT_EQ(again.size(), built.size());
    // Compared inside EXPECT_TRUE so that a failure prints the message and not two whole binary
    // files.
    EXPECT_TRUE(again == built) << "the tree read back describes another file";
    fs::remove_all(data);
    fs::remove_all(game);
}

// Gives a test its own source and output folders. SetUp leaves the layout folder empty, which one
// test below relies on, and TearDown also runs when an ASSERT has ended the test early.
class LayoutSource : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = testing::FreshTempDir("layout_src_data");
        game_ = testing::FreshTempDir("layout_src_game");
        fs::create_directories(data_ / "layout");
    }
    void TearDown() override {
        fs::remove_all(data_);
        fs::remove_all(game_);
    }
    // Replaces a file of the same name, so a loop that reuses one name has just its latest text in
    // the folder.
    void Put(const std::string& file, const std::string& text) {
        std::ofstream(data_ / "layout" / file, std::ios::binary) << text;
    }
    // Returns the outcome without checking it, because many tests want the build to fail. Built
    // makes sense only after an exit code of 0.
    testing::RunResult Build() {
        return testing::RunMkdata("--steps=layout " + Quote(data_) + " " + Quote(game_));
    }
    testing::LayoutRead Built() {
        return testing::ReadLayout(testing::ReadBytes(game_ / "Data" / "gfx.vrk"));
    }
    fs::path data_, game_;
};

TEST_F(LayoutSource, ValuesAreStoredAsTheFileFormatHasThem) {
    // The style sits in a different file from the control that uses it, and in one whose name
    // sorts after scr_a.txt, so finding it cannot hinge on reading files in name order.
    Put("styles.txt",
        "style answer TGuiButton\n"
        "    Width = 160\n"
        "    Caption = \"-\"\n"
        "    Font = PumpDemiBoldLet #102030\n");
    Put("scr_a.txt",
        "# a comment\n"
        "TGuiForm scr_a\n"
        "    Visible = False\n"
        "    Bkgrnd = #80FF0000 #00FF00 #0000FF #112233 hidden\n"
        "\n"
        "    TGuiEdit e\n"
        "        Text = \"Имя \\\"в\\\" кавычках\"\n"
        "        MaxLength = 5\n"
        "        Font = PumpDemiBoldLet-30 #FFFFFF #000000 scale 1.5 spacing -1 bold shadow\n"
        "    TGuiButton b : answer\n"
        "        Caption = \"Да\"\n"
        "    tguilistbox list\n"
        "        Items = \"один\" \"\" \"три\"\n");
    const auto r = Build();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto read = Built();
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.screens.size(), 1u);
    const ReadControl& s = read.screens[0];
    ASSERT_EQ(s.children.size(), 3u);
    EXPECT_EQ(s.props[0].name, "Name");
    EXPECT_EQ(s.Text("Visible"), "False");
    const testing::ReadFill& fill = s.Prop("Bkgrnd")->fill;
    EXPECT_EQ(fill.colours[0], 0x800000FFu);  // alpha high, red low
    // Without alpha digits a colour is opaque: #00FF00 gets FF as its top byte.
    EXPECT_EQ(fill.colours[1], 0xFF00FF00u);
    EXPECT_EQ(fill.colours[2], 0xFFFF0000u);
    EXPECT_EQ(fill.colours[3], 0xFF332211u);
    EXPECT_EQ(fill.visible, 0);

    const ReadControl& e = s.children[0];
    EXPECT_EQ(e.className, "TGuiEdit");
    EXPECT_EQ(e.Text("Text"), cp1251("Имя \"в\" кавычках"));
    // written in the order given: the text before its limit, as the description says
    ASSERT_EQ(e.props.size(), 4u);
    EXPECT_EQ(e.props[1].name, "Text");
    EXPECT_EQ(e.props[2].name, "MaxLength");
    const testing::ReadFont& font = e.Prop("Font")->font;
    EXPECT_EQ(font.index, 2);
    EXPECT_EQ(font.top, 0xFFFFFFFFu);
    EXPECT_EQ(font.bottom, 0xFF000000u);
    // Exact comparison is fine, as 1.5 and -1 have exact binary forms.
    EXPECT_EQ(font.scale, 1.5);
    EXPECT_EQ(font.spacing, -1.0);
    EXPECT_EQ(font.style, kFontBold | kFontShadow);

    // the style's properties first, then the control's own; its own caption wins
    const ReadControl& b = s.children[1];
    // Name, Width, Font, Caption. The style's own caption "-" is not kept beside the new one, and
    // its place between Width and Font closes up.
    ASSERT_EQ(b.props.size(), 4u);
    EXPECT_EQ(b.props[1].name, "Width");
    EXPECT_EQ(b.props[2].name, "Font");
    EXPECT_EQ(b.props[2].font.top, 0xFF302010u);
    EXPECT_EQ(b.Text("Caption"), cp1251("Да"));

    const ReadControl& list = s.children[2];
    // The source says tguilistbox; the file gets the table's spelling.
    EXPECT_EQ(list.className, "TGuiListBox");
    // The empty second item survives as two newlines in a row.
    EXPECT_EQ(list.Text("Items"), cp1251("один\n\nтри"));
}

TEST_F(LayoutSource, MistakesNameTheFileLineAndReason) {
    const struct {
        const char* text;
        const char* message;
    } kCases[] = {
        {"TGuiForm scr_a\n    Colour = 3\n", "scr_a.txt:2: TGuiForm has no property \"Colour\""},
        {"TGuiForm scr_a\n    TGuiMemo m\n", "scr_a.txt:2: unknown control class \"TGuiMemo\""},
        {"TGuiForm scr_a\n    Left = ten\n", "scr_a.txt:2: \"ten\" is not a whole number"},
        {"TGuiForm scr_a\n    Visible = yes\n", "scr_a.txt:2: \"yes\" is not True or False"},
        {"TGuiForm scr_a\n    Bkgrnd = #12\n", "scr_a.txt:2: \"#12\" is not a colour"},
        {"TGuiForm scr_a\n    TGuiLabel l\n        Font = Arial #FFFFFF\n",
         "scr_a.txt:3: no font \"Arial\" in the game's font list"},
        {"TGuiForm scr_a\n    TGuiLabel l\n        Text = \"open\n", "scr_a.txt:3: a quoted text"},
        {"TGuiForm scr_a\n    TGuiLabel l\n        Text = \"日本\"\n",
         "scr_a.txt:3: \"日本\" holds characters that code page 1251 lacks"},
        {"TGuiForm scr_a\n    Left = 1\n    Left = 2\n", "scr_a.txt:3: \"Left\" is given twice"},
        {"TGuiForm scr_a\n    Left = 1\n      Top = 2\n", "scr_a.txt:3: indented unlike"},
        {"TGuiForm scr_a\n\tLeft = 1\n", "scr_a.txt:2: a tab"},
        {"TGuiForm scr_a\n    TGuiEdit spec1\n        TGuiLabel l\n",
         "scr_a.txt:3: \"spec1\" can have no children"},
        {"TGuiForm scr_a\n    TGuiLabel x\n    TGuiLabel X\n",
         "scr_a.txt:3: the name \"X\" is already used at "},
        {"TGuiLabel scr_a\n", "scr_a.txt:1: a screen is a TGuiForm whose name begins with scr_"},
        {"TGuiForm menu\n", "scr_a.txt:1: a screen is a TGuiForm whose name begins with scr_"},
        {"TGuiForm scr_a : nothing\n", "scr_a.txt:1: no style \"nothing\""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        Put("scr_a.txt", c.text);
        const auto r = Build();
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_NE(r.errors.find("layout"), std::string::npos) << "names the step";
    }
}

TEST_F(LayoutSource, AnEmptyOrMissingDescriptionStopsTheBuild) {
    auto r = Build();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("no screen descriptions"), std::string::npos) << r.errors;
    // An empty layout folder and an absent one are told apart by their messages.
    fs::remove_all(data_ / "layout");
    r = Build();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("not a directory"), std::string::npos) << r.errors;
}

// The reader's own rules on files the builder never writes.
TEST(LayoutReader, FollowsTheGamesRulesOnOddFiles) {
    // Four bytes, lowest first: 258 becomes 02 01 00 00.
    auto i32 = [](std::int32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    // A string is its length as four bytes and then its characters, with no terminator.
    auto str = [&](std::string_view s) {
        return i32(static_cast<std::int32_t>(s.size())) + std::string(s);
    };
    // A text property is its name, a byte 2 for the kind, and its value.
    auto textProp = [&](std::string_view name, std::string_view value) {
        return str(name) + std::string(1, '\2') + str(value);
    };
    // no screens at all loads; an empty file does not
    EXPECT_TRUE(testing::ReadLayout(i32(0)).ok);
    EXPECT_FALSE(testing::ReadLayout("").ok);
    // an unknown class ends the list with success, the screens before it stay
    const std::string form = str("tguiform") + i32(1) + textProp("Name", "scr_a") + i32(0);
    // The count promises two screens, but the data ends right after the unknown class name. The
    // load still succeeds, so the reader stops at the name and does not try to read on.
    auto r = testing::ReadLayout(i32(2) + form + str("TGuiMemo"));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.stoppedEarly);
    ASSERT_EQ(r.screens.size(), 1u);
    // children of "spec1" are buttons whatever their class; of "Spec1" they are not
    for (const char* parent : {"spec1", "Spec1"}) {
        const std::string child = str("TGuiLabel") + i32(1) + textProp("Caption", "x") + i32(0);
        const std::string edit =
            str("TGuiEdit") + i32(1) + textProp("Name", parent) + i32(1) + child;
        // A form without properties holds the edit box, which holds the label.
        r = testing::ReadLayout(i32(1) + str("TGuiForm") + i32(0) + i32(1) + edit);
        ASSERT_TRUE(r.ok) << r.error;
        const ReadControl& made = r.screens[0].children[0].children[0];
        if (std::string(parent) == "spec1") {
            EXPECT_EQ(made.created, kClassButton);
            EXPECT_EQ(made.Text("Caption"), "x");
        } else {
            EXPECT_EQ(made.created, kClassLabel);
            // A label declares no Caption, so the property is passed over and noted as class and
            // name, and the load goes on.
            EXPECT_EQ(r.skipped, std::vector<std::string>{"TGuiLabel.Caption"});
        }
    }
    // a fill under a name the class does not declare as one fails the load
    const std::string badFill = str("TGuiForm") + i32(1) + str("Text") + std::string(1, '\4') +
                                std::string(17, '\0') + i32(0);
    EXPECT_FALSE(testing::ReadLayout(i32(1) + badFill).ok);
    // a value past the end fails
    EXPECT_FALSE(testing::ReadLayout(i32(1) + str("TGuiForm") + i32(1) + str("Left")).ok);
}

}  // namespace
}  // namespace rz
