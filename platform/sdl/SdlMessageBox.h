#pragma once
// Error messages: always on stderr, and in a box when there is a screen to show it on.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Shell.h"

namespace rz {

class SdlMessageBox : public IMessageBox {
  public:
    // boxProgram: the game's own program, which shows the box in a process of its own when
    // started with kBoxArgument, so that a quit signal can end the wait (and the box) as it
    // ends the main loop. Empty: the box is shown in this process, where a signal ends the
    // program at once.
    explicit SdlMessageBox(SDL_Window* owner = nullptr, std::string boxProgram = {})
        : owner_(owner), boxProgram_(std::move(boxProgram)) {}
    void ShowError(const std::string& caption, const std::string& text) override;
    void ShowInfo(const std::string& caption, const std::string& text) override;
    // No box in a headless run (RZ_HEADLESS set, or no real video driver): it would wait
    // for a click that never comes.
    static bool CanShowBox();

    static constexpr const char* kBoxArgument = "--message-box";
    // The box program's side: argv is the program, kBoxArgument, SDL's box flags, the caption
    // and the text (UTF-8). Shows the box and returns the exit code once it is dismissed.
    static int RunBoxProgram(int argc, char** argv);

  private:
    void Show(std::uint32_t flags, const std::string& caption, const std::string& text);
    // False when the box program could not be started.
    bool ShowApart(std::uint32_t flags, const std::string& caption, const std::string& text);
    SDL_Window* owner_;
    std::string boxProgram_;
};

}  // namespace rz
