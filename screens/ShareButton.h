#pragma once
// A button of the exit screen: a picture link that opens a file of the game directory, or the
// exit button, inactive while the countdown runs. Not a control of the GUI layout.

#include <cstdint>
#include <string>

namespace rz {

class TForm1;

// A box of the exit screen's description, in window pixels.
struct TShareBox {
    std::int32_t X = 0, Y = 0, Height = 0, Width = 0;
};

// What a click on the exit button does: asks the form to close.
inline constexpr const char* kShareExitAction = "exit";

class TButton {
  public:
    TButton(const TShareBox& hoverBox, const TShareBox& normalBox, const TShareBox& inactiveBox,
            std::string hoverPicture, std::string normalPicture, std::string inactivePicture,
            std::string action);

    bool Hover = false;
    bool Enabled = true;
    bool Visible = true;
    TShareBox HoverBox, NormalBox, InactiveBox;
    std::string Action;  // a file of the game directory, or "exit"
    std::string HoverPicture, NormalPicture, InactivePicture;
    // The three pictures in the form's image list, once loaded; -1 draws nothing.
    int HoverImage = -1, NormalImage = -1, InactiveImage = -1;

    bool IsExit() const { return Action == kShareExitAction; }
    // Hover := the point lies in the normal box, its right and bottom edges included.
    void UpdateHover(int mouseX, int mouseY);
    void Draw(TForm1& form) const;
    // Nothing during the screen's click delay; the exit button asks the form to close, a link
    // opens its file.
    void Click(TForm1& form) const;
};

// A file name of the description as the file system spells it: forward slashes, UTF-8.
std::string ShareFilePath(const std::string& name);
// Why a link must not open the file, as the end of a message; empty when it may. A link opens
// only pictures, texts, web pages, PDF and web links of the game directory, judged by the name
// and by the file the name leads to: never a name with "..", nor a file outside the game
// directory or a link that leads out of it, nor a program (anything with an execute
// permission, or a program or shortcut of Windows or of the desktop).
std::string LinkRefusal(const std::string& path);

}  // namespace rz
