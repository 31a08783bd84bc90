// The data builder: turns data/ into the game directory, or draws a contact sheet of a built
// game directory's images and fonts.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>

#include "tools/mkdata/Build.h"
#include "tools/mkdata/ContactSheet.h"

namespace rz::mkdata {

std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

}  // namespace rz::mkdata

int main(int argc, char** argv) {
    using namespace rz::mkdata;
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0) {
        std::string error;
        if (!WriteContactSheet(argv[2], argv[3], error)) {
            std::cerr << "mkdata: " << error << "\n";
            return 1;
        }
        return 0;
    }
    // --steps=a,b runs only the named steps (the tests build small fixtures this way).
    std::string only;
    if (argc == 4 && std::strncmp(argv[1], "--steps=", 8) == 0) {
        only = "," + std::string(argv[1] + 8) + ",";
        ++argv;
        --argc;
    }
    if (argc != 3) {
        std::cerr << "usage: mkdata [--steps=name,...] <data dir> <game dir>\n"
                     "       mkdata --contact-sheet <game dir> <out.png>\n";
        return 2;
    }
    BuildContext ctx{argv[1], argv[2]};
    if (!std::filesystem::is_directory(ctx.dataDir)) {
        std::cerr << "mkdata: " << ctx.dataDir.string() << ": not a directory\n";
        return 1;
    }
    std::vector<Step> steps = Steps();
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.order < b.order; });
    for (const Step& step : steps) {
        if (!only.empty() && only.find("," + std::string(step.name) + ",") == std::string::npos)
            continue;
        std::string error;
        if (!step.run(ctx, error)) {
            std::cerr << "mkdata: " << step.name << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
