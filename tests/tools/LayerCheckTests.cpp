// The layer check (tools/check-layers.sh): the game's own tree keeps its floors, and the check
// does see an include that runs up a layer.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

struct CheckResult {
    int exitCode = -1;
    std::string output;
};

CheckResult RunCheck(const fs::path& root) {
    const std::string command =
        "sh '" RZ_SOURCE_DIR "/tools/check-layers.sh' '" + root.string() + "' 2>&1";
    CheckResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

TEST(LayerCheck, NoFileOfTheGameIncludesAHigherLayer) {
    const CheckResult r = RunCheck(RZ_SOURCE_DIR);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
}

// Each case a tree of one file; the check names the file when its include is wrong.
TEST(LayerCheck, NamesEveryIncludeThatRunsUpALayerAndNoOther) {
    struct Case {
        const char* file;
        const char* text;
        bool wrong;
    };
    const Case cases[] = {
        {"platform/gui/A.h", "#include \"screens/B.h\"\n", true},
        {"sprites/A.cpp", "#include <string>\n#include \"shell/Form1.h\"\n", true},
        {"shell/A.h", "  #  include \"gameplay/B.h\"  // a comment\n", true},
        {"gameplay/A.cpp", "#include \"app/Install.h\"\n", true},
        {"screens/A.cpp", "#include \"tests/Fixture.h\"\n", true},
        {"app/A.cpp", "#include \"tools/mkdata/Layout.h\"\n", true},
        {"shell/A.cpp", "#include <SDL.h>\n", true},
        {"gameplay/A.cpp", "#include \"SDL_mixer.h\"\n", true},
        {"shell/A.cpp", "#include \"shell/B.h\"\n#include \"sprites/C.h\"\n", false},
        {"screens/A.cpp", "#include \"gameplay/B.h\"\n#include \"platform/gui/C.h\"\n", false},
        {"app/A.cpp", "#include <SDL.h>\n#include \"screens/B.h\"\n", false},
        {"platform/sdl/A.cpp", "#include <SDL.h>\n#include \"platform/B.h\"\n", false},
        {"platform/A.cpp", "// #include \"screens/B.h\" is what we do not do\n", false},
        {"platform/A.cpp", "#include \"A.h\"\n", false},
        {"tests/A.cpp", "#include \"app/Install.h\"\n#include <SDL.h>\n", false},
        {"tools/mkdata/A.cpp", "#include \"screens/B.h\"\n", false},
    };
    const fs::path root = testing::FreshTempDir("layer_check");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        fs::remove_all(root);
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file) << c.text;
        const CheckResult r = RunCheck(root);
        if (c.wrong) {
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_EQ(r.output.rfind(std::string(c.file) + " includes ", 0), 0u) << r.output;
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_EQ(r.output, "");
        }
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace rz
