// Step 800: the four songs, Sounds/1.xm to 4.xm (menu, game, end, briefing), from the scores
// in data/music/.
#include "tools/mkdata/Build.h"
#include "tools/mkdata/MusicScore.h"
#include "tools/mkdata/Output.h"

namespace rz::mkdata {
namespace {

// Every song loops; one pass of it must last long enough not to wear on the ear.
constexpr double kMinSeconds = 30;

bool RunMusic(const BuildContext& ctx, std::string& error) {
    for (const char* name : {"1", "2", "3", "4"}) {
        const auto source = ctx.dataDir / "music" / (std::string(name) + ".txt");
        std::string text;
        if (!ReadWholeFile(source, text, error)) return false;
        XmModule module;
        if (!ParseScore(text, module, error)) {
            error = ShowPath(source) + ": " + error;
            return false;
        }
        if (SongSeconds(module) < kMinSeconds) {
            error = ShowPath(source) + ": the song lasts " +
                    std::to_string(static_cast<int>(SongSeconds(module))) + " s, less than " +
                    std::to_string(static_cast<int>(kMinSeconds));
            return false;
        }
        if (!WriteWholeFile(ctx.gameDir / "Sounds" / (std::string(name) + ".xm"), WriteXm(module),
                            error))
            return false;
    }
    return true;
}

const StepRegistrar kMusic({800, "music", RunMusic});

}  // namespace
}  // namespace rz::mkdata
