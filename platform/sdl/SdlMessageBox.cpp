/*
 * Writes an error or a notice to stderr first and then, when a box can be shown, in an SDL box
 * over the owner window. The two public calls differ only in the SDL flag they hand to Show, which
 * converts the cp1251 strings to UTF-8 once for both outputs.
 */
#include "platform/sdl/SdlMessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Text.h"
#include "platform/sdl/QuitSignals.h"

namespace rz {

bool SdlMessageBox::CanShowBox() {
    const char* headless = std::getenv("RZ_HEADLESS");
    if (headless && *headless) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

void SdlMessageBox::Show(std::uint32_t flags, const std::string& caption, const std::string& text) {
    const std::string c = Utf8FromCp1251(caption), t = Utf8FromCp1251(text);
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    // Flushed before the box blocks, so the text is out even if a signal ends the program
    // meanwhile.
    std::fflush(stderr);
    if (!CanShowBox()) return;
    // The box waits for the player and the main loop cannot look: a signal ends the program.
    const bool deferred = SetQuitSignalsDeferred(false);
    SDL_ShowSimpleMessageBox(flags, c.c_str(), t.c_str(), owner_);
    // Puts back the earlier setting rather than a plain true, so a caller that had deferral off
    // keeps it off.
    SetQuitSignalsDeferred(deferred);
}

void SdlMessageBox::ShowError(const std::string& caption, const std::string& text) {
    Show(SDL_MESSAGEBOX_ERROR, caption, text);
}

void SdlMessageBox::ShowInfo(const std::string& caption, const std::string& text) {
    Show(SDL_MESSAGEBOX_INFORMATION, caption, text);
}

}  // namespace rz
