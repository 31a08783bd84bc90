// Saving Config.cfg: the new file reaches the disk whole before it replaces the old one, and a
// file the player has made read-only or linked elsewhere is treated as the player meant it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

class ConfigSave : public testing::FormTest {
  protected:
    // The music volume a new start reads from Config.cfg.
    static std::int32_t MusicVolumeRead() {
        FakePlatform f;
        TForm1 form(f.platform);
        form.LoadConfig();
        return form.G.MusicVolume;
    }
};

TEST_F(ConfigSave, AStaleTemporaryOfAKilledRunIsRemoved) {
    testing::WriteFile("Config.cfg.tmp", "half a configuration");
    ASSERT_TRUE(Create());
    EXPECT_FALSE(fs::exists("Config.cfg.tmp")) << "removed at start-up";

    // A temporary that leads elsewhere is never written through.
    testing::WriteFile("elsewhere", "not the game's");
    fs::create_symlink("elsewhere", "Config.cfg.tmp");
    form->G.MusicVolume = 77;
    ASSERT_TRUE(form->SaveConfig());
    EXPECT_EQ(testing::ReadFile("elsewhere"), "not the game's");
    EXPECT_FALSE(fs::is_symlink("Config.cfg"));
    EXPECT_FALSE(fs::exists("Config.cfg.tmp"));
    EXPECT_FALSE(fs::is_symlink("Config.cfg.tmp"));
}

TEST_F(ConfigSave, AReadOnlyConfigurationIsReportedAndLeftAsItIs) {
    ASSERT_TRUE(Create());
    testing::WriteFile("Config.cfg", "the player's own");
    fs::permissions("Config.cfg",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(form->SaveConfig());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::ReadFile("Config.cfg"), "the player's own");
    EXPECT_NE(err.find("Config.cfg: the settings are not saved (the file is read-only)"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists("Config.cfg.tmp"));
}

TEST_F(ConfigSave, ALinkedConfigurationIsSavedThroughToItsTarget) {
    ASSERT_TRUE(Create());
    fs::create_directories("saves/deeper");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link, target
        std::string target;
    };
    const std::vector<Case> cases = {
        {"a relative link", {{"Config.cfg", "saves/mine.cfg"}}, "saves/mine.cfg"},
        {"an absolute link",
         {{"Config.cfg", (dir.Path() / "saves/abs.cfg").string()}},
         "saves/abs.cfg"},
        {"a link to a link",
         {{"Config.cfg", "saves/hop.cfg"}, {"saves/hop.cfg", "deeper/end.cfg"}},
         "saves/deeper/end.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("Config.cfg");
        for (const auto& [link, target] : c.links) fs::create_symlink(target, link);
        testing::WriteFile(c.target, "old");
        form->G.MusicVolume = 77;
        ASSERT_TRUE(form->SaveConfig());
        EXPECT_TRUE(fs::is_symlink("Config.cfg"));
        for (const auto& [link, target] : c.links) EXPECT_EQ(fs::read_symlink(link), target);
        EXPECT_NE(testing::ReadFile(c.target), "old");
        EXPECT_EQ(MusicVolumeRead(), 77);
        EXPECT_FALSE(fs::exists(c.target + ".tmp"));
        for (const auto& [link, target] : c.links)
            if (link != "Config.cfg") fs::remove(link);
    }
}

// Only a regular file is saved over. Whatever else the name leads to (a FIFO, a device) is the
// player's or the system's and is left as it is; the session's settings stay in memory.
TEST_F(ConfigSave, AnythingButARegularFileIsReportedAndLeftAsItIs) {
    ASSERT_TRUE(Create());
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    struct Case {
        const char* what;
        std::string target;  // where Config.cfg leads; empty: Config.cfg itself is a FIFO
        fs::file_type type;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a link to a FIFO", "pipe", fs::file_type::fifo, "it is a named pipe, not a file"},
        {"a link to a FIFO by its full path", (dir.Path() / "pipe").string(), fs::file_type::fifo,
         "it is a named pipe, not a file"},
        {"a FIFO in the file's place", "", fs::file_type::fifo, "it is a named pipe, not a file"},
        // Run as root, a save once made /dev/null a regular file.
        {"a link to /dev/null", "/dev/null", fs::file_type::character,
         "it is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("Config.cfg");
        if (c.target.empty())
            ASSERT_EQ(::mkfifo("Config.cfg", 0644), 0);
        else
            fs::create_symlink(c.target, "Config.cfg");
        const std::string end = c.target.empty() ? "Config.cfg" : c.target;
        form->G.MusicVolume = 77;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(form->SaveConfig());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("Config.cfg: the settings are not saved (") + c.why + ")"),
                  std::string::npos)
            << err;
        EXPECT_EQ(fs::symlink_status(end).type(), c.type);
        EXPECT_EQ(fs::is_symlink("Config.cfg"), !c.target.empty());
        EXPECT_FALSE(fs::exists(end + ".tmp"));
        EXPECT_EQ(form->G.MusicVolume, 77) << "the settings of the session are kept";
    }
}

}  // namespace
}  // namespace rz
