#pragma once
// The codes the key bindings hold: a special key by its virtual-key code, a character key by
// the virtual-key code of the key that types it, so that play reads every binding as the key
// the player pressed on the key page.

#include <cstdint>

namespace rz {

// The binding of a character key (upper case): letters and digits are their own codes, the
// punctuation keys Windows' OEM codes; "*" and "+" are the numeric pad's keys, which type
// them without Shift. 0 for a character no key types alone.
std::int32_t CharKeyCode(int c);

// The character a binding's key types (upper case), 0 for a key that is no character key.
int KeyCodeChar(std::int32_t code);

// A binding as Config.cfg holds it: older files stored a punctuation key by its character
// code. The apostrophe, minus and full stop share their codes with Right, Insert and Delete
// and were always played as those, so they stay.
std::int32_t KeyCodeFromConfig(std::int32_t stored);

}  // namespace rz
