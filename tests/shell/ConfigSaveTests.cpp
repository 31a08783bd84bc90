// Saving Config.cfg: the new file reaches the disk whole before it replaces the old one, and a
// file the player has made read-only or linked elsewhere is treated as the player meant it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileBytes.h"
#include "shell/ConfigFile.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/SpecialFiles.h"
#include "tests/platform/WhileSyncing.h"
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
    // The temporaries of saves beside the file, by name.
    static std::vector<std::string> Temporaries(const std::string& file) {
        const fs::path p = fs::absolute(file);
        const std::string prefix = p.filename().string() + ".tmp";
        std::vector<std::string> found;
        for (const fs::directory_entry& e : fs::directory_iterator(p.parent_path()))
            if (e.path().filename().string().rfind(prefix, 0) == 0)
                found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    // The child has not ended yet (it is left to be waited for).
    static bool Running(pid_t pid) {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }
    // The pid of a process that has ended.
    static pid_t GonePid() {
        const testing::Child child = testing::StartChild([] { return std::string(); });
        testing::Finish(child);
        return child.pid;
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

// A save killed before its rename leaves a temporary of its own name; the next start or save
// removes it, but never one that another copy of the game is writing at that moment.
TEST_F(ConfigSave, AStaleTemporaryIsRemovedAndOneBeingWrittenIsNot) {
    const std::string stale = "Config.cfg.tmp." + std::to_string(GonePid()) + ".1f2e3d4c";
    testing::WriteFile(stale, "half a configuration");
    // A copy that is still running, by its pid.
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const testing::Child running = testing::StartChild([&] {
        ::close(hold[1]);
        char c;
        [[maybe_unused]] const auto n = ::read(hold[0], &c, 1);
        return std::string();
    });
    ::close(hold[0]);
    const std::string live = "Config.cfg.tmp." + std::to_string(running.pid) + ".0a0b0c0d";
    testing::WriteFile(live, "being written");
    // A copy in another pid space: its pid means nothing here, but it holds its lock.
    const std::string locked = "Config.cfg.tmp." + std::to_string(GonePid()) + ".99887766";
    testing::WriteFile(locked, "being written elsewhere");
    const int lockFd = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    // Names like a temporary's that no save makes: a pipe and a link are not the game's.
    const std::string pipe = "Config.cfg.tmp." + std::to_string(GonePid()) + ".aaaa";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    testing::WriteFile("elsewhere", "not the game's");
    const std::string link = "Config.cfg.tmp." + std::to_string(GonePid()) + ".bbbb";
    fs::create_symlink("elsewhere", link);
    // Nor is what the link leads to ever opened: a device there would do what its opening does.
    const int opened = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(opened, 0);
    ASSERT_GE(::inotify_add_watch(opened, "elsewhere", IN_OPEN), 0);

    ASSERT_TRUE(Create());
    EXPECT_FALSE(fs::exists(stale)) << "removed at start-up";
    testing::WriteFile(stale, "half a configuration");
    form->G.MusicVolume = 77;
    ASSERT_TRUE(form->SaveConfig());
    EXPECT_FALSE(fs::exists(stale)) << "removed by a save";
    EXPECT_EQ(MusicVolumeRead(), 77);
    EXPECT_EQ(testing::ReadFile(live), "being written");
    EXPECT_EQ(testing::ReadFile(locked), "being written elsewhere");
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::read_symlink(link), "elsewhere");
    char event[sizeof(inotify_event) + 256];
    EXPECT_LT(::read(opened, event, sizeof event), 0) << "the link's file was opened";
    ::close(opened);
    EXPECT_EQ(testing::ReadFile("elsewhere"), "not the game's");
    ::close(lockFd);
    ::close(hold[1]);
    EXPECT_EQ(testing::Finish(running), "");
}

// A copy of the game in another pid space sees a running save's temporary under a pid that means
// nothing there: the lock the save holds on it while it is written is what keeps it.
TEST_F(ConfigSave, ATemporaryBeingWrittenIsHeldLockedAgainstACopyThatTakesItForStale) {
    ASSERT_TRUE(Create());
    const std::string seen = "Config.cfg.tmp." + std::to_string(GonePid()) + ".dddd";
    std::string during = "never synced";
    {
        const testing::WhileSyncing inside([&](int fd) {
            // The temporary as that copy finds it: the same file, under a pid that has ended.
            std::error_code ec;
            fs::create_hard_link(fs::read_symlink("/proc/self/fd/" + std::to_string(fd)), seen, ec);
            if (ec) {
                during = "no second name: " + ec.message();
                return;
            }
            RemoveStaleTemporaries("Config.cfg");
            during = fs::exists(seen) ? "kept" : "removed";
        });
        form->G.MusicVolume = 66;
        ASSERT_TRUE(form->SaveConfig());
    }
    EXPECT_EQ(during, "kept");
    EXPECT_EQ(MusicVolumeRead(), 66);
    fs::remove(seen);
}

// Each save has a temporary of its own: two copies saving at once never take each other's, and
// a third reading meanwhile always finds one whole file.
TEST_F(ConfigSave, TwoCopiesSavingAtOnceEachLeaveAWholeFile) {
    ASSERT_TRUE(Create());
    ASSERT_TRUE(form->SaveConfig());
    constexpr int kSaves = 1000;
    const auto copy = [this](const std::string& name) {
        return testing::StartChild([this, name] {
            int failed = 0;
            std::string said;
            for (int i = 0; i < kSaves; ++i) {
                form->G.MusicVolume = i;
                form->G.Country = name + std::to_string(i);
                ::testing::internal::CaptureStderr();
                if (!form->SaveConfig()) ++failed;
                const std::string err = ::testing::internal::GetCapturedStderr();
                if (said.empty() && !err.empty()) said = err;
            }
            return failed == 0 && said.empty() ? std::string()
                                               : std::to_string(failed) + " failed: " + said;
        });
    };
    const testing::Child first = copy("first"), second = copy("second");
    int reads = 0, torn = 0;
    std::string example;
    // Reads until both have ended; how many reads that is does not matter.
    for (bool running = true; running;) {
        running = Running(first.pid) || Running(second.pid);
        std::string bytes, why;
        ++reads;
        if (ReadFileBytes("Config.cfg", kMaxTextFileBytes, bytes, why) != FileRead::Ok) {
            ++torn;
            example = why;
            continue;
        }
        TGameVars g = form->G;
        auto players = form->Players;
        auto scores = form->HighScores;
        const ConfigProblem problem = ReadConfig(bytes, {g, players, scores});
        if (problem.damaged || WriteConfig({g, players, scores}) != bytes) {
            ++torn;
            example = problem.damaged ? problem.what : "a mixed file";
        }
    }
    EXPECT_EQ(testing::Finish(first), "");
    EXPECT_EQ(testing::Finish(second), "");
    EXPECT_EQ(torn, 0) << "of " << reads << " reads, for instance: " << example;
    EXPECT_EQ(Temporaries("Config.cfg"), std::vector<std::string>{});
    // The last save wins.
    const std::string country = [] {
        FakePlatform f;
        TForm1 last(f.platform);
        last.LoadConfig();
        return last.G.Country;
    }();
    EXPECT_TRUE(country == "first999" || country == "second999") << country;
}

// A disk that fills during a save: the old file stays whole, and the message names the file and
// says why.
TEST_F(ConfigSave, AFullDiskLeavesTheOldFileWholeAndSaysWhy) {
    ASSERT_TRUE(Create());
    testing::WriteFile("Config.cfg", "the old settings");
    const std::string said = testing::OnAFullDisk(
        100, [this] { return form->SaveConfig() ? std::string("saved: ") : std::string(); });
    EXPECT_NE(said.find("Config.cfg: the settings are not saved ("), std::string::npos) << said;
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    EXPECT_NE(said.find("the previous file is kept"), std::string::npos) << said;
    EXPECT_EQ(testing::ReadFile("Config.cfg"), "the old settings");
    EXPECT_EQ(Temporaries("Config.cfg"), std::vector<std::string>{});

    // Where there was none, none is left.
    fs::remove("Config.cfg");
    const std::string first = testing::OnAFullDisk(
        100, [this] { return form->SaveConfig() ? std::string("saved: ") : std::string(); });
    EXPECT_NE(first.find("File too large)); no file is made"), std::string::npos) << first;
    EXPECT_FALSE(fs::exists("Config.cfg"));
    EXPECT_EQ(Temporaries("Config.cfg"), std::vector<std::string>{});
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

// Only a regular file is saved over. Whatever else the name leads to (a FIFO, a socket, a
// directory, a loop of links) is the player's and is left as it is; the session's settings stay
// in memory. A device is told apart by the same look (NotAFile); no test leads a save to one.
TEST_F(ConfigSave, AnythingButARegularFileIsReportedAndLeftAsItIs) {
    ASSERT_TRUE(Create());
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    ASSERT_TRUE(testing::MakeSocketFile("socket"));
    fs::create_directory("folder");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link, target
        std::string end;  // what the save reaches; Config.cfg itself when there are no links
        fs::file_type type;
        const char* why;
    };
    const std::string pipe = (dir.Path() / "pipe").string();
    const std::vector<Case> cases = {
        {"a link to a FIFO",
         {{"Config.cfg", "pipe"}},
         "pipe",
         fs::file_type::fifo,
         "it is a named pipe, not a file"},
        {"a link to a FIFO by its full path",
         {{"Config.cfg", pipe}},
         pipe,
         fs::file_type::fifo,
         "it is a named pipe, not a file"},
        {"a FIFO in the file's place",
         {},
         "Config.cfg",
         fs::file_type::fifo,
         "it is a named pipe, not a file"},
        {"a link to a socket",
         {{"Config.cfg", "socket"}},
         "socket",
         fs::file_type::socket,
         "it is a socket, not a file"},
        {"a socket in the file's place",
         {},
         "Config.cfg",
         fs::file_type::socket,
         "it is a socket, not a file"},
        {"a link to a directory",
         {{"Config.cfg", "folder"}},
         "folder",
         fs::file_type::directory,
         "it is a directory, not a file"},
        {"a link to itself",
         {{"Config.cfg", "Config.cfg"}},
         "Config.cfg",
         fs::file_type::symlink,
         "it is a loop of links, not a file"},
        {"a loop of two links",
         {{"Config.cfg", "loop"}, {"loop", "Config.cfg"}},
         "loop",
         fs::file_type::symlink,
         "it is a loop of links, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("Config.cfg");
        fs::remove("loop");
        if (c.links.empty() && c.type == fs::file_type::fifo) {
            ASSERT_EQ(::mkfifo("Config.cfg", 0644), 0);
        }
        if (c.links.empty() && c.type == fs::file_type::socket) {
            ASSERT_TRUE(testing::MakeSocketFile("Config.cfg"));
        }
        for (const auto& [link, target] : c.links) fs::create_symlink(target, link);
        form->G.MusicVolume = 77;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(form->SaveConfig());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("Config.cfg: the settings are not saved (") + c.why +
                           "); it is left as it is"),
                  std::string::npos)
            << err;
        EXPECT_EQ(fs::symlink_status(c.end).type(), c.type);
        for (const auto& [link, target] : c.links) EXPECT_EQ(fs::read_symlink(link), target);
        EXPECT_EQ(Temporaries(c.end), std::vector<std::string>{});
        EXPECT_EQ(form->G.MusicVolume, 77) << "the settings of the session are kept";
    }
    EXPECT_TRUE(fs::is_empty("folder"));
}

// A loop of links in the file's place at start-up: the defaults, and no save replaces the links.
TEST_F(ConfigSave, ALoopOfLinksAtStartUpIsLeftAsItIs) {
    fs::create_symlink("loop", "Config.cfg");
    fs::create_symlink("Config.cfg", "loop");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(Create());
    EXPECT_EQ(form->G.MusicVolume, 250);
    form->G.MusicVolume = 40;
    EXPECT_FALSE(form->SaveConfig());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Config.cfg: is a loop of links, not a file"), std::string::npos) << err;
    EXPECT_EQ(fs::read_symlink("Config.cfg"), "loop");
    EXPECT_EQ(fs::read_symlink("loop"), "Config.cfg");
    EXPECT_EQ(form->G.MusicVolume, 40);
}

}  // namespace
}  // namespace rz
