#pragma once
// The exit screen shown before the program quits: a background picture, link buttons, the
// exit button and a countdown, all described by the optional file wdata/config.ini.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "screens/ShareButton.h"

namespace rz {

class TForm1;

inline constexpr const char* kShareConfigFile = "wdata/config.ini";

class TShareScreen {
  public:
    explicit TShareScreen(TForm1& form);

    // Cleared by anything wrong in the description; the screen is then never shown.
    bool Valid = true;
    std::int32_t ButtonCount = 0;
    std::vector<std::unique_ptr<TButton>> Buttons;  // link buttons first, the exit button last
    std::string BackgroundFile;
    std::int32_t Countdown = 0;  // tenths of a second left
    bool FixedFontSize = false;
    std::int32_t FontSize = 0;
    int Background = -1;  // the background picture in the form's image list
    std::int32_t CounterX = 0, CounterY = 0;
    Color CounterColour = 0;
    // What was wrong with the description, naming the file; empty while it is valid.
    std::string Error;

    // Reads the description once, loads its pictures and sizes the font "sharetext". Never
    // throws: a missing or damaged file leaves the screen invalid with Error set.
    void LoadConfig(const std::string& path = kShareConfigFile);
    void AddButton(const TShareBox& hoverBox, const TShareBox& normalBox,
                   const TShareBox& inactiveBox, const std::string& hoverPicture,
                   const std::string& normalPicture, const std::string& inactivePicture,
                   const std::string& action);
    // The two line readers of the description; false (the screen invalid) on a bad line.
    bool ReadInts(std::int32_t* values, int n);
    bool ReadText(std::string& text);

    // Per frame: hover from the mouse pointer, then the picture, buttons and countdown.
    void UpdateHover();
    void Draw();
    void DrawCountdown();
    // A mouse release at the point: the first button under it gets the click.
    void MouseUp(int x, int y);

  private:
    void Fail(const std::string& what);
    bool ReadBox(TShareBox& box);
    // Reads the text of a file name that must exist; "what" names it in a message.
    bool ReadFileName(std::string& name, const char* what);
    // The picture in the form's image list; one that does not load is told on stderr and
    // left out (index stays -1).
    void LoadPicture(const std::string& name, int& index);
    void ReadDescription();
    void SizeFont();

    TForm1& form_;
    std::string path_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;           // lines read so far
    std::set<std::string> refused_;  // pictures that did not load
};

}  // namespace rz
