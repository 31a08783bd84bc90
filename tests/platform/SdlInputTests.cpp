// Keys and mouse of the SDL platform: scan codes, virtual-key codes, the play-time mouse.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlKeyboard.h"
#include "platform/sdl/SdlMouse.h"
#include "platform/sdl/VirtualKeys.h"
#include "shell/Form1.h"

namespace rz {
namespace {

// The game's key bindings are virtual-key codes, tested in play by scan code; this is the
// pairing the game uses. Every physical key must come back from SDL as the same pair.
struct KeyPair {
    int virtualKey;
    int scanCode;
};
std::vector<KeyPair> GameKeyPairs() {
    std::vector<KeyPair> pairs = {
        {8, 14},   {9, 15},   {13, 28},  {16, 42},  {17, 29},  {18, 56},  {19, 197}, {27, 1},
        {32, 57},  {33, 201}, {34, 209}, {35, 207}, {36, 199}, {37, 203}, {38, 200}, {39, 205},
        {40, 208}, {45, 210}, {46, 211}, {91, 219}, {92, 220}, {106, 55}, {107, 78}, {109, 74},
        {110, 83}, {122, 87}, {123, 88}, {144, 69}, {145, 70}, {186, 39}, {187, 13}, {188, 51},
        {189, 12}, {190, 52}, {191, 53}, {192, 41}, {219, 26}, {220, 86}, {221, 27}, {222, 40},
    };
    const int digits[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 10; ++i) pairs.push_back({48 + i, digits[i]});
    const int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (int i = 0; i < 26; ++i) pairs.push_back({65 + i, letters[i]});
    const int pad[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
    for (int i = 0; i < 10; ++i) pairs.push_back({96 + i, pad[i]});
    for (int i = 0; i < 10; ++i) pairs.push_back({112 + i, 59 + i});
    return pairs;
}

class SdlKeys : public ::testing::Test {
  protected:
    // The dummy video driver brings SDL's default (US) key map, no display needed.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(SdlKeys, EveryBindableKeyGivesItsVirtualKeyAndItsScanCode) {
    const auto pairs = GameKeyPairs();
    ASSERT_EQ(pairs.size(), 96u);
    for (const KeyPair& p : pairs) {
        SCOPED_TRACE("virtual key " + std::to_string(p.virtualKey));
        const SDL_Scancode physical = SdlScancodeFromScanCode(p.scanCode);
        ASSERT_NE(physical, SDL_SCANCODE_UNKNOWN) << "scan code " << p.scanCode;
        SDL_Keysym key{};
        key.scancode = physical;
        key.sym = SDL_GetKeyFromScancode(physical);
        EXPECT_EQ(VirtualKeyFromSdl(key), p.virtualKey);
        // The same key on a layout without Latin letters (no usable character).
        key.sym = SDLK_UNKNOWN;
        EXPECT_EQ(VirtualKeyFromSdl(key), p.virtualKey);
    }
}

TEST_F(SdlKeys, KeysOfTheWindowEventsThatTheMenusRead) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        int virtualKey;
    } cases[] = {
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        {SDL_SCANCODE_PAUSE, SDLK_PAUSE, 19},
        {SDL_SCANCODE_P, SDLK_p, 80},
        {SDL_SCANCODE_F1, SDLK_F1, 112},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 16},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 17},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 192},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 111},
        // A French layout's "A" key sits where Q is: Windows names it by its letter.
        {SDL_SCANCODE_Q, SDLK_a, 65},
        {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        SDL_Keysym key{};
        key.scancode = c.scancode;
        key.sym = c.sym;
        EXPECT_EQ(VirtualKeyFromSdl(key), c.virtualKey) << SDL_GetScancodeName(c.scancode);
    }
}

// A character bound on the key page plays as the key that typed it: on the default key map,
// the key typing it unshifted gives the binding's virtual-key code, and holding that key is
// seen in play under the binding's scan code.
TEST_F(SdlKeys, EveryCharacterKeyIsHeldInPlayAsTheKeyThatTypesIt) {
    const struct {
        char typed;
        SDL_Keycode sym;  // the key that types it without Shift
        int virtualKey;
    } cases[] = {
        {'\'', SDLK_QUOTE, 222},      {'*', SDLK_KP_MULTIPLY, 106}, {'+', SDLK_KP_PLUS, 107},
        {',', SDLK_COMMA, 188},       {'-', SDLK_MINUS, 189},       {'.', SDLK_PERIOD, 190},
        {'/', SDLK_SLASH, 191},       {';', SDLK_SEMICOLON, 186},   {'=', SDLK_EQUALS, 187},
        {'[', SDLK_LEFTBRACKET, 219}, {'\\', SDLK_BACKSLASH, 220},  {']', SDLK_RIGHTBRACKET, 221},
        {'`', SDLK_BACKQUOTE, 192},   {'0', SDLK_0, '0'},           {'9', SDLK_9, '9'},
        {'A', SDLK_a, 'A'},           {'Z', SDLK_z, 'Z'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("the character ") + c.typed);
        SDL_Keysym key{};
        key.sym = c.sym;
        key.scancode = SDL_GetScancodeFromKey(c.sym);
        ASSERT_NE(key.scancode, SDL_SCANCODE_UNKNOWN);
        EXPECT_EQ(VirtualKeyFromSdl(key), c.virtualKey);
        std::vector<Uint8> state(SDL_NUM_SCANCODES, 0);
        state[key.scancode] = 1;
        SdlKeyboard keyboard;
        keyboard.SetStateSource(state.data(), SDL_NUM_SCANCODES);
        keyboard.Update();
        EXPECT_TRUE(keyboard.Key(TForm1::VirtualKeyToScanCode(c.virtualKey)));
    }
}

