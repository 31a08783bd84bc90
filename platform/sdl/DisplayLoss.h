#pragma once
// The X server going away under the game (a desktop that crashes, a remote session that
// drops). Xlib's own handler would end the program there and then, with nothing saved.

#include <functional>

namespace rz {

// From now on, when the connection to the X display is lost, onLost runs (it saves what the
// session holds; true when that went well), the loss is told on stderr naming the display,
// and the program ends with exit code 1. Nothing to do unless SDL's video runs on X11.
// An empty onLost leaves only the message and the end.
void WatchDisplayConnection(std::function<bool()> onLost);

}  // namespace rz
