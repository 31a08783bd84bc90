/*
 * Finds the Windows virtual-key code of an SDL key in three tries, where the first nonzero answer
 * wins. Keys that are the same in every layout go by scancode, character keys by what the active
 * layout gives, and what is left by its physical place. Zero means no match in all three tables,
 * so it can't serve as a real code in them.
 */
#include "platform/sdl/VirtualKeys.h"

namespace rz {
namespace {

// Keys whose code does not depend on the keyboard layout.
int ByScancode(SDL_Scancode s) {
    // Both numberings run without a gap here, so F5 gives 112 + 4 = 116.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return 112 + (s - SDL_SCANCODE_F1);
    // Windows goes straight on from F12 (123) to F13 (124), but SDL has other keys in between,
    // hence a second range.
    if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F24) return 124 + (s - SDL_SCANCODE_F13);
    // SDL puts keypad 0 after 9, so it can't join this range and has its own case below. Keypad 5
    // gives 97 + 4 = 101, whatever the state of Num Lock.
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return 97 + (s - SDL_SCANCODE_KP_1);
    switch (s) {
        case SDL_SCANCODE_BACKSPACE:
            return 8;
        case SDL_SCANCODE_TAB:
            return 9;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return 13;
        // Left and right share one code for Shift, Ctrl and Alt, so the two sides can't be told
        // apart from the result; the GUI keys below do keep theirs.
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return 16;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return 17;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return 18;
        case SDL_SCANCODE_PAUSE:
            return 19;
        case SDL_SCANCODE_CAPSLOCK:
            return 20;
        case SDL_SCANCODE_ESCAPE:
            return 27;
        case SDL_SCANCODE_SPACE:
            return 32;
        case SDL_SCANCODE_PAGEUP:
            return 33;
        case SDL_SCANCODE_PAGEDOWN:
            return 34;
        case SDL_SCANCODE_END:
            return 35;
        case SDL_SCANCODE_HOME:
            return 36;
        case SDL_SCANCODE_LEFT:
            return 37;
        case SDL_SCANCODE_UP:
            return 38;
        case SDL_SCANCODE_RIGHT:
            return 39;
        case SDL_SCANCODE_DOWN:
            return 40;
        case SDL_SCANCODE_PRINTSCREEN:
            return 44;
        case SDL_SCANCODE_INSERT:
            return 45;
        case SDL_SCANCODE_DELETE:
            return 46;
        case SDL_SCANCODE_LGUI:
            return 91;
        case SDL_SCANCODE_RGUI:
            return 92;
        case SDL_SCANCODE_APPLICATION:
            return 93;
        case SDL_SCANCODE_KP_0:
            return 96;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 106;
        case SDL_SCANCODE_KP_PLUS:
            return 107;
        case SDL_SCANCODE_KP_MINUS:
            return 109;
        case SDL_SCANCODE_KP_PERIOD:
            return 110;
        case SDL_SCANCODE_KP_DIVIDE:
            return 111;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return 144;
        case SDL_SCANCODE_SCROLLLOCK:
            return 145;
        default:
            return 0;
    }
}

// Character keys, by the character they give (the layout's, as Windows names them).
int ByCharacter(SDL_Keycode k) {
    // SDL's letter keycodes are lower case while the Windows codes are the capitals: 'q' (113)
    // gives 'Q' (81).
    if (k >= 'a' && k <= 'z') return static_cast<int>(k - 'a' + 'A');
    if (k >= '0' && k <= '9') return static_cast<int>(k);
    switch (k) {
        // SDL's keycode leaves Shift out, so on a US layout this case also covers the key when it
        // types ':'.
        case ';':
            return 186;
        case '=':
            return 187;
        case ',':
            return 188;
        case '-':
            return 189;
        case '.':
            return 190;
        case '/':
            return 191;
        case '`':
            return 192;
        case '[':
            return 219;
        case '\\':
            return 220;
        case ']':
            return 221;
        case '\'':
            return 222;
        default:
            // A letter outside ASCII, such as a Cyrillic one, ends here and is left to ByPlace.
            return 0;
    }
}

// Character keys by their place, for layouts whose letters are not Latin.
int ByPlace(SDL_Scancode s) {
    // SDL orders these scancodes by the alphabet, not by keyboard rows. The Russian key at the
    // place of A has no Latin character and gets 'A' (65) here.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + (s - SDL_SCANCODE_A);
    // The 0 key comes after 9 in SDL but before '1' in ASCII, so it needs its own case.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
    switch (s) {
        case SDL_SCANCODE_0:
            return '0';
        case SDL_SCANCODE_SEMICOLON:
            return 186;
        case SDL_SCANCODE_EQUALS:
            return 187;
        case SDL_SCANCODE_COMMA:
            return 188;
        case SDL_SCANCODE_MINUS:
            return 189;
        case SDL_SCANCODE_PERIOD:
            return 190;
        case SDL_SCANCODE_SLASH:
            return 191;
        case SDL_SCANCODE_GRAVE:
            return 192;
        case SDL_SCANCODE_LEFTBRACKET:
            return 219;
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSBACKSLASH:
            return 220;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 221;
        case SDL_SCANCODE_APOSTROPHE:
            return 222;
        default:
            return 0;
    }
}

}  // namespace

int VirtualKeyFromSdl(const SDL_Keysym& key) {
    if (int code = ByScancode(key.scancode)) return code;
    // Must come before ByPlace: on a French layout the key at the place of Q gives 'a' and so 65,
    // where its place would give 81.
    if (int code = ByCharacter(key.sym)) return code;
    return ByPlace(key.scancode);
}

}  // namespace rz
