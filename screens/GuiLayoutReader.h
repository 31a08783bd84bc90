#pragma once
// Reads the GUI layout (Data/gfx.vrk) into the GUI root: the registry of control classes and
// the reader of control lists and property blocks.

#include <string>
#include <string_view>

namespace rz {

class TGuiControl;
class TGuiBase;

// The registry: a new control of the class (ASCII case ignored) appended to the owner;
// nullptr for an unknown class name.
TGuiControl* CreateControl(const std::string& className, TGuiControl* owner);

// Reads one control list from the bytes into the parent, after its existing children. False
// when the bytes end inside what they promise or a value does not apply; the controls read
// so far stay. error says what is wrong and where, after "<fileName>: ".
bool ReadControls(TGuiControl& parent, std::string_view bytes, const std::string& fileName,
                  std::string& error);

// Opens the layout file and reads its control list into the root. False when the file cannot
// be opened or does not read to the end of what it promises; the controls read so far stay.
// error names the file and says what is wrong.
bool LoadLayoutFile(TGuiBase& root, const std::string& path, std::string& error);

}  // namespace rz
