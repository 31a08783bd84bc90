#pragma once
// The GUI layout's control classes and the properties each declares. The layout file
// (Data/gfx.vrk) names a class per control and a property by name; the reader creates the
// class of that name and applies each property under the kind its class declares here. The
// data builder writes the file from the same table, so the two never disagree.
//
// Kinds, as the file stores them: fills (4) and fonts (5) as binary blocks, every other kind
// as text, which the control converts with the parsers below.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

enum class PropKind : std::uint8_t {
    Integer = 0,    // decimal, optional '-'
    Text = 2,       // kept as given (CP1251)
    Boolean = 3,    // "True" or "False", any letter case
    Fill = 4,       // four corner colours and a visible flag
    Font = 5,       // font index, two colours, scale, style, spacing
    DrawFx = 6,     // the canvas effect code, decimal
    Alignment = 7,  // "Left", "Center" or "Right", any letter case
    Colour = 8,     // "$" and eight hex digits, alpha first, red last
    Lines = 9,      // lines separated by LF
    GlyphPos = 10,  // where a glyph sits beside a caption: "Left", "Right", "Top", "Bottom"
};

struct PropDecl {
    const char* name;
    PropKind kind;
};

struct ClassDecl {
    const char* name;
    std::span<const PropDecl> props;
};

// The registry's ten classes; the position is the class index. "TGuiButtonEdit" creates a
// button and so declares the button's properties.
std::span<const ClassDecl> LayoutClasses();
constexpr int kLayoutClassCount = 10;
constexpr int kClassForm = 0, kClassEdit = 1, kClassLabel = 2, kClassListBox = 3,
              kClassRadioButton = 4, kClassCheckBox = 5, kClassButton = 6, kClassGauge = 7,
              kClassPaint = 8, kClassButtonEdit = 9;

// Index of the first class whose name equals name when both are lower-cased (ASCII only);
// -1 when none does.
int IndexOfClass(std::string_view name);
// The class the reader actually creates for a class index (a button for "TGuiButtonEdit").
int CreatedClass(int classIndex);
// The declaration of a property of the class (ASCII case ignored); nullptr when undeclared.
const PropDecl* FindProp(int classIndex, std::string_view name);

// The parent name under which the reader turns every child into a button (exact bytes).
inline constexpr std::string_view kButtonEditParent = "spec1";

// Text values of the text-stored kinds. Each returns false when the text is not one the
// controls accept.
enum class Alignment : std::uint8_t { Left, Center, Right };
enum class GlyphPlace : std::uint8_t { Left, Right, Top, Bottom };
// A decimal number within a million either way: far beyond any screen, yet small enough that
// the sums and differences of places, sizes and orders never overflow. The value is set only
// when the text is one.
inline constexpr std::int32_t kMaxLayoutInt = 1000000;
bool ParseLayoutInt(std::string_view text, std::int32_t& value);
bool ParseLayoutBool(std::string_view text, bool& value);
bool ParseLayoutAlignment(std::string_view text, Alignment& value);
bool ParseLayoutGlyphPlace(std::string_view text, GlyphPlace& value);
bool ParseLayoutColour(std::string_view text, std::uint32_t& value);
std::vector<std::string> SplitLayoutLines(std::string_view text);
// Whether the text is one that a property of this kind accepts (fills and fonts never are:
// they are not stored as text).
bool IsValidLayoutText(PropKind kind, std::string_view text);

// Style flags of a font value.
constexpr std::uint8_t kFontBold = 1, kFontItalic = 2, kFontShadow = 4, kFontEmboss = 8;

}  // namespace rz
