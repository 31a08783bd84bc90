#pragma once
// SDL key events to the Windows virtual-key codes the game's window key events carry.

#include <SDL.h>

namespace rz {

// 0 for a key without a code.
int VirtualKeyFromSdl(const SDL_Keysym& key);

}  // namespace rz
