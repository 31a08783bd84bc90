#pragma once
// The GUI layout: the text description of every screen under data/layout/ and the binary
// file the game reads (Data/gfx.vrk).
//
// The text format, one file per screen (files are taken in order of their names):
//
//   # a comment; blank lines are ignored
//   TGuiForm scr_exitgame              a control: its class, then its name (optional)
//       Left = 200                     a property of the control above: Name = value
//       Visible = False
//       TGuiButton b_exit_yes : answer  a child, indented deeper than its parent, that takes
//           Caption = "Да"             the properties of the style "answer"
//
// Styles (in styles.txt, which is read first) name a set of properties for one class:
//
//   style answer TGuiButton
//       Width = 160
//
// A control that takes a style gets the style's properties before its own, except those it
// gives itself.
//
// Everything that belongs to one control (its properties and its children) is indented
// alike, with spaces, deeper than the control's own line. Properties are applied in the
// order they are written; the name on the control's line is written first. Children are
// drawn from the last to the first, so the first child lies on top and gets the clicks.
//
// Values, by the kind the control's class declares for the property:
//   integer, effect   -12
//   text              "in quotes" (UTF-8, stored as CP1251; \" \\ \n escapes) or one bare word
//   Boolean           True | False
//   alignment         Left | Center | Right
//   glyph position    Left | Right | Top | Bottom
//   colour            #RRGGBB or #AARRGGBB
//   fill              none | one colour (all corners) | two (top, bottom) | four (top-left,
//                     top-right, bottom-right, bottom-left), optionally followed by hidden
//   font              <font name> | none, a colour (or two: top, bottom), then any of
//                     scale <n>, spacing <n>, bold, italic, shadow, emboss
//   lines             "first" "second" ...

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/LayoutClasses.h"

namespace rz::mkdata {

struct LayoutFill {
    std::uint32_t colours[4] = {0, 0, 0, 0};  // top-left, top-right, bottom-right, bottom-left
    std::uint8_t visible = 0;
};

struct LayoutFont {
    std::int32_t index = -1;  // into the game's font list
    std::uint32_t top = 0, bottom = 0;
    double scale = 1.0;
    std::uint8_t style = 0;
    double spacing = 0.0;
};

struct LayoutProp {
    std::string name;
    PropKind kind = PropKind::Text;
    std::string text;  // every kind but fills and fonts
    LayoutFill fill;
    LayoutFont font;
    int line = 0;  // in the source, for messages
};

struct LayoutControl {
    std::string className;
    std::vector<LayoutProp> props;
    std::vector<LayoutControl> children;
    std::string source;  // "data/layout/scr_x.txt:12", for messages
};

// A named set of properties that controls of its class take with ": <name>".
struct LayoutStyle {
    int classIndex = -1;
    std::vector<LayoutProp> props;
    std::string source;
};
using LayoutStyles = std::map<std::string, LayoutStyle>;

// Parses one text file: its styles go into styles, its top-level controls into controls.
// False with "<file>:<line>: reason"; fileName is how messages name the file.
bool ParseLayoutText(std::string_view text, const std::string& fileName, LayoutStyles& styles,
                     std::vector<LayoutControl>& controls, std::string& error);

// What the reader would take differently from what the text says: top-level controls that
// are not "scr_" panels, control names used twice, children under "spec1".
bool CheckLayoutTree(const std::vector<LayoutControl>& screens, std::string& error);

// The binary layout file, exactly as the game's reader takes it.
std::string EncodeLayout(const std::vector<LayoutControl>& screens);

// data/layout/styles.txt first (styles only), then every other data/layout/*.txt in order of
// file names, parsed, checked and encoded.
bool CompileLayout(const std::filesystem::path& layoutDir, std::string& bytes, std::string& error);

}  // namespace rz::mkdata
