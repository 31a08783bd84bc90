#pragma once
// The loaded layout's controls by name, for every part of the game that shows or moves one.

#include <stdexcept>
#include <string>

#include "platform/gui/GuiControl.h"

namespace rz {

class TForm1;

// The file every control name comes from, for the messages.
inline constexpr const char* kLayoutFile = "Data/gfx.vrk";

// The control of the loaded layout with that name; throws std::runtime_error naming the
// control and the layout file when the layout lacks it.
TGuiControl& Control(TForm1& f, const std::string& name);

// The message of a control that is there but of another class than the screen needs.
[[noreturn]] void ThrowWrongControlClass(const std::string& name, const char* wanted);

// Same as Control, checked to be of the class the screen uses.
template <class T>
T& ControlAs(TForm1& f, const std::string& name,
             const char* className = "the class the game needs") {
    if (T* c = dynamic_cast<T*>(&Control(f, name))) return *c;
    ThrowWrongControlClass(name, className);
}

}  // namespace rz
