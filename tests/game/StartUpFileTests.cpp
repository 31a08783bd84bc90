// Start-up files the game cannot read (a directory in a file's place, an input/output error):
// a message naming the file, never an abort, and the player's configuration is never lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/InstalledGameFixture.h"
#include "tests/platform/SpecialFiles.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;

class StartUpFiles : public InstalledGame {
  protected:
    bool CreatesInSetUp() const override { return false; }
};

// Reading this file at its start gives an input/output error.
constexpr const char* kUnreadable = "/proc/self/mem";

TEST_F(StartUpFiles, AnUnreadableDataFileIsAMessageNamingIt) {
    struct Case {
        const char* file;
        bool directory;  // else a link to a file whose reading fails
    };
    const std::vector<Case> cases = {
        {"Data/data.vrk", true},   {"Data/gdata.vrk", true},   {"Data/data1.vrk", true},
        {"Data/gfx.vrk", true},    {"Data/setting.txt", true}, {"Data/data.vrk", false},
        {"Data/data1.vrk", false}, {"Data/gfx.vrk", false},    {"Data/setting.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.directory ? " as a directory" : " unreadable"));
        const std::string aside = std::string(c.file) + ".aside";
        fs::rename(c.file, aside);
        if (c.directory)
            fs::create_directory(c.file);
        else
            fs::create_symlink(kUnreadable, c.file);
        bool created = true;
        std::vector<std::string> shown;
        {
            FakePlatform f;
            TForm1 game(f.platform);
            InstallGame(game);
            created = game.FormCreate();
            shown = f.messageBox.shown;
        }
        fs::remove(c.file);
        fs::rename(aside, c.file);
        EXPECT_FALSE(created);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(c.file), std::string::npos) << shown[0];
    }
}

TEST_F(StartUpFiles, AConfigurationThatIsADirectoryGivesTheDefaultsAndIsLeftAlone) {
    fs::create_directory("Config.cfg");
    testing::WriteFile("Config.cfg/keep", "the player's");
    ::testing::internal::CaptureStderr();
    Create();
    form->G.MusicVolume = 30;
    EXPECT_FALSE(form->SaveConfig());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(form->G.MusicVolume, 30);
    EXPECT_EQ(form->G.EffectsVolume, 250);
    EXPECT_NE(err.find("Config.cfg: is a directory"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory("Config.cfg"));
    EXPECT_EQ(testing::ReadFile("Config.cfg/keep"), "the player's");
}

// A pipe, a device or a runaway file in a start-up file's place is refused at once, by what it
// is: the game neither waits for a writer nor reads without end.
TEST_F(StartUpFiles, SpecialFilesInADataFilesPlaceAreAMessageNamingIt) {
    for (const char* file : {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk", "Data/gfx.vrk",
                             "Data/setting.txt"}) {
        for (const testing::SpecialFileCase& special : testing::SpecialFileCases()) {
            SCOPED_TRACE(std::string(file) + " as " + special.what);
            const std::string aside = std::string(file) + ".aside";
            fs::rename(file, aside);
            ASSERT_TRUE(testing::PutSpecialFile(special.kind, file));
            const fs::file_type put = fs::symlink_status(file).type();
            bool created = true;
            std::vector<std::string> shown;
            {
                FakePlatform f;
                TForm1 game(f.platform);
                InstallGame(game);
                created = game.FormCreate();
                shown = f.messageBox.shown;
            }
            const fs::file_type type = fs::symlink_status(file).type();
            fs::remove(file);
            fs::rename(aside, file);
            EXPECT_FALSE(created);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].find(std::string(file) + ": " + special.why), std::string::npos)
                << shown[0];
            EXPECT_EQ(type, put) << "left as it was";
        }
    }
}

TEST_F(StartUpFiles, ASpecialFileInTheConfigurationsPlaceGivesTheDefaultsAndIsLeftAlone) {
    for (const testing::SpecialFileCase& special : testing::SpecialFileCases()) {
        SCOPED_TRACE(special.what);
        ASSERT_TRUE(testing::PutSpecialFile(special.kind, "Config.cfg"));
        const fs::file_type type = fs::symlink_status("Config.cfg").type();
        ::testing::internal::CaptureStderr();
        Create();
        EXPECT_EQ(form->G.MusicVolume, 250);
        EXPECT_FALSE(form->SaveConfig());
        form->FormClose();
        form.reset();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("Config.cfg: ") + special.why), std::string::npos) << err;
        EXPECT_NE(err.find("not saved"), std::string::npos) << err;
        EXPECT_EQ(fs::symlink_status("Config.cfg").type(), type);
        if (special.kind == testing::SpecialFile::HugeSparse) {
            EXPECT_EQ(fs::file_size("Config.cfg"), std::uintmax_t{8} << 30);
        }
        EXPECT_FALSE(fs::exists("Config.cfg.tmp"));
        fs::remove("Config.cfg");
    }
}

// What could not be read may still be the player's: no save replaces it in this run.
TEST_F(StartUpFiles, AnUnreadableConfigurationGivesTheDefaultsAndIsNeverSavedOver) {
    fs::create_symlink(kUnreadable, "Config.cfg");
    ::testing::internal::CaptureStderr();
    Create();
    EXPECT_EQ(form->G.MusicVolume, 250);
    EXPECT_EQ(form->G.PlayerCount, 0);
    EXPECT_FALSE(form->SaveConfig());
    form->FormClose();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Config.cfg: cannot be read"), std::string::npos) << err;
    EXPECT_NE(err.find("not saved"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_symlink("Config.cfg"));
    EXPECT_EQ(fs::read_symlink("Config.cfg"), kUnreadable);
    EXPECT_FALSE(fs::exists("Config.cfg.tmp"));
}

}  // namespace
}  // namespace rz::test
