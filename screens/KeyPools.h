#pragma once
// The two pools of keys free for binding, and which pool a key code belongs to.
// The special pool holds virtual-key codes, the character pool upper-case characters; a
// binding of a character key is the code of the key that types it (shell/KeyCodes.h).

#include <bitset>
#include <cstdint>

namespace rz {

using KeyPool = std::bitset<256>;

// The special keys: Tab, Shift, Ctrl, Space, PageUp to Down, Insert, Delete.
bool IsSpecialKeyCode(std::int32_t code);
// The low byte of a code, upper-cased (ASCII letters only).
int UpperKeyChar(std::int32_t code);

// Which pool a code goes back to first when both could take it: a key-capture box's code
// goes to the special pool first; the defaults handed back go to the character pool first.
enum class KeyPoolOrder { SpecialFirst, CharFirst };

// Puts the key back into its pool, or takes it out; a code of neither pool (or a pool that is
// not there) changes nothing. The pause key P never enters the character pool.
void ReturnKeyToPool(std::int32_t code, KeyPool* charPool, KeyPool* specialPool,
                     KeyPoolOrder order = KeyPoolOrder::SpecialFirst);
void TakeKeyFromPool(std::int32_t code, KeyPool* charPool, KeyPool* specialPool,
                     KeyPoolOrder order = KeyPoolOrder::SpecialFirst);
// Whether no box holds the key: it is in its pool, or it belongs to no pool, so that no box
// can capture it.
bool KeyIsFree(std::int32_t code, const KeyPool* charPool, const KeyPool* specialPool);

}  // namespace rz
