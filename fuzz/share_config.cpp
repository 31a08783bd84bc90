// wdata/config.ini as it may hold any bytes, read in a game directory with a few pictures and
// documents: every button the description keeps is drawn, hovered and clicked, and a link
// opens only a document, under a name without control characters.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/Documents.h"
#include "platform/fake/FakePlatform.h"
#include "screens/ShareScreen.h"
#include "shell/Form1.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The header of a PNG of that size: all the fake image list reads.
std::string PngHeader(int w, int h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xFF);
    return s;
}

// A game directory of its own, made once, that the description's names can find.
void EnterGameDirectory() {
    static const bool entered = [] {
        char pattern[] = "/tmp/rz_fuzz_share_XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        if (!dir || ::chdir(dir) != 0) std::abort();
        static const std::string made = dir;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        std::filesystem::create_directories("wdata");
        Write("wdata/bg.png", PngHeader(800, 600));
        Write("wdata/n.png", PngHeader(200, 60));
        Write("wdata/h.png", PngHeader(200, 60));
        Write("wdata/bad.png", "not a picture");
        Write("wdata/readme.txt", "hello");
        Write("wdata/site.url", "URL=https://example.org/\r\n");
        Write("wdata/setup.exe", "MZ");
        Write("wdata/run.sh", "#!/bin/sh\n");
        return true;
    }();
    (void)entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnterGameDirectory();
    Write(rz::kShareConfigFile, std::string(reinterpret_cast<const char*>(data), size));
    rz::FakePlatform fake;
    fake.fonts.Add("sharetext", 10, 20);
    rz::TForm1 form(fake.platform);
    rz::TShareScreen screen(form);
    screen.LoadConfig();
    if (screen.Valid != screen.Error.empty()) __builtin_trap();
    if (!screen.Valid && screen.Error.rfind("wdata/config.ini: ", 0) != 0) __builtin_trap();
    // A close is never held off for more than a minute.
    if (screen.Countdown < 0 || screen.Countdown > 600) __builtin_trap();
    if (!screen.Valid) return 0;

    form.ShareClickDelay = 0;
    for (const auto& button : screen.Buttons) {
        const rz::TShareBox& box = button->NormalBox;
        screen.MouseUp(box.X, box.Y);
        fake.window.mouseX = box.X;
        fake.window.mouseY = box.Y;
        screen.UpdateHover();
        screen.Draw();
        screen.DrawCountdown();
    }
    for (const std::string& opened : fake.shell.opened)
        if (!rz::IsDocumentName(opened)) __builtin_trap();
    return 0;
}
