// Released-key flags, virtual-key to scan-code mapping, the key pools and the exit screen's
// mouse clicks.

#include "shell/Form1.h"
#include "shell/KeyCodes.h"

namespace rz {

namespace {

struct ScanCodeTable {
    std::uint8_t code[256] = {};
    constexpr void Set(int first, std::initializer_list<int> scans) {
        for (int s : scans) code[first++] = static_cast<std::uint8_t>(s);
    }
};

constexpr ScanCodeTable MakeScanCodes() {
    ScanCodeTable t;
    t.Set(8, {14, 15});            // Backspace, Tab
    t.Set(13, {28});               // Enter
    t.Set(16, {42, 29, 56, 197});  // Shift, Ctrl, Alt (the left-hand keys), Pause
    t.Set(27, {1});                // Esc
    t.Set(32, {57, 201, 209, 207, 199, 203, 200, 205, 208});          // Space .. Down
    t.Set(45, {210, 211});                                            // Insert, Delete
    t.Set(48, {11, 2, 3, 4, 5, 6, 7, 8, 9, 10});                      // 0 .. 9
    t.Set(65, {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50});  // A .. M
    t.Set(78, {49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44});  // N .. Z
    t.Set(91, {219, 220});                                            // Windows keys
    t.Set(96, {82, 79, 80, 81, 75, 76, 77, 71, 72, 73});              // numeric pad 0 .. 9
    t.Set(106, {55, 78});                                             // pad * +
    t.Set(109, {74, 83});                                             // pad - .
    t.Set(112, {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88});     // F1 .. F12
    t.Set(144, {69, 70});                                             // Num Lock, Scroll Lock
    t.Set(186, {39, 13, 51, 12, 52, 53, 41});                         // ; = , - . / `
    // The backslash gives the extra key of 102-key keyboards.
    t.Set(219, {26, 86, 27, 40});  // [ \ ] '
    return t;
}

constexpr ScanCodeTable kScanCodes = MakeScanCodes();

bool IsSpecialKey(int code) {
    return code == 9 || code == 16 || code == 17 || (code >= 32 && code <= 40) || code == 45 ||
           code == 46;
}

}  // namespace

void TForm1::FormKeyUp(int key) {
    if (key < 0 || key > 255) return;
    KeyReleased[static_cast<std::size_t>(key)] = true;
}

void TForm1::ClearReleasedKeys() {
    KeyReleased.fill(false);
}

std::uint8_t TForm1::VirtualKeyToScanCode(int code) {
    if (code < 0 || code > 255) return 0;
    return kScanCodes.code[code];
}

void TForm1::FormMouseUp(int /*button*/, int x, int y) {
    if (G.GameState != gsShareScreen) return;
    if (Render.ShareScreenMouseUp) Render.ShareScreenMouseUp(x, y);
}

std::bitset<256> TForm1::DefaultCharKeyPool() {
    std::bitset<256> pool;
    pool.set('\'');
    for (int c = 42; c <= 57; ++c) pool.set(static_cast<std::size_t>(c));  // * + , - . / 0..9
    pool.set(';');
    pool.set('=');
    for (int c = 65; c <= 93; ++c) pool.set(static_cast<std::size_t>(c));  // A..Z [ \ ]
    pool.set('`');
    // P pauses the game, so a binding to it could not be played.
    pool.reset('P');
    return pool;
}

std::bitset<256> TForm1::DefaultSpecialKeyPool() {
    std::bitset<256> pool;
    for (int code = 0; code < 256; ++code)
        if (IsSpecialKey(code)) pool.set(static_cast<std::size_t>(code));
    return pool;
}

void TForm1::TakeBoundKeysFromPools() {
    const std::bitset<256> defaultChars = DefaultCharKeyPool();
    for (std::int32_t i = 0; i < G.KeyCount && i < static_cast<std::int32_t>(G.Keys.size()); ++i) {
        const std::int32_t code = G.Keys[static_cast<std::size_t>(i)];
        if (code < 0 || code > 255) continue;
        if (IsSpecialKey(code)) {
            SpecialKeyPool.reset(static_cast<std::size_t>(code));
            continue;
        }
        const int c = KeyCodeChar(code);
        if (c != 0 && defaultChars.test(static_cast<std::size_t>(c)))
            CharKeyPool.reset(static_cast<std::size_t>(c));
    }
}

}  // namespace rz
