/*
 * Draws a button of the exit screen, tracks the mouse over it and carries out its click.
 * UpdateHover records whether the mouse is on the button, and Draw combines that with Enabled to
 * pick one of three pictures and boxes. Click either closes the window or takes the link's Action
 * through ShareFilePath and LinkRefusal; only a path with an empty refusal reaches OpenFileLink.
 * Refusals and failed openings are written to stderr.
 */
#include "screens/ShareButton.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Documents.h"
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
    // The exit button starts disabled and links start enabled; the test reads the member Action,
    // as the parameter has been moved from.
    Enabled = !IsExit();
}

void TButton::UpdateHover(int mouseX, int mouseY) {
    // Widened to 64 bits so that X + Width cannot overflow. With X = 10 and Width = 100, x from 10
    // to 110 counts as inside.
    const std::int64_t x = mouseX, y = mouseY;
    const TShareBox& b = NormalBox;
    // Tested against the normal box even while the hover picture shows, so a hover box of another
    // size does not shift the clickable area.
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

// Only the click delay is tested here; Hover, Enabled and Visible are left to the caller.
void TButton::Click(TForm1& form) const {
    if (form.ShareClickDelay > 0) return;
    if (IsExit()) {
        // Granted only once the countdown has run out.
        form.P.window->Close();
        return;
    }
    const std::string path = ShareFilePath(Action);
    if (const std::string refusal = LinkRefusal(path); !refusal.empty()) {
        std::cerr << "wdata/config.ini: the link \"" << ShownText(Action) << "\" " << refusal
                  << '\n';
        return;
    }
    // Good at load, it may have gone or changed since, or the desktop may have nothing to
    // open it with.
    std::string why;
    if (!form.OpenFileLink(path, &why))
        std::cerr << "wdata/config.ini: the link \"" << ShownText(Action)
                  << "\" is not opened: " << why << '\n';
}

std::string ShareFilePath(const std::string& name) {
    std::string path = Utf8FromCp1251(name);
    // Works on the UTF-8 bytes: no byte of a multi-byte character can equal a backslash.
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

namespace {

bool IsProgramName(const std::string& path) {
    static constexpr std::array<const char*, 14> kPrograms = {
        ".EXE", ".COM", ".BAT", ".CMD",     ".MSI", ".SCR",      ".PIF",
        ".LNK", ".VBS", ".JS",  ".DESKTOP", ".SH",  ".APPIMAGE", ".JAR"};
    // Only the last extension counts, in any case: "a.txt.Exe" gives ".EXE".
    const std::string ext = UpperAscii(std::filesystem::path(path).extension().string());
    for (const char* p : kPrograms)
        if (ext == p) return true;
    return false;
}

// The file lies in the directory or below it.
bool Inside(const std::filesystem::path& dir, const std::filesystem::path& file) {
    const std::filesystem::path rel = file.lexically_relative(dir);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::string LinkRefusal(const std::string& path) {
    namespace fs = std::filesystem;
    // Only what the game brought along: a link stays inside the game directory.
    for (const fs::path& part : fs::path(path))
        if (part == "..") return "holds a \"..\" and is not opened";
    std::error_code ec;
    const fs::path game = fs::weakly_canonical(fs::current_path(ec), ec);
    if (!Inside(game, fs::absolute(path, ec).lexically_normal()))
        return "is outside the game directory and is not opened";
    // The name as written and the file the system opens in the end, after symbolic links.
    std::vector<std::string> names = {path};
    // canonical fails for a missing file, which is then judged by its written name alone.
    if (const fs::path real = fs::canonical(path, ec); !ec) {
        if (!Inside(game, real)) return "leads outside the game directory and is not opened";
        names.push_back(real.string());
    }
    for (const std::string& name : names)
        if (IsProgramName(name)) return "is a program and is not started";
    const fs::file_status status = fs::status(path, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status))
        return "is not a file and is not opened";
    constexpr fs::perms kExec =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // One execute bit is enough: mode 0744 is refused, 0644 goes on.
    if (!ec && fs::exists(status) && (status.permissions() & kExec) != fs::perms::none)
        return "is a program and is not started";
    // Both names must pass, so a .txt link leading to a file of another kind is refused.
    for (const std::string& name : names)
        if (!IsDocumentName(name))
            return "is not a picture, text, web page, PDF or web link and is not opened";
    return {};
}

}  // namespace rz
