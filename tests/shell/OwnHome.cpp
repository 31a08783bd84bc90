// Every test runs with a home of its own: where the game keeps its files when its directory
// cannot be written ($XDG_CONFIG_HOME/rubezhan, else ~/.config/rubezhan) is never in the home of
// whoever runs the tests, whatever check in the game is broken. The games the smoke tests start
// inherit it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/platform/OwnTempDir.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

class OwnHome : public ::testing::Environment {
  public:
    void SetUp() override {
        home_ = testing::MakeOwnTempDir("rz_home");
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

  private:
    fs::path home_;
};
[[maybe_unused]] ::testing::Environment* const ownHome =
    ::testing::AddGlobalTestEnvironment(new OwnHome);

// Both lead into the directory made for the run, not into anyone's home.
TEST(OwnHome, HomeAndTheConfigurationHomeAreTheTestsOwn) {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(fs::path(home).filename().string().rfind("rz_home_", 0), 0u) << home;
    EXPECT_EQ(fs::status(home).permissions(), fs::perms::owner_all) << "made by mkdtemp";
    EXPECT_EQ(fs::path(config), fs::path(home) / ".config");
}

}  // namespace
}  // namespace rz
