/*
 * Copies the keyboard's state into 256 flags indexed by scan code on each Update, and answers Key
 * from those flags. A table built once translates the scan codes into SDL's; a code it does not
 * name stays SDL_SCANCODE_UNKNOWN and reads as up. Key itself never asks SDL, so a press shows
 * only after the next Update.
 */
#include "platform/sdl/SdlKeyboard.h"

namespace rz {
namespace {

// SDL's scan code for each keyboard scan code from 0 to 255. Many codes from 156 up lie 128 above
// a related key: 28 is Return and 156 the keypad's Enter, 29 and 157 are the left and right Ctrl,
// 71 is keypad 7 and 199 Home.
struct ScanCodeTable {
    std::array<SDL_Scancode, 256> sdl{};
    ScanCodeTable() {
        sdl.fill(SDL_SCANCODE_UNKNOWN);
        auto set = [this](int code, SDL_Scancode s) { sdl[static_cast<std::size_t>(code)] = s; };
        set(1, SDL_SCANCODE_ESCAPE);
        // The digits 1 to 9 are consecutive in both numberings: code 2 is the 1 key and code 10
        // the 9 key.
        for (int i = 0; i < 9; ++i) set(2 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i));
        set(11, SDL_SCANCODE_0);
        set(12, SDL_SCANCODE_MINUS);
        set(13, SDL_SCANCODE_EQUALS);
        set(14, SDL_SCANCODE_BACKSPACE);
        set(15, SDL_SCANCODE_TAB);
        // SDL numbers letters by the alphabet and scan codes follow the keyboard's rows, so the
        // rows are spelled out. Position gives the code: an entry added in the middle would shift
        // all those after it.
        const SDL_Scancode row1[] = {
            SDL_SCANCODE_Q,      SDL_SCANCODE_W,           SDL_SCANCODE_E,
            SDL_SCANCODE_R,      SDL_SCANCODE_T,           SDL_SCANCODE_Y,
            SDL_SCANCODE_U,      SDL_SCANCODE_I,           SDL_SCANCODE_O,
            SDL_SCANCODE_P,      SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET,
            SDL_SCANCODE_RETURN, SDL_SCANCODE_LCTRL};
        // Codes 16 to 29: Q is 16, Return 28, left Ctrl 29.
        for (int i = 0; i < 14; ++i) set(16 + i, row1[i]);
        const SDL_Scancode row2[] = {
            SDL_SCANCODE_A,         SDL_SCANCODE_S,          SDL_SCANCODE_D,
            SDL_SCANCODE_F,         SDL_SCANCODE_G,          SDL_SCANCODE_H,
            SDL_SCANCODE_J,         SDL_SCANCODE_K,          SDL_SCANCODE_L,
            SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_GRAVE,
            SDL_SCANCODE_LSHIFT,    SDL_SCANCODE_BACKSLASH};
        // Codes 30 to 43. The backslash ends the row at 43, and Update reports it as 86 as well.
        for (int i = 0; i < 14; ++i) set(30 + i, row2[i]);
        const SDL_Scancode row3[] = {
            SDL_SCANCODE_Z,      SDL_SCANCODE_X,     SDL_SCANCODE_C,       SDL_SCANCODE_V,
            SDL_SCANCODE_B,      SDL_SCANCODE_N,     SDL_SCANCODE_M,       SDL_SCANCODE_COMMA,
            SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH, SDL_SCANCODE_RSHIFT,  SDL_SCANCODE_KP_MULTIPLY,
            SDL_SCANCODE_LALT,   SDL_SCANCODE_SPACE, SDL_SCANCODE_CAPSLOCK};
        // Codes 44 to 58, from Z to Caps Lock.
        for (int i = 0; i < 15; ++i) set(44 + i, row3[i]);
        // F1 to F10 are codes 59 to 68; F11 and F12 do not follow on but sit at 87 and 88.
        for (int i = 0; i < 10; ++i) set(59 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i));
        set(69, SDL_SCANCODE_NUMLOCKCLEAR);
        set(70, SDL_SCANCODE_SCROLLLOCK);
        set(71, SDL_SCANCODE_KP_7);
        set(72, SDL_SCANCODE_KP_8);
        set(73, SDL_SCANCODE_KP_9);
        set(74, SDL_SCANCODE_KP_MINUS);
        set(75, SDL_SCANCODE_KP_4);
        set(76, SDL_SCANCODE_KP_5);
        set(77, SDL_SCANCODE_KP_6);
        set(78, SDL_SCANCODE_KP_PLUS);
        set(79, SDL_SCANCODE_KP_1);
        set(80, SDL_SCANCODE_KP_2);
        set(81, SDL_SCANCODE_KP_3);
        set(82, SDL_SCANCODE_KP_0);
        set(83, SDL_SCANCODE_KP_PERIOD);
        set(86, SDL_SCANCODE_NONUSBACKSLASH);  // the extra key of 102-key keyboards
        set(87, SDL_SCANCODE_F11);
        set(88, SDL_SCANCODE_F12);
        set(156, SDL_SCANCODE_KP_ENTER);
        set(157, SDL_SCANCODE_RCTRL);
        set(181, SDL_SCANCODE_KP_DIVIDE);
        set(183, SDL_SCANCODE_PRINTSCREEN);
        set(184, SDL_SCANCODE_RALT);
        set(197, SDL_SCANCODE_PAUSE);
        set(199, SDL_SCANCODE_HOME);
        set(200, SDL_SCANCODE_UP);
        set(201, SDL_SCANCODE_PAGEUP);
        set(203, SDL_SCANCODE_LEFT);
        set(205, SDL_SCANCODE_RIGHT);
        set(207, SDL_SCANCODE_END);
        set(208, SDL_SCANCODE_DOWN);
        set(209, SDL_SCANCODE_PAGEDOWN);
        set(210, SDL_SCANCODE_INSERT);
        set(211, SDL_SCANCODE_DELETE);
        set(219, SDL_SCANCODE_LGUI);
        set(220, SDL_SCANCODE_RGUI);
        set(221, SDL_SCANCODE_APPLICATION);
    }
};

