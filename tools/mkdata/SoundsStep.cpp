// Step 700: the ten sound effects, Sounds/<name>.wav, synthesised from data/sounds/<name>.txt.
#include "tools/mkdata/Build.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/SoundRecipe.h"

namespace rz::mkdata {
namespace {

// Each name forms both the .txt source path and the .wav output path, so its mixed case must match
// the files exactly where the file system is case-sensitive.
constexpr const char* kEffects[] = {"check",         "lostlife",    "startlevel", "gameover",
                                    "stagecomplete", "grib_effect", "Explosion",  "AIRPLANE",
                                    "granat_effect", "shoot"};

// Stops at the first effect that fails; the ones before it have already been written.
bool RunSounds(const BuildContext& ctx, std::string& error) {
    for (const char* name : kEffects) {
        const auto source = ctx.dataDir / "sounds" / (std::string(name) + ".txt");
        std::string recipe;
        if (!ReadWholeFile(source, recipe, error)) return false;
        std::vector<std::int16_t> samples;
        // The synthesiser reports only a line and a reason, so the recipe's path is put in front
        // here.
        if (!SynthesiseRecipe(recipe, samples, error)) {
            error = ShowPath(source) + ": " + error;
            return false;
        }
        if (!WriteWholeFile(ctx.gameDir / "Sounds" / (std::string(name) + ".wav"),
                            EncodeWav(samples), error))
            return false;
    }
    return true;
}

const StepRegistrar kSounds({700, "sounds", RunSounds});

}  // namespace
}  // namespace rz::mkdata
