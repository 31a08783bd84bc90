// Step 100: every image of the game, rendered from data/art/. The manifest gives the load
// order, which the game relies on (the particle image is the tenth of data.vrk); the GUI
// pictures of data/art/gui/ follow in gdata.vrk, sorted by file name.
#include <algorithm>
#include <set>
#include <sstream>

#include "tools/mkdata/Build.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/SvgSheet.h"

namespace rz::mkdata {
namespace {

// Renders one SVG and adds it to the archive under `key`. The calls must come in the order the
// game is to load the images.
bool AddImage(const std::filesystem::path& svgPath, const std::string& key,
              const std::string& archive, std::string& error) {
    std::string svg;
    if (!ReadWholeFile(svgPath, svg, error)) return false;
    ImageRecord record;
    if (!BuildImageRecord(svg, record, error)) {
        error = ShowPath(svgPath) + ": " + error;
        return false;
    }
    OutputArchive(archive).Add(key, RecordKind::Image, EncodeImageRecord(record));
    return true;
}

bool RunImages(const BuildContext& ctx, std::string& error) {
    const auto art = ctx.dataDir / "art";
    const auto manifestPath = art / "manifest.txt";
    // Shared by the manifest and the GUI pictures, so a name can be used only once across both
    // archives.
    std::set<std::string> seen;
    if (std::filesystem::exists(manifestPath)) {
        std::string text;
        if (!ReadWholeFile(manifestPath, text, error)) return false;
        std::istringstream lines(text);
        std::string line;
        for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
            const std::string where = ShowPath(manifestPath) + ":" + std::to_string(lineNo) + ": ";
            // Cuts off a remark from '#' on. A line left blank is skipped below but still counted,
            // so lineNo matches the file.
            if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
            std::istringstream words(line);
            std::string archive, name, extra;
            if (!(words >> archive)) continue;
            // Exactly two words are wanted; a third is an error, so names cannot contain blanks.
            if (!(words >> name) || (words >> extra)) {
                error = where + "expected \"<archive> <name>\"";
                return false;
            }
            if (archive != "data" && archive != "gdata") {
                error = where + "archive must be data or gdata, not \"" + archive + "\"";
                return false;
            }
            // Only the name is compared: "data ball" followed by "gdata ball" is refused as well.
            if (!seen.insert(name).second) {
                error = where + "\"" + name + "\" is listed twice";
                return false;
            }
            const auto svgPath = art / (name + ".svg");
            if (!std::filesystem::exists(svgPath)) {
                error = where + "no " + ShowPath(svgPath) + " for \"" + name + "\"";
                return false;
            }
            if (!AddImage(svgPath, name, archive, error)) return false;
        }
    } else {
        // A missing manifest is only a note, and the step goes on to the GUI pictures.
        std::fprintf(stderr, "mkdata: note: %s is missing; the archives get no art\n",
                     ShowPath(manifestPath).c_str());
    }

    // The directory is optional; without the test the iterator would throw when it is missing.
    std::vector<std::filesystem::path> gui;
    if (std::filesystem::is_directory(art / "gui"))
        for (const auto& entry : std::filesystem::directory_iterator(art / "gui"))
            if (entry.is_regular_file() && entry.path().extension() == ".svg")
                gui.push_back(entry.path());
    // Directory order is unspecified, and the order here becomes the order of the records. Names
    // compare byte by byte, so "B.svg" comes before "a.svg".
    std::sort(gui.begin(), gui.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    for (const auto& path : gui) {
        const std::string name = path.stem().string();
        // Catches a GUI picture that has the name of a manifest image.
        if (!seen.insert(name).second) {
            error = ShowPath(path) + ": the image name \"" + name + "\" is already taken";
            return false;
        }
        if (!AddImage(path, name, "gdata", error)) return false;
    }
    return true;
}

// The lowest order, so the images are added before the fonts of step 200.
const StepRegistrar kImages({100, "images", RunImages});

}  // namespace
}  // namespace rz::mkdata
