// Step 500: the GUI layout of every screen, from data/layout/ into Data/gfx.vrk.
#include "tools/mkdata/Build.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"

namespace rz::mkdata {
namespace {

bool RunLayout(const BuildContext& ctx, std::string& error) {
    std::string bytes;
    if (!CompileLayout(ctx.dataDir / "layout", bytes, error)) return false;
    return WriteWholeFile(ctx.gameDir / "Data" / "gfx.vrk", bytes, error);
}

const StepRegistrar kLayout({500, "layout", RunLayout});

}  // namespace
}  // namespace rz::mkdata
