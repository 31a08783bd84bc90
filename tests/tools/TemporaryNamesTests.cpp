// Where the tests, benchmarks and fuzzers put their files: only in directories made new for them
// (mkdtemp), never under a name fixed in advance or made of the process id in the shared
// temporary directory, where anyone may have put a link first and the game, saving there, would
// follow it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rz {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryNames, EveryNameInTheTemporaryDirectoryIsMadeNew) {
    std::string found;
    for (const char* tree : {"tests", "bench", "fuzz"}) {
        const fs::path root = fs::path(RZ_SOURCE_DIR) / tree;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
            const std::string ext = e.path().extension().string();
            // This file names what it looks for.
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h") ||
                e.path().filename() == "TemporaryNamesTests.cpp")
                continue;
            std::ifstream in(e.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const bool temporary = line.find("temp_directory_path()") != std::string::npos ||
                                       line.find("testing::TempDir()") != std::string::npos ||
                                       line.find("\"/tmp/rz") != std::string::npos;
                if (temporary && line.find("XXXXXX") == std::string::npos)
                    found += fs::relative(e.path(), RZ_SOURCE_DIR).string() + ":" +
                             std::to_string(number) + ": " + line + "\n";
            }
        }
    }
    EXPECT_EQ(found, "") << "name the directory with mkdtemp (tests/platform/OwnTempDir.h)";
}

}  // namespace
}  // namespace rz