TEST(SdlKeyboard, ReportsHeldKeysByScanCodeAfterUpdate) {
    std::vector<Uint8> state(SDL_NUM_SCANCODES, 0);
    SdlKeyboard keyboard;
    keyboard.SetStateSource(state.data(), SDL_NUM_SCANCODES);
    state[SDL_SCANCODE_SPACE] = 1;
    state[SDL_SCANCODE_PAGEUP] = 1;
    state[SDL_SCANCODE_NONUSBACKSLASH] = 1;
    EXPECT_FALSE(keyboard.Key(57));  // nothing before the tick's update
    keyboard.Update();
    EXPECT_TRUE(keyboard.Key(57));
    EXPECT_TRUE(keyboard.Key(201));
    EXPECT_TRUE(keyboard.Key(86));
    EXPECT_FALSE(keyboard.Key(43));  // the US backslash key is another key
    EXPECT_FALSE(keyboard.Key(205));
    EXPECT_FALSE(keyboard.Key(-1));
    EXPECT_FALSE(keyboard.Key(256));
    state[SDL_SCANCODE_SPACE] = 0;
    EXPECT_TRUE(keyboard.Key(57));  // held until the next update
    keyboard.Update();
    EXPECT_FALSE(keyboard.Key(57));
}

SDL_Event Motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    return e;
}

TEST(SdlMouse, SumsMotionAndKeepsTheLastButtonEvent) {
    SdlMouse mouse;
    mouse.HandleEvent(Motion(50, 50));  // not taken yet: nothing is buffered
    ASSERT_TRUE(mouse.Initialize());
    mouse.Update();
    EXPECT_EQ(mouse.DeltaX(), 0);

    mouse.HandleEvent(Motion(3, -1));
    mouse.HandleEvent(Motion(4, -2));
    mouse.HandleEvent(Button(SDL_BUTTON_LEFT, true));
    mouse.Update();
    EXPECT_EQ(mouse.DeltaX(), 7);
    EXPECT_EQ(mouse.DeltaY(), -3);
    EXPECT_TRUE(mouse.Pressed(0));

    // A held button keeps firing; motion is per update.
    mouse.Update();
    EXPECT_EQ(mouse.DeltaX(), 0);
    EXPECT_TRUE(mouse.Pressed(0));

    // Pressed and released between two updates: the last event was a release.
    mouse.HandleEvent(Button(SDL_BUTTON_RIGHT, true));
    mouse.HandleEvent(Button(SDL_BUTTON_LEFT, false));
    mouse.HandleEvent(Button(SDL_BUTTON_LEFT, true));
    mouse.HandleEvent(Button(SDL_BUTTON_LEFT, false));
    mouse.Update();
    EXPECT_FALSE(mouse.Pressed(0));
    EXPECT_TRUE(mouse.Pressed(1));
    EXPECT_FALSE(mouse.Pressed(8));
}

TEST(SdlMouse, ReleasedMouseForgetsAndTheNextUpdateTakesItAgain) {
    SdlMouse mouse;
    mouse.Initialize();
    mouse.HandleEvent(Button(SDL_BUTTON_LEFT, true));
    mouse.Update();
    mouse.Finalize();
    EXPECT_FALSE(mouse.Acquired());
    EXPECT_FALSE(mouse.Pressed(0));
    mouse.HandleEvent(Motion(5, 5));
    mouse.Update();  // takes the mouse again; the motion while released is lost
    EXPECT_TRUE(mouse.Acquired());
    EXPECT_EQ(mouse.DeltaX(), 0);

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    mouse.HandleEvent(Button(SDL_BUTTON_LEFT, true));
    mouse.HandleEvent(lost);
    EXPECT_FALSE(mouse.Acquired());
    mouse.Update();
    EXPECT_FALSE(mouse.Pressed(0));
}

}  // namespace
}  // namespace rz
