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

// Each case a tree of one file (two, where the file included is there too); the check names
// the file when its include is wrong.
TEST(LayerCheck, NamesEveryIncludeThatRunsUpALayerAndNoOther) {
    struct Case {
        const char* file;
        const char* text;
        bool wrong;
        const char* also = nullptr;  // a second file in the tree, the one the include finds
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
        // Angle brackets find the game's files from the root as quotes do.
        {"platform/A.cpp", "#include <screens/B.h>\n", true},
        {"sprites/A.h", "#include <vector>\n#include <platform/B.h>\n", false},
        {"shell/A.cpp", "#include <vector>\n#include <sys/wait.h>\n#include <sprites/B.h>\n",
         false},
        {"gameplay/A.cpp", "#include <SDL2/SDL.h>\n", true},
        // A path climbs from the including file's folder, or from the root.
        {"platform/A.cpp", "#include \"../screens/B.h\"\n", true},
        {"platform/gui/A.cpp", "#include \"../../sprites/B.h\"\n", true},
        {"sprites/A.cpp", "#include \"./../shell/B.h\"\n", true},
        {"shell/A.cpp", "#include \"sprites/../gameplay/B.h\"\n", true},
        {"shell/A.cpp", "#include <platform/../app/B.h>\n", true},
        {"gameplay/A.cpp", "#include \"../tests/Fixture.h\"\n", true},
        {"screens/A.cpp", "#include \"./B.h\"\n#include \"../gameplay/B.h\"\n", false},
        {"platform/gui/A.cpp", "#include \"../sdl/B.h\"\n#include \"./../B.h\"\n", false},
        {"shell/A.cpp", "#include \"../shell/../sprites/B.h\"\n", false},
        // Every kind of source file is read.
        {"platform/A.hpp", "#include \"screens/B.h\"\n", true},
        {"sprites/A.inl", "#include \"gameplay/B.h\"\n", true},
        {"shell/A.cc", "#include \"screens/B.h\"\n", true},
        {"shell/A.cxx", "#include \"app/B.h\"\n", true},
        {"platform/A.c", "#include \"sprites/B.h\"\n", true},
        {"gameplay/A.hh", "#include \"screens/B.h\"\n", true},
        {"sprites/A.ipp", "#include <SDL.h>\n", true},
        {"platform/A.tpp", "#include \"../shell/B.h\"\n", true},
        {"screens/A.hxx", "#include \"app/B.h\"\n", true},
        {"platform/A.txt", "#include \"screens/B.h\"\n", false},
        // What the compiler takes: quotes look beside the file first, angle brackets do not.
        {"platform/A.cpp", "#include \"screens/B.h\"\n", false, "platform/screens/B.h"},
        {"platform/A.cpp", "#include <screens/B.h>\n", true, "platform/screens/B.h"},
        {"shell/A.cpp", "#include \"../app/B.h\"\n", true, "app/B.h"},
    };
    const fs::path root = testing::FreshTempDir("layer_check");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        fs::remove_all(root);
        fs::create_directories((root / c.file).parent_path());
        std::ofstream(root / c.file) << c.text;
        if (c.also) {
            fs::create_directories((root / c.also).parent_path());
            std::ofstream(root / c.also) << "";
        }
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
