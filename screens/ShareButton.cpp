#include "screens/ShareButton.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

#include "platform/Text.h"
#include "shell/Form1.h"

namespace rz {

TButton::TButton(const TShareBox& hoverBox, const TShareBox& normalBox,
                 const TShareBox& inactiveBox, std::string hoverPicture, std::string normalPicture,
                 std::string inactivePicture, std::string action)
    : HoverBox(hoverBox),
      NormalBox(normalBox),
      InactiveBox(inactiveBox),
      Action(std::move(action)),
      HoverPicture(std::move(hoverPicture)),
      NormalPicture(std::move(normalPicture)),
      InactivePicture(std::move(inactivePicture)) {
    Enabled = !IsExit();
}

void TButton::UpdateHover(int mouseX, int mouseY) {
    const std::int64_t x = mouseX, y = mouseY;
    const TShareBox& b = NormalBox;
    Hover = b.X <= x && x <= std::int64_t{b.X} + b.Width && b.Y <= y &&
            y <= std::int64_t{b.Y} + b.Height;
}

void TButton::Draw(TForm1& form) const {
    if (!Visible) return;
    int image = InactiveImage;
    const TShareBox* box = &InactiveBox;
    if (Enabled && Hover) {
        image = HoverImage;
        box = &HoverBox;
    } else if (Enabled) {
        image = NormalImage;
        box = &NormalBox;
    }
    form.MyCanvas.Draw(form.Images.At(image), 0, static_cast<float>(box->X),
                       static_cast<float>(box->Y), fxBlend);
}

void TButton::Click(TForm1& form) const {
    if (form.ShareClickDelay > 0) return;
    if (IsExit()) {
        // Granted only once the countdown has run out.
        form.P.window->Close();
        return;
    }
    const std::string path = ShareFilePath(Action);
    if (IsProgramFile(path)) {
        std::cerr << "wdata/config.ini: the link \"" << Utf8FromCp1251(Action)
                  << "\" is a program and is not started\n";
        return;
    }
    form.OpenFileLink(path);
}

std::string ShareFilePath(const std::string& name) {
    std::string path = Utf8FromCp1251(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool IsProgramFile(const std::string& path) {
    namespace fs = std::filesystem;
    static constexpr std::array<const char*, 14> kPrograms = {
        ".EXE", ".COM", ".BAT", ".CMD",     ".MSI", ".SCR",      ".PIF",
        ".LNK", ".VBS", ".JS",  ".DESKTOP", ".SH",  ".APPIMAGE", ".JAR"};
    const std::string ext = UpperAscii(fs::path(path).extension().string());
    for (const char* p : kPrograms)
        if (ext == p) return true;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return false;
    const fs::perms perms = status.permissions();
    constexpr fs::perms kExec =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (perms & kExec) != fs::perms::none;
}

}  // namespace rz
