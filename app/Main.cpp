// Program entry of the SDL build: finds the game directory, makes every platform component,
// hands them to the main form and runs the main loop until the game is closed.

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/Install.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "platform/sdl/ClockRandom.h"
#include "platform/sdl/CurlHttp.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlFontList.h"
#include "platform/sdl/SdlImageList.h"
#include "platform/sdl/SdlKeyboard.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlMouse.h"
#include "platform/sdl/SdlShell.h"
#include "platform/sdl/SdlWindow.h"
#include "shell/Form1.h"

namespace {

namespace fs = std::filesystem;

// The directory "game" beside the program when it holds the data (a build tree), else the
// program's own directory (an installed copy).
fs::path GameDirectory() {
    fs::path exeDir;
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    } else {
        std::error_code ec;
        exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
        if (ec) exeDir = fs::current_path();
    }
    std::error_code ec;
    if (fs::is_directory(exeDir / "game" / "Data", ec)) return exeDir / "game";
    return exeDir;
}

// Without a display, or without a window on it, the device cannot start: the start-up says
// so with the reason, and the program ends.
int Run(const std::string& noDisplay) {
    rz::SdlWindow window;
    std::string noWindow = noDisplay;
    if (noWindow.empty() && !window.Create()) noWindow = window.Error();
    rz::SdlDevice device(window.Handle(), noWindow);
    rz::SdlImageList images(device.Canvas());
    rz::SdlFontList fonts(device.Canvas());
    rz::SdlKeyboard keyboard(window.Handle());
    rz::SdlMouse mouse(window.Handle());
    rz::SdlAudio audio;
    rz::SdlClock clock;
    rz::ClockRandom random;
    rz::SdlShell shell(fs::current_path().string());
    // Boxes wait in a process of their own, this same program started anew.
    rz::SdlMessageBox messageBox(window.Handle(), "/proc/self/exe");
    rz::CurlHttp http;
    rz::Timer frameTimer, windowTimer;

    rz::Platform platform;
    platform.window = &window;
    platform.device = &device;
    platform.canvas = &device.Canvas();
    platform.images = &images;
    platform.fonts = &fonts;
    platform.keyboard = &keyboard;
    platform.mouse = &mouse;
    platform.audio = &audio;
    platform.clock = &clock;
    platform.random = &random;
    platform.shell = &shell;
    platform.messageBox = &messageBox;
    platform.http = &http;
    platform.frameTimer = &frameTimer;
    platform.windowTimer = &windowTimer;

    rz::TForm1 form(platform);
    rz::InstallGame(form);
    if (!form.FormCreate()) return 1;

    rz::SdlApp app(
        window, &mouse, frameTimer, windowTimer,
        rz::SdlApp::Callbacks{[&form] { form.FormClose(); }, [&form] { form.SystemQuit(); }});
    app.Run();
    form.FormDestroy();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == rz::SdlMessageBox::kBoxArgument)
        return rz::SdlMessageBox::RunBoxProgram(argc, argv);
    const fs::path gameDir = GameDirectory();
    if (chdir(gameDir.c_str()) != 0) {
        std::fprintf(stderr, "Рубежан: cannot enter the game directory %s\n", gameDir.c_str());
        return 1;
    }
    // The close button goes through the game's own close routing; SDL_QUIT is left for the
    // end of the session. SIGINT and SIGTERM are the game's own, so that they end it at any
    // moment, also while a message box waits.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    rz::InstallQuitSignals();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "Рубежан: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::string noDisplay;
    rz::SdlWindow::StartVideo(noDisplay);
    const int code = Run(noDisplay);
    SDL_Quit();
    return code;
}
