#pragma once
// The desktop shell's "open", and the message box.

#include <string>

namespace rz {

class IShell {
  public:
    virtual ~IShell() = default;
    // Opens a file of the game directory with the desktop (a .url file for its http(s) URL).
    // Returns false when nothing was opened, with why.
    virtual bool Open(const std::string& path, std::string& why) = 0;
    bool Open(const std::string& path) {
        std::string why;
        return Open(path, why);
    }
    // Opens an http(s) URL in the web browser.
    virtual bool OpenUrl(const std::string& url) = 0;
};

class IMessageBox {
  public:
    virtual ~IMessageBox() = default;
    // Shows an error message (CP1251 texts) and waits until it is dismissed.
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
    // Shows a notice (CP1251 texts) with one OK button and waits until it is dismissed.
    virtual void ShowInfo(const std::string& caption, const std::string& text) = 0;
};

}  // namespace rz
