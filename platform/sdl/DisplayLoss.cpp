#include "platform/sdl/DisplayLoss.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace rz {
namespace {

std::function<bool()>& Saver() {
    static std::function<bool()> saver;
    return saver;
}

// Called by Xlib on the main thread, inside whatever call found the connection gone. It may
// not return: Xlib would end the program itself. The save is a plain file write and touches
// no display.
int OnConnectionLost(Display* display) {
    static bool lost = false;
    const bool first = !lost;
    lost = true;
    const char* name = display ? DisplayString(display) : nullptr;
    if (!name || !*name) name = std::getenv("DISPLAY");
    if (!name || !*name) name = "(unnamed)";
    // A save that reached the display again would come back here: it ends at once then.
    const bool saved = first && Saver() && Saver()();
    std::fprintf(
        stderr,
        "Рубежан: the display %s is lost (its X server is gone or the connection broke); %s\n",
        name,
        saved ? "the settings are saved and the game ends"
              : "the settings could not be saved; the game ends");
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

void WatchDisplayConnection(std::function<bool()> onLost) {
    Saver() = std::move(onLost);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    XSetIOErrorHandler(OnConnectionLost);
}

}  // namespace rz
