// Start-up files the game cannot read (a directory in a file's place, an input/output error):
// a message naming the file, never an abort, and the player's configuration is never lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/InstalledGameFixture.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/SpecialFiles.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;

class StartUpFiles : public InstalledGame {
  protected:
    bool CreatesInSetUp() const override { return false; }
};

// Reading this file at its start gives an input/output error. Only files the game never writes
// lead there: a save through a broken check must find nothing outside the test's directory.
constexpr const char* kUnreadable = "/proc/self/mem";

// Starts the game in the test's directory: "started", or the one message it shows.
std::string Start() {
    FakePlatform f;
    TForm1 game(f.platform);
    InstallGame(game);
    if (game.FormCreate()) return "started";
    if (f.messageBox.shown.size() != 1)
        return std::to_string(f.messageBox.shown.size()) + " messages shown";
    return f.messageBox.shown[0];
}

// Lets anyone make and rename files in the game directory and its Data, so that only what the
// test puts there stands in a save's way; put back as it was when it ends.
class OpenToAnyone {
  public:
    OpenToAnyone() {
        for (const char* d : {".", "Data"}) fs::permissions(d, fs::perms::all);
    }
    ~OpenToAnyone() {
        fs::permissions(".", fs::perms::owner_all);
        fs::permissions("Data", fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    }
};

TEST_F(StartUpFiles, AnUnreadableDataFileIsAMessageNamingIt) {
    enum class Put { Directory, ReadFails, NotPermitted };
    struct Case {
        const char* file;
        Put put;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"Data/data.vrk", Put::Directory, "a directory"},
        {"Data/gdata.vrk", Put::Directory, "a directory"},
        {"Data/data1.vrk", Put::Directory, "a directory"},
        {"Data/gfx.vrk", Put::Directory, "a directory"},
        {"Data/setting.txt", Put::Directory, "a directory"},
        {"Data/data.vrk", Put::ReadFails, "a link to a file whose reading fails"},
        {"Data/gfx.vrk", Put::ReadFails, "a link to a file whose reading fails"},
        {"Data/setting.txt", Put::ReadFails, "a link to a file whose reading fails"},
        // The file the game writes: one its user may not read, left to root by a run with sudo.
        {"Data/data1.vrk", Put::NotPermitted, "a file its user may not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + c.what);
        const std::string aside = std::string(c.file) + ".aside";
        fs::rename(c.file, aside);
        std::string said;
        switch (c.put) {
            case Put::Directory:
                fs::create_directory(c.file);
                said = Start();
                break;
            case Put::ReadFails:
                fs::create_symlink(kUnreadable, c.file);
                said = Start();
                break;
            case Put::NotPermitted: {
                fs::copy_file(aside, c.file);
                fs::permissions(c.file, fs::perms::none);
                const OpenToAnyone open;
                said = testing::AsAnOrdinaryUser(Start);
                break;
            }
        }
        fs::remove(c.file);
        fs::rename(aside, c.file);
        EXPECT_NE(said, "started");
        EXPECT_NE(said.find(c.file), std::string::npos) << said;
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

// What could not be read may still be the player's: no save replaces it in this run, though the
// file and its directory would let one.
TEST_F(StartUpFiles, AnUnreadableConfigurationGivesTheDefaultsAndIsNeverSavedOver) {
    testing::WriteFile("Config.cfg", "the player's");
    // Not read-only, which a save respects for a reason of its own: only unreadable.
    fs::permissions("Config.cfg",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    std::string said;
    {
        const OpenToAnyone open;
        said = testing::AsAnOrdinaryUser([] {
            ::testing::internal::CaptureStderr();
            std::string result;
            {
                FakePlatform f;
                TForm1 game(f.platform);
                InstallGame(game);
                if (!game.FormCreate()) result += "the start-up failed; ";
                if (game.G.MusicVolume != 250 || game.G.PlayerCount != 0)
                    result += "not the defaults; ";
                if (game.SaveConfig()) result += "saved; ";
                game.FormClose();
            }
            return result + "|" + ::testing::internal::GetCapturedStderr();
        });
    }
    fs::permissions("Config.cfg", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(said.substr(0, said.find('|') + 1), "|") << said;
    EXPECT_NE(said.find("Config.cfg: cannot be opened: Permission denied"), std::string::npos)
        << said;
    EXPECT_NE(said.find("not saved"), std::string::npos) << said;
    EXPECT_EQ(testing::ReadFile("Config.cfg"), "the player's");
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().rfind("Config.cfg.", 0), std::string::npos)
            << e.path();
}

}  // namespace
}  // namespace rz::test
