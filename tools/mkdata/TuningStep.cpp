// Step 600: Data/setting.txt, the level tuning, copied from data/tuning/ once it reads back
// as the game reads it.
#include "tools/mkdata/Build.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/TuningFile.h"

namespace rz::mkdata {
namespace {

bool RunTuning(const BuildContext& ctx, std::string& error) {
    const auto source = ctx.dataDir / "tuning" / "setting.txt";
    std::string text;
    if (!ReadWholeFile(source, text, error)) return false;
    std::array<TuningBlock, 15> blocks;
    if (!ReadTuningFile(text, blocks, error) || !CheckTuningRanges(blocks, error)) {
        error = ShowPath(source) + ": " + error;
        return false;
    }
    return WriteWholeFile(ctx.gameDir / "Data" / "setting.txt", text, error);
}

const StepRegistrar kTuning({600, "tuning", RunTuning});

}  // namespace
}  // namespace rz::mkdata
