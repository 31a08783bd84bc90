/*
 * Opens the game's window on a display and translates between SDL's coordinates and the game's.
 * StartVideo comes first, then Create, which also ties the loss of the display to
 * Events.OnDisplayLost until the destructor unties it. The game places the window by its outer
 * corner and SDL by its client area, so the position methods correct by Borders. Mouse places are
 * mapped from window pixels to the frame either through OwnLetterbox or by SDL's renderer, never
 * by both.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Text.h"
#include "platform/sdl/DisplayLoss.h"

namespace rz {

namespace {

// The drivers that draw where no one sees: "evdev" is the dummy one with the console's input.
bool DrawsUnseen(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// What the environment offers a window, in words.
std::string DisplayVariables() {
    std::string out;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        out += out.empty() ? "" : ", ";
        out += value && *value ? std::string(name) + " is \"" + value + "\""
                               : std::string(name) + " is not set";
    }
    return out;
}

}  // namespace

bool SdlWindow::StartVideo(std::string& why) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as unset. A driver asked for by name is left to SDL,
    // even one that draws unseen.
    std::string drivers = asked && *asked ? asked : "";
    if (drivers.empty()) {
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const char* name = SDL_GetVideoDriver(i);
            if (!name || DrawsUnseen(name)) continue;
            drivers += (drivers.empty() ? "" : ",") + std::string(name);
        }
        if (drivers.empty()) {
            why = "no display to open a window on: this SDL has no video driver for a screen";
            return false;
        }
        // The names go in as one list, for instance "x11,wayland", which SDL tries in order.
        // Override priority is needed because SDL lets an environment variable, even an empty one,
        // win over a hint of lower priority.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why = "no display to open a window on (" + DisplayVariables() + "): " + SDL_GetError();
    return false;
}

SdlWindow::~SdlWindow() {
    if (!window_) return;
    // The registered callback holds this object's address, so it has to go before the object does.
    // Create registers it only once there is a window, hence the early return above.
    WatchDisplayConnection({});
    SDL_DestroyWindow(window_);
}

bool SdlWindow::Create(int clientWidth, int clientHeight) {
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                               clientHeight, SDL_WINDOW_SHOWN);
    if (!window_) {
        error_ = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    // The handler is looked up when the display is lost, so it may be set after Create. Without
    // one the answer is false.
    WatchDisplayConnection([this] { return Events.OnDisplayLost && Events.OnDisplayLost(); });
    return true;
}

void SdlWindow::SetCaption(const std::string& cp1251Caption) {
    if (window_) SDL_SetWindowTitle(window_, Utf8FromCp1251(cp1251Caption).c_str());
}

// Gives zeros without a window, so callers can add and subtract the borders unchecked.
void SdlWindow::Borders(int& top, int& left, int& bottom, int& right) const {
    top = left = bottom = right = 0;
    if (window_) SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
}

int SdlWindow::Left() const {
    int x = 0, y = 0, top, left, bottom, right;
    if (window_) SDL_GetWindowPosition(window_, &x, &y);
    Borders(top, left, bottom, right);
    // SDL reports the client area's corner: at x = 104 with a left border of 4, the outer edge is
    // at 100.
    return x - left;
}

int SdlWindow::Top() const {
    int x = 0, y = 0, top, left, bottom, right;
    if (window_) SDL_GetWindowPosition(window_, &x, &y);
    Borders(top, left, bottom, right);
    return y - top;
}

int SdlWindow::OuterWidth() const {
    int top, left, bottom, right;
    Borders(top, left, bottom, right);
    // Counts with the client size given to Create, even while SDL's window has another size.
    return clientWidth_ + left + right;
}

int SdlWindow::OuterHeight() const {
    int top, left, bottom, right;
    Borders(top, left, bottom, right);
    return clientHeight_ + top + bottom;
}

int SdlWindow::ScreenWidth() const {
    SDL_DisplayMode mode{};
    // SDL gives a negative index on failure; the first display is asked then, as it is without a
    // window.
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    return SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.w : clientWidth_;
}

int SdlWindow::ScreenHeight() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    return SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.h : clientHeight_;
}

void SdlWindow::SetPosition(int left, int top) {
    int t, l, b, r;
    Borders(t, l, b, r);
    // The reverse of Left and Top: a left of 100 with a border of 4 is passed to SDL as 104.
    if (window_) SDL_SetWindowPosition(window_, left + l, top + t);
}

void SdlWindow::ShowSystemCursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindow::OwnLetterbox(Letterbox& box) const {
    // With a renderer on the window SDL maps the mouse events itself, and a second mapping would
    // shift them. The box is left untouched when the answer is false.
    if (!window_ || SDL_GetRenderer(window_)) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    box = Letterbox::For(clientWidth_, clientHeight_, w, h);
    return true;
}

void SdlWindow::ToFrame(SDL_Event& e) {
    Letterbox box;
    if ((e.type != SDL_MOUSEMOTION && e.type != SDL_MOUSEBUTTONDOWN &&
         e.type != SDL_MOUSEBUTTONUP) ||
        !OwnLetterbox(box))
        return;
    if (e.type == SDL_MOUSEMOTION) {
        box.ToFrame(e.motion.x, e.motion.y, e.motion.x, e.motion.y);
        // The same hint decides whether SDL's renderer scales relative movement; unset, it counts
        // as on. Each axis has its own carry, so a remainder from one never leaks into the other.
        if (SDL_GetHintBoolean(SDL_HINT_MOUSE_RELATIVE_SCALING, SDL_TRUE)) {
            e.motion.xrel = box.MoveToFrame(e.motion.xrel, carryX_);
            e.motion.yrel = box.MoveToFrame(e.motion.yrel, carryY_);
        }
    } else {
        box.ToFrame(e.button.x, e.button.y, e.button.x, e.button.y);
    }
}

void SdlWindow::MousePosition(int& x, int& y) const {
    int wx = 0, wy = 0;
    // Unlike the events, this state is in window pixels even when a renderer scales the picture,
    // so both cases below must map it.
    SDL_GetMouseState(&wx, &wy);
    x = wx;
    y = wy;
    if (!window_) return;
    if (Letterbox box; OwnLetterbox(box)) {
        box.ToFrame(wx, wy, x, y);
        return;
    }
    // The renderer maps window pixels to the 800 x 600 picture (scaled in full screen).
    if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) {
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(renderer, wx, wy, &lx, &ly);
        // Truncation toward zero, as the window's own pixel grid does.
        const auto whole = [](float v) {
            // Converting a float outside int's range is undefined, so the value is clamped first,
            // and NaN or infinity becomes 0. For example 799.9 gives 799 and -0.6 gives 0.
            return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e6f, 1e6f)) : 0;
        };
        x = whole(lx);
        y = whole(ly);
    }
}

// Only records the permission; the window stays until the destructor. Without a handler canClose
// stays false and the request is refused. A permission once given is not withdrawn by a later
// refusal.
void SdlWindow::Close() {
    bool canClose = false;
    if (Events.OnCloseQuery) Events.OnCloseQuery(canClose);
    if (canClose) closeAllowed_ = true;
}

std::string SdlWindow::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string out = cp1251(text);
    // SDL allocated this text, so SDL's own free must release it, after its last use above.
    SDL_free(text);
    return out;
}

}  // namespace rz