const ScanCodeTable& Table() {
    // Built on the first call and shared from then on; the language makes this initialisation
    // happen once even with several threads.
    static const ScanCodeTable table;
    return table;
}

}  // namespace

SDL_Scancode SdlScancodeFromScanCode(int scanCode) {
    if (scanCode < 0 || scanCode > 255) return SDL_SCANCODE_UNKNOWN;
    return Table().sdl[static_cast<std::size_t>(scanCode)];
}

void SdlKeyboard::Update() {
    // Cleared before the early returns, so that keys held when the window loses focus read as
    // released instead of staying down.
    down_.fill(false);
    // A window in the background reads no keys.
    if (window_ && SDL_GetKeyboardFocus() != window_) return;
    int count = sourceCount_;
    // A source_ that is set replaces the live keyboard and goes with sourceCount_; otherwise SDL
    // writes its own array's length into count.
    const Uint8* state = source_ ? source_ : SDL_GetKeyboardState(&count);
    if (!state) return;
    for (int code = 0; code < 256; ++code) {
        const SDL_Scancode s = Table().sdl[static_cast<std::size_t>(code)];
        // The state array may be shorter than SDL's range of codes, so a key beyond its end counts
        // as up.
        if (s != SDL_SCANCODE_UNKNOWN && s < count && state[s]) down_[std::size_t(code)] = true;
    }
    // The backslash's virtual key plays as the extra key of 102-key keyboards; on 101-key
    // keyboards the backslash is the key above Enter, and it must play as what it typed.
    if (SDL_SCANCODE_BACKSLASH < count && state[SDL_SCANCODE_BACKSLASH]) down_[86] = true;
}

bool SdlKeyboard::Key(int scanCode) const {
    // A code outside 0 to 255 reads as up, without touching the array.
    return scanCode >= 0 && scanCode < 256 && down_[static_cast<std::size_t>(scanCode)];
}

}  // namespace rz
