// wdata/config.ini as it may hold any bytes, read in a game directory with a few pictures and
// documents: every button the description keeps is drawn, hovered and clicked, and a link
// opens only a document, under a name without control characters.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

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
const char* GameDirectory() {
    static char made[] = "/tmp/rz_fuzz_share_XXXXXX";
    static const bool ready = [] {
        if (!::mkdtemp(made)) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        const std::string game = made;
        std::filesystem::create_directories(game + "/wdata");
        Write(game + "/wdata/bg.png", PngHeader(800, 600));
        Write(game + "/wdata/n.png", PngHeader(200, 60));
        Write(game + "/wdata/h.png", PngHeader(200, 60));
        Write(game + "/wdata/bad.png", "not a picture");
        Write(game + "/wdata/readme.txt", "hello");
        Write(game + "/wdata/site.url", "URL=https://example.org/\r\n");
        Write(game + "/wdata/setup.exe", "MZ");
        Write(game + "/wdata/run.sh", "#!/bin/sh\n");
        return true;
    }();
    (void)ready;
    return made;
}

// The screen reads its names from the working directory, as the game does from its own; the
// fuzzer's names (its corpus, the inputs it keeps) are from where it was started. So an input
// runs in the game directory, and the starting one is back before the fuzzer reads or writes.
class InTheGameDirectory {
  public:
    InTheGameDirectory() {
        static const int game = ::open(GameDirectory(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (start_ < 0 || game < 0 || ::fchdir(game) != 0) std::abort();
    }
    ~InTheGameDirectory() {
        if (::fchdir(start_) != 0) std::abort();
        ::close(start_);
    }
    InTheGameDirectory(const InTheGameDirectory&) = delete;
    InTheGameDirectory& operator=(const InTheGameDirectory&) = delete;

  private:
    int start_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
};

}  // namespace

// A crash is written down while its input runs, so from the game directory, which goes when the
// fuzzer ends: crash files go where the fuzzer was started instead, or where its flags say
// from there.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::filesystem::path start = std::filesystem::current_path();
    bool placed = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (i == 0 || arg.rfind(flag, 0) != 0) continue;
            placed = true;
            const std::string path = arg.substr(flag.size());
            if (path.rfind('/', 0) != 0) arg = flag + (start / path).string();
        }
        args.push_back(arg);
    }
    if (!placed) args.insert(args.begin() + 1, "-artifact_prefix=" + start.string() + "/");
    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InTheGameDirectory here;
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
