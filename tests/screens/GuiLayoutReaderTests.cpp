// The layout reader and the class registry: how the file's bytes become the control tree.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gui/GuiBase.h"
#include "platform/gui/GuiClasses.h"
#include "screens/GuiEdit.h"
#include "screens/GuiLayoutReader.h"

namespace rz {
namespace {

// Writes layout bytes field by field.
struct Bytes {
    std::string b;
    // Writes four bytes, lowest first. The cast to unsigned makes the shifts act on the plain bit
    // pattern, so -5 comes out as FB FF FF FF and a negative count can be built like a positive
    // one.
    Bytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& U8(std::uint8_t v) {
        b.push_back(static_cast<char>(v));
        return *this;
    }
    // The double goes out as its raw 64-bit pattern, lowest byte first: 1.5 is 0x3FF8000000000000,
    // so six zero bytes come before F8 and 3F.
    Bytes& F64(double d) {
        const auto v = std::bit_cast<std::uint64_t>(d);
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    // The length prefix counts bytes and no terminator follows, so "Name" takes eight bytes: 04 00
    // 00 00 and the four letters. Tests that need a broken string write the prefix by hand
    // instead.
    Bytes& Str(const std::string& s) {
        I32(static_cast<std::int32_t>(s.size()));
        b += s;
        return *this;
    }
    // A property is its name, one kind byte and a value whose form depends on the kind. Numbers,
    // booleans and alignments also travel as strings here, so Left is the text "-12" under kind 0
    // and not a binary integer.
    Bytes& Text(const std::string& name, const std::string& value, std::uint8_t kind = 2) {
        return Str(name).U8(kind).Str(value);
    }
    // Kind 4 carries no string: four 32-bit colours and a visibility byte follow, 17 bytes in
    // total. The colours run c, c + 1, c + 2, c + 3, so no two are the same.
    Bytes& Fill(const std::string& name, std::uint32_t c, bool visible) {
        Str(name).U8(4);
        for (int i = 0; i < 4; ++i) I32(static_cast<std::int32_t>(c + i));
        return U8(visible ? 1 : 0);
    }
    // Kind 5 is a fixed 29-byte block: index, top colour, bottom colour, scale, style, spacing.
    // The fixed values all differ from one another, so a reader that swaps two fields or slips by
    // a byte is caught where they are compared.
    Bytes& Font(const std::string& name, std::int32_t index) {
        return Str(name).U8(5).I32(index).I32(0x11223344).I32(0x55667788).F64(1.5).U8(5).F64(0.5);
    }
};

// A control entry with only a Name property and no children.
Bytes& Named(Bytes& out, const std::string& cls, const std::string& name) {
    // The entry order is class name, property count, properties, child count, children. The caller
    // must already have written the count of the list this entry belongs to.
    return out.Str(cls).I32(1).Text("Name", name).I32(0);
}

// Reads the bytes into a fresh root on construction and keeps the tree whatever the result, so a
// test can look at what a failed load left behind.
struct Loaded {
    TGuiBase root{TGuiContext{}};
    bool ok = false;
    std::string error;
    explicit Loaded(const std::string& bytes) { ok = ReadControls(root, bytes, "gfx.vrk", error); }
    // Direct children only, in list order, which lets a test check nesting and order together.
    std::vector<std::string> Names(TGuiControl& c) {
        std::vector<std::string> names;
        for (TGuiControl* child : c.Children()) names.push_back(child->Name);
        return names;
    }
};

TEST(GuiLayoutReader, RegistryClassesIgnoreCaseAndButtonEditIsAButton) {
    TGuiBase root{TGuiContext{}};
    const struct {
        const char* name;
        int created;
    } cases[] = {
        {"TGuiForm", kClassForm},
        {"tguiedit", kClassEdit},
        {"TGUILABEL", kClassLabel},
        {"TGuiListBox", kClassListBox},
        {"tGuiRadioButton", kClassRadioButton},
        {"TGuiCheckBox", kClassCheckBox},
        {"TGuiButton", kClassButton},
        {"TGuiGauge", kClassGauge},
        {"TGuiPaint", kClassPaint},
        {"tguibuttonedit", kClassButton},
    };
    for (const auto& c : cases) {
        TGuiControl* made = CreateControl(c.name, &root);
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->ClassIndex(), c.created) << c.name;
        EXPECT_EQ(made->Parent(), &root);
    }
    // An unknown or empty name must give null and also leave the parent untouched; the child count
    // below would exceed the number of cases if a failed call had added anything.
    EXPECT_EQ(CreateControl("TGuiButtonX", &root), nullptr);
    EXPECT_EQ(CreateControl("", &root), nullptr);
    EXPECT_EQ(root.Children().size(), std::size(cases));
}

TEST(GuiLayoutReader, EmptyFilesAndCounts) {
    const struct {
        const char* what;
        std::string bytes;
        bool ok;
        std::size_t screens;
    } cases[] = {
        {"count 0", Bytes{}.I32(0).b, true, 0},
        {"negative count", Bytes{}.I32(-5).b, true, 0},
        {"empty file", "", false, 0},
        {"three bytes", std::string("\0\0\0", 3), false, 0},
        {"count promises more",
         [] {
             // The count says two but the bytes end after the first entry, so the load fails with
             // that one screen already in the tree.
             Bytes b;
             b.I32(2);
             Named(b, "TGuiForm", "a");
             return b.b;
         }(),
         false, 1},
        {"cut inside a property",
         [] {
             Bytes b;
             // The value claims ten bytes and only three follow. The form is expected in the tree
             // all the same, because a control is created before its properties are read.
             b.I32(1).Str("TGuiForm").I32(1).Str("Name").U8(2).I32(10).b += "abc";
             return b.b;
         }(),
         false, 1},
    };
    for (const auto& c : cases) {
        Loaded l(c.bytes);
        EXPECT_EQ(l.ok, c.ok) << c.what;
        EXPECT_EQ(l.root.Children().size(), c.screens) << c.what;
        if (!c.ok) {
            // The error starts with the source name passed to the reader, followed by the byte
            // position where reading stopped.
            EXPECT_NE(l.error.find("gfx.vrk: at byte "), std::string::npos) << l.error;
        }
    }
}

TEST(GuiLayoutReader, UnknownClassEndsTheListItIsIn) {
    // Last top-level entry unknown: success, earlier screens there.
    {
        Bytes b;
        b.I32(3);
        Named(b, "TGuiForm", "one");
        Named(b, "TGuiForm", "two");
        // The two zero counts after the unknown class are never consumed. At the top level, ending
        // the list ends the load, so leftover bytes are no error.
        b.Str("TGuiWindow").I32(0).I32(0);
        Loaded l(b.b);
        EXPECT_TRUE(l.ok) << l.error;
        EXPECT_EQ(l.Names(l.root), (std::vector<std::string>{"one", "two"}));
    }
    // Inside a screen: the screen's list ends and the unknown entry's property block is read
    // as the next screen entry. Here that block is laid out to read as a screen named "next".
    {
        Bytes b;
        // The outer form promises two children. "inner" is the first and "Bogus" ends the list in
        // place of the second, which returns the reader to the top level with one of its two
        // entries still to read.
        b.I32(2).Str("TGuiForm").I32(1).Text("Name", "outer").I32(2);
        Named(b, "TGuiLabel", "inner");
        b.Str("Bogus");
        Named(b, "TGuiForm", "next");
        Loaded l(b.b);
        EXPECT_TRUE(l.ok) << l.error;
        EXPECT_EQ(l.Names(l.root), (std::vector<std::string>{"outer", "next"}));
        EXPECT_EQ(l.Names(*l.root.Children()[0]), (std::vector<std::string>{"inner"}));
    }
}

TEST(GuiLayoutReader, ChildrenOfSpec1BecomeButtons) {
    for (const std::string parentName : {"spec1", "Spec1"}) {
        Bytes b;
        // The parent's name stands before its children in the bytes, so it is known by the time a
        // child's class is chosen. The match is case-sensitive, unlike class and property names.
        b.I32(1).Str("TGuiForm").I32(1).Text("Name", parentName).I32(1);
        b.Str("TGuiLabel").I32(2).Text("Name", "kid").Text("Caption", "Go").I32(1);
        Named(b, "TGuiLabel", "grandkid");
        Loaded l(b.b);
        ASSERT_TRUE(l.ok) << l.error;
        TGuiControl* kid = l.root.FindControl("kid");
        ASSERT_NE(kid, nullptr);
        if (parentName == "spec1") {
            auto* button = dynamic_cast<TGuiButton*>(kid);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->Caption, "Go");
            // The replacement reaches direct children only: a label one level deeper stays a
            // label.
            EXPECT_NE(dynamic_cast<TGuiLabel*>(l.root.FindControl("grandkid")), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<TGuiLabel*>(kid), nullptr);
        }
    }
}

TEST(GuiLayoutReader, PropertiesApplyByTheirDeclaredKinds) {
    Bytes b;
    b.I32(1).Str("TGuiButton").I32(12);
    // Property names match in any letter case, as "name" and "TOP" show, and so do the boolean
    // words.
    b.Text("name", "b_go").Text("Left", "-12", 0).Text("TOP", "30", 0).Text("Visible", "false", 3);
    b.Text("Enabled", "FALSE", 3).Text("DrawFx", "1", 6).Text("Alignment", "right", 7);
    // A text property that the class doesn't know is skipped without an error, and reading goes on
    // with the next one.
    b.Text("Caption", "\xCF\xF3\xF1\xEA").Text("Tag", "7").Text("NoSuchProp", "whatever");
    // The bad fill comes last of the twelve properties, so the eleven before it have been handled
    // when the load fails and their values can still be checked.
    b.Font("HoverFont", 3).Fill("Bkgrnd", 0, true).I32(0);
    // The button declares no Bkgrnd fill: the file does not load, but the button stays.
    Loaded l(b.b);
    EXPECT_FALSE(l.ok);
    EXPECT_NE(l.error.find("Bkgrnd"), std::string::npos) << l.error;
    auto* button = dynamic_cast<TGuiButton*>(l.root.FindControl("B_GO"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Left, -12);
    EXPECT_EQ(button->Top, 30);
    EXPECT_FALSE(button->Visible);
    EXPECT_FALSE(button->Enabled);
    EXPECT_EQ(button->DrawFx, 1u);
    EXPECT_EQ(button->Alignment, Alignment::Right);
    EXPECT_EQ(button->Caption, "\xCF\xF3\xF1\xEA");
    EXPECT_EQ(button->Tag, "7");
    EXPECT_EQ(button->HoverFont.Index, 3);
    EXPECT_EQ(button->HoverFont.Top, 0x11223344u);
    EXPECT_EQ(button->HoverFont.Bottom, 0x55667788u);
    EXPECT_EQ(button->HoverFont.Scale, 1.5);
    EXPECT_EQ(button->HoverFont.Style, 5);
    EXPECT_EQ(button->HoverFont.Spacing, 0.5);
}

TEST(GuiLayoutReader, BadValuesFailTheLoad) {
    const struct {
        const char* cls;
        const char* name;
        const char* value;
        std::uint8_t kind;
    } cases[] = {
        {"TGuiLabel", "Left", "12px", 0},
        {"TGuiLabel", "Left", "", 0},
        {"TGuiLabel", "Visible", "yes", 3},
        {"TGuiLabel", "Alignment", "Middle", 7},
        {"TGuiLabel", "Font", "3", 2},
        {"TGuiCheckBox", "GlyphPos", "Under", 10},
        {"TGuiForm", "Border", "$FF000000", 8},
        // Beyond what any screen needs: sums and differences of such numbers would overflow.
        {"TGuiEdit", "TabOrder", "2147483647", 0},
        {"TGuiLabel", "Left", "1000001", 0},
        {"TGuiForm", "Width", "-2147483648", 0},
        {"TGuiEdit", "MaxLength", "-1000001", 0},
    };
    for (const auto& c : cases) {
        Bytes b;
        b.I32(1).Str(c.cls).I32(1).Text(c.name, c.value, c.kind).I32(0);
        Loaded l(b.b);
        EXPECT_FALSE(l.ok) << c.cls << "." << c.name << " = " << c.value;
        // The message must contain the property's name, so a load that failed for some unrelated
        // reason would not pass.
        EXPECT_NE(l.error.find(c.name), std::string::npos) << l.error;
    }
    // A font under a name the class declares as a fill, and the other way round.
    for (const std::string& bytes :
         {Bytes{}.I32(1).Str("TGuiForm").I32(1).Font("Bkgrnd", 0).I32(0).b,
          Bytes{}.I32(1).Str("TGuiLabel").I32(1).Fill("Font", 0, true).I32(0).b}) {
        Loaded l(bytes);
        EXPECT_FALSE(l.ok);
    }
}

TEST(GuiLayoutReader, NumbersUpToAMillionEitherWayLoad) {
    Bytes b;
    // The limit is inclusive at both ends: 1000000 loads here, while 1000001 is among the values
    // refused above.
    b.I32(1).Str("TGuiEdit").I32(4);
    b.Text("Left", "-1000000", 0).Text("Top", "1000000", 0).Text("TabOrder", "1000000", 0);
    b.Text("Name", "edge").I32(0);
    Loaded l(b.b);
    ASSERT_TRUE(l.ok) << l.error;
    const TGuiControl* edge = l.root.FindControl("edge");
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->Left, -1000000);
    EXPECT_EQ(edge->Top, 1000000);
}

TEST(GuiLayoutReader, EditTextBeforeMaxLengthIsCut) {
    Bytes b;
    // Text is read while no limit is set, so twelve characters go in with the caret at 12.
    // MaxLength then has to shorten the text to ten and pull the caret back to 10.
    b.I32(1)
        .Str("TGuiEdit")
        .I32(3)
        .Text("Name", "e")
        .Text("Text", "abcdefghijkl")
        .Text("MaxLength", "10", 0)
        .I32(0);
    Loaded l(b.b);
    ASSERT_TRUE(l.ok) << l.error;
    auto* edit = dynamic_cast<TGuiEdit*>(l.root.FindControl("e"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text, "abcdefghij");
    EXPECT_EQ(edit->CaretPos, 10);
}

TEST(GuiLayoutReader, EntriesAppendAfterExistingChildrenAndNestDeeply) {
    TGuiBase root{TGuiContext{}};
    // The constructor adds the form to the root's children, so the pointer need not be kept. It
    // has no name, which tells it apart from the loaded "late".
    new TGuiForm(&root);
    Bytes b;
    b.I32(1);
    Named(b, "TGuiForm", "late");
    std::string error;
    ASSERT_TRUE(ReadControls(root, b.b, "gfx.vrk", error));
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children()[1]->Name, "late");
    EXPECT_EQ(root.Children()[0]->Name, "");

    // Thousands of nested panels in a small damaged file fail cleanly instead of overflowing.
    Bytes deep;
    // Each round writes a count of 1, a class and no properties, so the next round's 1 serves as
    // this form's child count. That gives 5000 levels in 100000 bytes.
    for (int i = 0; i < 5000; ++i) deep.I32(1).Str("TGuiForm").I32(0);
    TGuiBase other{TGuiContext{}};
    EXPECT_FALSE(ReadControls(other, deep.b, "gfx.vrk", error));
    // The data also stops short after the last form, so a plain failure would prove little; the
    // word "nested" shows that the depth limit stopped the load first.
    EXPECT_NE(error.find("nested"), std::string::npos) << error;
}

TEST(GuiLayoutReader, FileErrorsNameTheFile) {
    TGuiBase root{TGuiContext{}};
    std::string error;
    EXPECT_FALSE(LoadLayoutFile(root, "/nonexistent/Data/gfx.vrk", error));
    EXPECT_NE(error.find("/nonexistent/Data/gfx.vrk"), std::string::npos) << error;
    // A file that can't be opened must leave the root without children.
    EXPECT_TRUE(root.Children().empty());
}

TEST(GuiLayoutReader, TheBuiltLayoutReadsWhole) {
    TGuiBase root{TGuiContext{}};
    std::string error;
    const std::string path = (std::filesystem::path(RZ_GAME_DIR) / "Data" / "gfx.vrk").string();
    ASSERT_TRUE(LoadLayoutFile(root, path, error)) << error;
    // The cast gives null both for a missing name and for a control of another class, so one check
    // covers the two.
    for (const char* name : {"scr_mainmenu", "scr_options", "scr_highscore"})
        EXPECT_NE(dynamic_cast<TGuiForm*>(root.FindControl(name)), nullptr) << name;
}

}  // namespace
}  // namespace rz
