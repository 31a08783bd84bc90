// Step 200: the game's bitmap fonts, and the table of them that the GUI layout refers to.
#include "tools/mkdata/Build.h"
#include "tools/mkdata/FontRenderer.h"
#include "tools/mkdata/Output.h"

namespace rz::mkdata {

namespace {
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
}

const std::vector<FontSpec>& FontTable() {
    // Load order: fonts of data.vrk, then gdata.vrk, then data1.vrk.
    static const std::vector<FontSpec> table = {
        {"data", "PauseText", "DejaVuSans-Bold.ttf", 48},
        {"data", "PumpDemiBoldLet", "DejaVuSansCondensed-Bold.ttf", 20},
        {"data", "PumpDemiBoldLet-30", "DejaVuSansCondensed-Bold.ttf", 30},
        {"data1", "sharetext", "DejaVuSans.ttf", 16},
    };
    return table;
}

// Counts the table's rows archive by archive, so the index follows the load order even if the rows
// are mixed: "sharetext" comes after three fonts of data and none of gdata, so it is 3. RunFonts
// must go through the archives in the same order, or the layout's indexes would point at other
// fonts.
int FontIndex(const std::string& name) {
    int index = 0;
    for (const char* archive : {"data", "gdata", "data1"})
        for (const FontSpec& f : FontTable())
            if (std::string(f.archive) == archive) {
                if (name == f.name) return index;
                ++index;
            }
    return -1;
}

namespace {

bool RunFonts(const BuildContext&, std::string& error) {
    for (const char* archive : {"data", "gdata", "data1"})
        for (const FontSpec& f : FontTable()) {
            // A row whose archive is not one of the three would be neither built nor given an
            // index.
            if (std::string(f.archive) != archive) continue;
            FontRecord record;
            if (!RenderFont(std::string(kDejaVu) + f.file, f.pixelSize, record, error)) {
                // RenderFont's message names the TrueType file, which several rows may share, so
                // the font's own name is added.
                error = std::string("font \"") + f.name + "\": " + error;
                return false;
            }
            OutputArchive(archive).Add(f.name, RecordKind::Font, EncodeFontRecord(record));
        }
    return true;
}

const StepRegistrar kFonts({200, "fonts", RunFonts});

}  // namespace
}  // namespace rz::mkdata
