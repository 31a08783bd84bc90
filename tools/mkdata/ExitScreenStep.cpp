// Step 900: the exit screen. Every data/exit/*.svg is rendered to wdata/<name>.png, and
// data/exit/config.ini, the screen's description, is copied to wdata/config.ini once it reads
// as the game reads it and every picture it names fits.
#include <algorithm>
#include <map>

#include "tools/mkdata/Build.h"
#include "tools/mkdata/ExitConfig.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/SvgSheet.h"

namespace rz::mkdata {
namespace {

// Pictures are loaded into textures of these sizes.
constexpr int kBackgroundWidth = 800, kBackgroundHeight = 600, kButtonTexture = 256;

// Fills `sizes` with the width and height of each picture written, keyed by its path relative to
// the game directory, so that RunExitScreen can check config.ini without opening the PNGs.
bool RenderPictures(const BuildContext& ctx, std::map<std::string, std::pair<int, int>>& sizes,
                    std::string& error) {
    std::vector<std::filesystem::path> svgs;
    for (const auto& e : std::filesystem::directory_iterator(ctx.dataDir / "exit"))
        if (e.is_regular_file() && e.path().extension() == ".svg") svgs.push_back(e.path());
    // Directory order is unspecified; sorting makes a run with several bad files stop at the same
    // one each time.
    std::sort(svgs.begin(), svgs.end());
    for (const auto& path : svgs) {
        std::string svg;
        if (!ReadWholeFile(path, svg, error)) return false;
        SheetInfo info;
        // Only the size matters here; a plain picture has no cells.
        std::string why;
        // The result is ignored on purpose, and the test of width and height below decides
        // instead.
        ReadSheetInfo(svg, info, why);
        if (info.width <= 0 || info.height <= 0) {
            error = ShowPath(path) + ": the root <svg> needs width and height in whole pixels";
            return false;
        }
        Rgba pixels;
        if (!RenderSvg(svg, info.width, info.height, pixels, error)) {
            error = ShowPath(path) + ": " + error;
            return false;
        }
        // This spelling is also the key that config.ini must match exactly: data/exit/back.svg
        // becomes "wdata/back.png".
        const std::string rel = "wdata/" + path.stem().string() + ".png";
        if (!WriteWholeFile(ctx.gameDir / rel, EncodePng(pixels), error)) return false;
        sizes[rel] = {info.width, info.height};
    }
    return true;
}

// The pictures come first because checking the description needs their sizes. config.ini is
// written last, so a description that fails a check is not copied, though the pictures have been
// written by then.
bool RunExitScreen(const BuildContext& ctx, std::string& error) {
    const auto source = ctx.dataDir / "exit" / "config.ini";
    std::map<std::string, std::pair<int, int>> sizes;
    if (!RenderPictures(ctx, sizes, error)) return false;
    std::string text;
    if (!ReadWholeFile(source, text, error)) return false;
    ExitConfig c;
    if (!ReadExitConfig(text, c, error)) {
        error = ShowPath(source) + ": " + error;
        return false;
    }
    // Checks that a named picture was made in this run and has exactly the wanted size; on failure
    // it sets the error itself, so callers just return false.
    auto picture = [&](const std::string& name, int w, int h, const char* what) {
        const auto it = sizes.find(name);
        if (it == sizes.end()) {
            error = ShowPath(source) + ": the " + what + " \"" + name +
                    "\" is not one of the pictures made from data/exit/*.svg";
            return false;
        }
        if (it->second != std::make_pair(w, h)) {
            error = ShowPath(source) + ": the " + what + " \"" + name + "\" is " +
                    std::to_string(it->second.first) + " x " + std::to_string(it->second.second) +
                    ", not " + std::to_string(w) + " x " + std::to_string(h);
            return false;
        }
        return true;
    };
    if (!picture(c.background, kBackgroundWidth, kBackgroundHeight, "background")) return false;
    // Besides its pictures, a link's target is checked, and it must already exist in the game
    // directory. A step that makes such a file therefore needs an order below 900.
    for (const ExitButton& b : c.buttons) {
        // 256 itself still fits.
        if (b.normal.w > kButtonTexture || b.normal.h > kButtonTexture) {
            error = ShowPath(source) + ": a button is larger than 256 x 256";
            return false;
        }
        // All three pictures are held to the normal box: a normal box of 120 x 40 needs three
        // pictures of 120 x 40. For a link button the inactive picture is the normal one, so the
        // last check repeats the first.
        if (!picture(b.normalPicture, b.normal.w, b.normal.h, "button picture") ||
            !picture(b.hoverPicture, b.normal.w, b.normal.h, "hover picture") ||
            !picture(b.inactivePicture, b.normal.w, b.normal.h, "inactive picture"))
            return false;
        // A link opens a file of the game directory, never anything outside it.
        if (b.action != "exit" &&
            (b.action.empty() || b.action.find("..") != std::string::npos || b.action[0] == '/' ||
             !std::filesystem::exists(ctx.gameDir / b.action))) {
            error = ShowPath(source) + ": the link \"" + b.action +
                    "\" is not a file inside the game directory";
            return false;
        }
    }
    // Zero is accepted.
    if (c.seconds < 0) {
        error = ShowPath(source) + ": the countdown cannot be negative";
        return false;
    }
    // Writes the text as it was read rather than rebuilding it from `c`, so remarks after the
    // numbers are kept.
    return WriteWholeFile(ctx.gameDir / "wdata" / "config.ini", text, error);
}

const StepRegistrar kExitScreen({900, "exit screen", RunExitScreen});

}  // namespace
}  // namespace rz::mkdata
