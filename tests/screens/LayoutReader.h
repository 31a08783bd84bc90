#pragma once
// A reader of the GUI layout file for the tests, written field by field from the file's
// description and independent of the builder: it takes the file the way the game's reader
// does (class by name, properties by the kind their class declares, children of "spec1"
// made buttons) and records everything it reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/LayoutClasses.h"

namespace rz::testing {

struct ReadFill {
    std::uint32_t colours[4] = {};
    std::uint8_t visible = 0;
};

struct ReadFont {
    std::int32_t index = -1;
    std::uint32_t top = 0, bottom = 0;
    double scale = 0;
    std::uint8_t style = 0;
    double spacing = 0;
};

struct ReadProp {
    std::string name;
    std::uint8_t kind = 0;
    std::string text;
    ReadFill fill;
    ReadFont font;
};

struct ReadControl {
    std::string className;  // as written in the file
    int created = -1;       // the class the game creates
    std::vector<ReadProp> props;
    std::vector<ReadControl> children;

    const ReadProp* Prop(std::string_view name) const;
    std::string Text(std::string_view name) const;  // "" when not given
    int Int(std::string_view name, int otherwise = 0) const;
    bool Bool(std::string_view name, bool otherwise) const;
    std::string Name() const { return Text("Name"); }
};

struct LayoutRead {
    bool ok = false;                   // what the game's load would return
    std::string error;                 // why not
    bool stoppedEarly = false;         // a list ended at an unknown class name
    std::size_t consumed = 0;          // bytes read
    std::vector<std::string> skipped;  // text properties that their class does not declare
    std::vector<ReadControl> screens;
};

LayoutRead ReadLayout(std::string_view bytes);

// Depth-first, in child-list order, names compared without regard to ASCII case; the screen
// that holds it too.
const ReadControl* FindControl(const std::vector<ReadControl>& screens, std::string_view name,
                               const ReadControl** screen = nullptr);

}  // namespace rz::testing
