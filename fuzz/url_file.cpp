// A .url file of the game directory as it may hold any bytes: the shell opens only the http or
// https link it names, as one argument of its own, and never a file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/sdl/SdlShell.h"

namespace {

bool IsWebLink(const std::string& url) {
    const std::string head = url.substr(0, 8);
    const auto starts = [&head](const char* lower) {
        std::size_t i = 0;
        for (; lower[i]; ++i)
            if (i >= head.size() || (head[i] | 0x20) != lower[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    return true;
}

// Made once and removed when the fuzzer ends; a plain array, so that it outlives every
// destructor run at exit.
const char* GameDirectory() {
    static char dir[] = "/tmp/rz_fuzz_url_XXXXXX";
    static const bool made = [] {
        if (!::mkdtemp(dir)) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)made;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string url = rz::SdlShell::UrlOfShortcut(text);
    if (rz::SdlShell::IsWebUrl(url) && !IsWebLink(url)) __builtin_trap();

    const std::string dir = GameDirectory();
    std::ofstream(dir + "/play.url", std::ios::binary | std::ios::trunc) << text;
    std::vector<std::vector<std::string>> started;
    rz::SdlShell shell(dir, [&started](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    const bool opened = shell.Open("play.url");
    if (opened != (started.size() == 1)) __builtin_trap();
    for (const auto& argv : started)
        if (argv.size() != 2 || argv[0] != "xdg-open" || argv[1] != url || !IsWebLink(argv[1]))
            __builtin_trap();
    return 0;
}
