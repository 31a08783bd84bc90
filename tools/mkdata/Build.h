#pragma once
// The data builder's steps. Each step is its own file and registers itself with a static
// StepRegistrar, so adding a step never touches the driver. Steps run in order of `order`.

#include <filesystem>
#include <string>
#include <vector>

namespace rz::mkdata {

struct BuildContext {
    std::filesystem::path dataDir;  // the repository's data/
    std::filesystem::path gameDir;  // the game directory being made (build/game)
};

struct Step {
    int order;  // 100 images, 200 fonts, 300 particle templates, 400 archives written,
                // 500 layout, 600 tuning, 700 sounds, 800 music, 900 exit screen
    const char* name;
    // False with a message naming the source file and what is wrong.
    bool (*run)(const BuildContext& ctx, std::string& error);
};

std::vector<Step>& Steps();

struct StepRegistrar {
    explicit StepRegistrar(Step step) { Steps().push_back(step); }
};

// The game's fonts in the order the game's font list holds them (fonts of data.vrk, then of
// gdata.vrk, then of data1.vrk). The GUI layout refers to fonts by this index.
struct FontSpec {
    const char* archive;  // "data", "gdata" or "data1"
    const char* name;
    const char* file;  // a DejaVu TTF under /usr/share/fonts/truetype/dejavu/
    int pixelSize;
};
const std::vector<FontSpec>& FontTable();
int FontIndex(const std::string& name);  // -1 when unknown

}  // namespace rz::mkdata
