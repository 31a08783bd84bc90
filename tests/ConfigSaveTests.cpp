// Saving Config.cfg: the new file reaches the disk whole before it replaces the old one, and a
// file the player has made read-only or linked elsewhere is treated as the player meant it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

// FormTest supplies the form and the game directory. Bare names such as Config.cfg are relative to
// the working directory.
class ConfigSave : public testing::FormTest {
  protected:
    // The music volume a new start reads from Config.cfg.
    static std::int32_t MusicVolumeRead() {
        // A second form on its own fake platform shares nothing with the form that saved, so the
        // number can only have come through the file.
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
    // The link is made after start-up, which would have cleared it away. If the save opened it for
    // writing, the text would land in "elsewhere"; if it renamed it, Config.cfg would become a
    // link.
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
    // Written after Create(), so start-up never tries to read this text as a configuration.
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
    // A relative target counts from the directory that holds the link: "deeper/end.cfg" inside
    // saves means saves/deeper/end.cfg, not a path under the game directory.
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
        // Removing a link leaves its target alone, so this only clears the way for the next case's
        // link.
        fs::remove("Config.cfg");
        for (const auto& [link, target] : c.links) fs::create_symlink(target, link);
        testing::WriteFile(c.target, "old");
        form->G.MusicVolume = 77;
        ASSERT_TRUE(form->SaveConfig());
        EXPECT_TRUE(fs::is_symlink("Config.cfg"));
        // Besides the new contents, each link must still hold its exact old target; replacing a
        // link by a plain file would fail here.
        for (const auto& [link, target] : c.links) EXPECT_EQ(fs::read_symlink(link), target);
        EXPECT_NE(testing::ReadFile(c.target), "old");
        EXPECT_EQ(MusicVolumeRead(), 77);
        // The temporary would lie beside the real file, not beside the link, so that is where a
        // leftover is looked for.
        EXPECT_FALSE(fs::exists(c.target + ".tmp"));
        for (const auto& [link, target] : c.links)
            if (link != "Config.cfg") fs::remove(link);
    }
}

}  // namespace
}  // namespace rz
