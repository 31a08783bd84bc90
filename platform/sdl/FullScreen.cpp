/*
 * Takes a window to full screen and back, and on X believes it only once the geometry bears it
 * out. Enter first asks the window manager through SDL, then lays a borderless window over the
 * display; after each try Covers polls until SDL's size and the X server's geometry match the
 * display bounds. way_ records which of the two held, and Leave reads it to undo just that. Off
 * X11 SDL's answer is taken as it is.
 */
#include "platform/sdl/FullScreen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>

namespace rz {
namespace {

// Xlib's default handler ends the program; here a property may name a window that is gone, which
// should just read as no window.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// A window named by a property of another, 0 without one (or without that window).
::Window WindowProperty(Display* display, ::Window of, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window named = 0;
    // Xlib hands back format 32 data as longs, whatever their width, so the cast to ::Window holds
    // on 64-bit systems too.
    if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        named = *reinterpret_cast<::Window*>(data);
    if (data) XFree(data);
    return named;
}

// A window manager of this century names a window of its own on the root, which names itself.
bool HasWindowManager(Display* display) {
    XErrorHandler before = XSetErrorHandler(IgnoreError);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window own = WindowProperty(display, DefaultRootWindow(display), check);
    // The root's property can outlive the manager that set it, so the named window must still name
    // itself.
    const bool found = own != 0 && WindowProperty(display, own, check) == own;
    // Errors still on their way must arrive before the old handler is back.
    XSync(display, False);
    XSetErrorHandler(before);
    return found;
}

struct XWindow {
    Display* display = nullptr;
    ::Window window = 0;
};

bool XWindowOf(SDL_Window* window, XWindow& out) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    out.display = info.info.x11.display;
    out.window = info.info.x11.window;
    return out.display && out.window;
}

}  // namespace

bool FullScreen::Covers(int waitMs) const {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0)
        return false;
    XWindow x;
    const bool onX = XWindowOf(window_, x);
    // Checks at 0, 10, 20 ms and so on up to waitMs, so a wait of 0 still checks once.
    for (int waited = 0;; waited += 10) {
        SDL_PumpEvents();
        bool covers = true;
        if (onX) {
            XSync(x.display, False);
            // A window manager may put the window inside a frame of its own, so the position is
            // taken relative to the root, not the parent.
            XWindowAttributes attributes{};
            int left = 0, top = 0;
            ::Window child = 0;
            covers = XGetWindowAttributes(x.display, x.window, &attributes) &&
                     XTranslateCoordinates(x.display, x.window, attributes.root, 0, 0, &left, &top,
                                           &child) &&
                     attributes.width == bounds.w && attributes.height == bounds.h &&
                     left == bounds.x && top == bounds.y;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (covers && w == bounds.w && h == bounds.h) return true;
        if (waited >= waitMs) return false;
        SDL_Delay(10);
    }
}

void FullScreen::Say(const char* text) {
    // One message for the object's life: after the first, later ones are dropped, whatever they
    // say.
    if (told_) return;
    told_ = true;
    std::fprintf(stderr, "Рубежан: %s\n", text);
}

bool FullScreen::Enter() {
    if (way_ != Way::Windowed) return true;
    XWindow x;
    if (!XWindowOf(window_, x)) {
        // Elsewhere the compositor does it, and SDL knows.
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        way_ = Way::Desktop;
        return true;
    }
    if (HasWindowManager(x.display) &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        // The window manager takes its time; a second is plenty.
        if (Covers(1000)) {
            way_ = Way::Desktop;
            return true;
        }
        SDL_SetWindowFullscreen(window_, 0);
    }
    int clientWidth = 0, clientHeight = 0;
    SDL_GetWindowSize(window_, &clientWidth, &clientHeight);
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    if (Covers(1000)) {
        way_ = Way::Covered;
        Say("full screen is not given by a window manager here: the window covers the screen "
            "itself");
        return true;
    }
    // way_ is still Windowed, so a later Enter tries again from the start.
    SDL_SetWindowSize(window_, clientWidth, clientHeight);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    Say("full screen is not possible on this display: the game stays in its window");
    return false;
}

void FullScreen::Leave(int clientWidth, int clientHeight) {
    // SDL brings back the windowed size itself here; only the Covered way needs the client size.
    if (way_ == Way::Desktop) SDL_SetWindowFullscreen(window_, 0);
    if (way_ == Way::Covered) {
        SDL_SetWindowSize(window_, clientWidth, clientHeight);
        SDL_SetWindowBordered(window_, SDL_TRUE);
    }
    way_ = Way::Windowed;
}

}  // namespace rz
