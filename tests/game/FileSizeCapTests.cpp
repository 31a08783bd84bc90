// The most the game reads of each kind of file, pinned by the reader of that kind: a file one
// byte over is refused with its size, one at the limit is read (and then judged by what it
// holds). The files are sparse, so they take no room on the disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/LevelSetting.h"
#include "platform/Archive.h"
#include "platform/fake/FakePlatform.h"
#include "platform/sdl/SdlAudio.h"
#include "screens/GuiLayoutReader.h"
#include "screens/ShareScreen.h"
#include "shell/Form1.h"
#include "tests/platform/PixelFixture.h"
#include "tests/platform/SpecialFiles.h"

namespace rz::test {
namespace {

namespace fs = std::filesystem;

// Each test works in a new temporary directory made the current one, so relative paths such as
// "Data/setting.txt" resolve to files the test has just written and not to an installed game's.
class FileSizeCaps : public PixelTest {
  protected:
    void SetUp() override {
        PixelTest::SetUp();
        old_ = fs::current_path();
        // mkdtemp writes the chosen name over the six X's in place, so the pattern has to be a
        // modifiable string of its own.
        std::string pattern = (fs::temp_directory_path() / "rz_caps_XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        fs::current_path(dir_);
        fs::create_directories("Data");
        fs::create_directories("wdata");
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override {
        // The old directory is restored first, so the process isn't left standing in a removed one
        // when the next test starts. The error code overload keeps a failed clean-up from
        // throwing.
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path old_, dir_;
};

TEST_F(FileSizeCaps, EachKindIsReadUpToItsLimitAndNoFurther) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Init(44100, 16));
    FakePlatform fake;
    TForm1 form(fake.platform);
    // What the reader of the kind says of the file: its error, or what it wrote on stderr.
    const auto told = [](const std::function<std::string()>& read) {
        ::testing::internal::CaptureStderr();
        // The read is finished in its own statement before the captured text is fetched. In a
        // single expression the two operands could be evaluated in either order, and the message
        // might be missed.
        std::string said = read();
        return said + ::testing::internal::GetCapturedStderr();
    };
    struct Case {
        const char* kind;
        std::string path;
        std::int64_t limit;
        std::function<std::string(const std::string&)> read;
    };
    // The path serves twice: the reader opens it, and the message must contain it. Readers that
    // report on stderr return an empty string here, and "told" adds what they printed.
    const std::vector<Case> cases = {
        {"an archive", "Data/data.vrk", std::int64_t{256} << 20,
         [](const std::string& path) {
             Archive archive;
             return archive.Open(path) ? std::string() : archive.Error();
         }},
        {"the layout", "Data/gfx.vrk", std::int64_t{256} << 20,
         [](const std::string& path) {
             TGuiBase root{TGuiContext{}};
             std::string error;
             LoadLayoutFile(root, path, error);
             return error;
         }},
        {"a picture", "wdata/bg.png", std::int64_t{64} << 20,
         [this](const std::string& path) {
             std::string error;
             images->LoadPictureFile(path, "bg", error);
             return error;
         }},
        {"a sound", "shoot.wav", std::int64_t{32} << 20,
         [&](const std::string& path) {
             audio.OpenSample(path);
             return std::string();
         }},
        {"a song", "1.xm", std::int64_t{32} << 20,
         [&](const std::string& path) {
             audio.LoadSong(path);
             return std::string();
         }},
        {"the configuration", "Config.cfg", std::int64_t{4} << 20,
         [&](const std::string&) {
             form.LoadConfig();
             return std::string();
         }},
        {"the level tuning", "Data/setting.txt", std::int64_t{4} << 20,
         [&](const std::string&) {
             try {
                 LoadLevelSettings(form);
             } catch (const TSettingsError& e) {
                 return std::string(e.what());
             }
             return std::string();
         }},
        {"the exit screen's description", "wdata/config.ini", std::int64_t{4} << 20,
         [&](const std::string& path) {
             TShareScreen screen(form);
             screen.LoadConfig(path);
             return screen.Error;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // For the 4 MiB kinds the limit is 4 << 20 = 4194304, so the text sought is "is too large
        // (4194305 bytes; at most 4194304)".
        const std::string over = "is too large (" + std::to_string(c.limit + 1) +
                                 " bytes; at most " + std::to_string(c.limit) + ")";
        ASSERT_TRUE(testing::MakeSparseFile(c.path, c.limit + 1));
        std::string said = told([&] { return c.read(c.path); });
        EXPECT_NE(said.find(over), std::string::npos) << said;
        EXPECT_NE(said.find(c.path + ": "), std::string::npos) << said;
        // A sparse file reads as zeros, so at the limit a reader may still refuse the contents.
        // Only a complaint about the size fails the test.
        ASSERT_TRUE(testing::MakeSparseFile(c.path, c.limit));
        said = told([&] { return c.read(c.path); });
        EXPECT_EQ(said.find("too large"), std::string::npos) << said;
        fs::remove(c.path);
        // Removing a file that isn't there is no error, so this line can run after each case,
        // whichever reader was tried.
        fs::remove("Config.cfg.bad");
    }
}

}  // namespace
}  // namespace rz::test
