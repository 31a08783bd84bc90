/*
 * Checks how keys and mouse clicks reach the form and which keys remain free for binding. Key
 * events carry Windows virtual key codes; a lookup turns such codes into scan codes, and released
 * keys are kept as flags until they are cleared. Two pools hold the free keys, one indexed by
 * virtual key code and the other by character code, so the same number can mean a different key in
 * each. The start reads the saved bindings and takes those keys out of the pools.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/ConfigFile.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

TEST(Input, VirtualKeysMapToTheirScanCodes) {
    const std::map<int, int> table = {
        {8, 14},   {9, 15},   {13, 28},  {16, 42},  {17, 29},  {18, 56},  {19, 197}, {27, 1},
        {32, 57},  {33, 201}, {34, 209}, {35, 207}, {36, 199}, {37, 203}, {38, 200}, {39, 205},
        {40, 208}, {45, 210}, {46, 211}, {48, 11},  {49, 2},   {50, 3},   {51, 4},   {52, 5},
        {53, 6},   {54, 7},   {55, 8},   {56, 9},   {57, 10},  {65, 30},  {66, 48},  {67, 46},
        {68, 32},  {69, 18},  {70, 33},  {71, 34},  {72, 35},  {73, 23},  {74, 36},  {75, 37},
        {76, 38},  {77, 50},  {78, 49},  {79, 24},  {80, 25},  {81, 16},  {82, 19},  {83, 31},
        {84, 20},  {85, 22},  {86, 47},  {87, 17},  {88, 45},  {89, 21},  {90, 44},  {91, 219},
        {92, 220}, {96, 82},  {97, 79},  {98, 80},  {99, 81},  {100, 75}, {101, 76}, {102, 77},
        {103, 71}, {104, 72}, {105, 73}, {106, 55}, {107, 78}, {109, 74}, {110, 83}, {112, 59},
        {113, 60}, {114, 61}, {115, 62}, {116, 63}, {117, 64}, {118, 65}, {119, 66}, {120, 67},
        {121, 68}, {122, 87}, {123, 88}, {144, 69}, {145, 70}, {186, 39}, {187, 13}, {188, 51},
        {189, 12}, {190, 52}, {191, 53}, {192, 41}, {219, 26}, {220, 86}, {221, 27}, {222, 40}};
    // A std::map drops repeated keys, so the size shows that no code was listed twice.
    ASSERT_EQ(table.size(), 96u);
    // Runs past both ends of the table, so negative and large codes must give 0 as well.
    for (int code = -5; code < 300; ++code) {
        const auto it = table.find(code);
        EXPECT_EQ(TForm1::VirtualKeyToScanCode(code), it == table.end() ? 0 : it->second)
            << "virtual key " << code;
    }
    EXPECT_EQ(TForm1::VirtualKeyToScanCode(192), 41);  // backquote, bindable on the key page
    EXPECT_EQ(TForm1::VirtualKeyToScanCode(111), 0);   // numeric pad divide
}

TEST(Input, EveryFreeKeyCanBeBoundToAnAction) {
    const std::bitset<256> special = TForm1::DefaultSpecialKeyPool();
    EXPECT_EQ(special.count(), 14u);
    for (int code = 0; code < 256; ++code) {
        if (special.test(static_cast<std::size_t>(code))) {
            EXPECT_NE(TForm1::VirtualKeyToScanCode(code), 0) << code;
        }
    }

    const std::bitset<256> chars = TForm1::DefaultCharKeyPool();
    std::string expected = "'*+,-./0123456789;=ABCDEFGHIJKLMNOQRSTUVWXYZ[\\]`";
    std::string pool;
    // Codes are collected in ascending order, which is why the expected text runs from the
    // apostrophe to the backquote.
    for (int c = 0; c < 256; ++c)
        if (chars.test(static_cast<std::size_t>(c))) pool += static_cast<char>(c);
    EXPECT_EQ(pool, expected);  // P pauses the game and is never offered
}

class InputTest : public testing::FormTest {};

TEST_F(InputTest, AKeyReleasedTwiceBetweenTicksCountsOnce) {
    form->FormKeyUp(27);
    form->FormKeyUp(27);
    form->FormKeyUp(256);  // beyond the flags
    form->FormKeyUp(-1);
    EXPECT_TRUE(form->KeyReleased[27]);
    int flags = 0;
    for (bool f : form->KeyReleased) flags += f;
    EXPECT_EQ(flags, 1);
    form->ClearReleasedKeys();
    EXPECT_FALSE(form->KeyReleased[27]);
    fake.window.Events.OnKeyUp(80);  // the window's event reaches the form
    EXPECT_TRUE(form->KeyReleased[80]);
}

TEST_F(InputTest, MouseUpReachesOnlyTheExitScreen) {
    std::vector<std::pair<int, int>> clicks;
    form->Render.ShareScreenMouseUp = [&](int x, int y) { clicks.emplace_back(x, y); };
    for (int state = 0; state < kGameStateCount; ++state) {
        form->G.GameState = static_cast<TGameState>(state);
        // The state is passed as the x coordinate, so a recorded click tells which state let it
        // through.
        fake.window.Events.OnMouseUp(0, state, 7);
    }
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{gsShareScreen, 7}}));
}

TEST_F(InputTest, BoundKeysLeaveTheirPools) {
    std::array<std::string, 10> players;
    std::array<THighScoreEntry, 11> scores;
    TGameVars g;
    g.KeyCount = 6;
    // Right arrow, Space for left, the pad's 1, backquote's virtual key, Insert, F1.
    g.Keys = {39, 32, 97, 192, 45, 112};
    // Written before Create, because the start is what reads the bindings.
    testing::WriteFile("Config.cfg", WriteConfig({g, players, scores}));
    ASSERT_TRUE(Create());
    std::bitset<256> special = TForm1::DefaultSpecialKeyPool();
    special.reset(39).reset(32).reset(45);
    EXPECT_EQ(form->SpecialKeyPool, special);
    std::bitset<256> chars = TForm1::DefaultCharKeyPool();
    // Virtual key 192 becomes character 96, the backquote. Insert's code 45 is also the character
    // code of '-', which has to stay in the pool.
    chars.reset('`');
    EXPECT_EQ(form->CharKeyPool, chars);  // code 39 is the arrow, not the apostrophe
}

// A character key bound through the key page comes back at the next start in its own pool,
// so the same key cannot be bound to a second action.
TEST_F(InputTest, CharacterBindingsLeaveTheCharacterPoolAfterARestart) {
    std::array<std::string, 10> players;
    std::array<THighScoreEntry, 11> scores;
    TGameVars g;
    g.KeyCount = 6;
    // Minus, Left, apostrophe, Up, the pad's "*" and backslash.
    g.Keys = {189, 37, 222, 38, 106, 220};
    testing::WriteFile("Config.cfg", WriteConfig({g, players, scores}));
    ASSERT_TRUE(Create());
    std::bitset<256> special = TForm1::DefaultSpecialKeyPool();
    // The characters '-' and apostrophe have codes 45 and 39, which are also the virtual keys of
    // Insert and Right. Clearing those numbers here would take away two keys that no action uses.
    special.reset(37).reset(38);
    EXPECT_EQ(form->SpecialKeyPool, special) << "Right and Insert are free";
    std::bitset<256> chars = TForm1::DefaultCharKeyPool();
    // Each bound key is turned from its virtual key code into a character first: 189 into '-', 222
    // into the apostrophe, 106 into '*' and 220 into the backslash.
    chars.reset('-').reset('\'').reset('*').reset('\\');
    EXPECT_EQ(form->CharKeyPool, chars);
}

}  // namespace
}  // namespace rz
