// Opening files and links: only files of the game directory, only web links.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/SdlShell.h"
#include "tests/platform/OwnTempDir.h"
#include "tests/platform/SpecialFiles.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

// Builds a small game directory in a temporary place for each test, with one file left outside it,
// and asks the shell to open things by path or link. The shell gets a callback that records each
// argument list in spawned instead of starting a program, so a test checks both the answer and
// what would have been launched. The search for a missing desktop program uses a shell without
// that callback, and the last test starts real child processes.
class SdlShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base = testing::MakeOwnTempDir("rz_shell");
        game = base / "game";
        fs::create_directories(game / "wdata");
        Write(game / "wdata" / "readme.txt", "hello");
        Write(game / "play.url", "[InternetShortcut]\r\nURL=https://example.org/play\r\n");
        Write(game / "website.url", "[InternetShortcut]\nurl=http://example.org/\n");
        Write(game / "evil.url", "[InternetShortcut]\nURL=file:///etc/passwd\n");
        Write(game / "script.url", "[InternetShortcut]\nURL=javascript:alert(1)\n");
        Write(base / "secret.txt", "outside");
        // By name link.txt is in the game directory, but its target is not; inside.txt is the
        // opposite case, a link whose target stays inside.
        fs::create_symlink(base / "secret.txt", game / "link.txt");
        fs::create_symlink(game / "wdata" / "readme.txt", game / "inside.txt");
        // The callback always reports success, so a false from Open means that the shell itself
        // refused.
        shell = std::make_unique<SdlShell>(game.string(), [this](const auto& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    void TearDown() override { fs::remove_all(base); }
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path base, game;
    std::unique_ptr<SdlShell> shell;
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(SdlShellTest, OpensFilesOfTheGameDirectoryWithTheDesktop) {
    // The shell hands on the resolved path, so the expected one is resolved too; the temporary
    // directory may itself be reached through a link.
    const std::string readme = fs::canonical(game / "wdata" / "readme.txt").string();
    EXPECT_TRUE(shell->Open("wdata\\readme.txt"));
    EXPECT_TRUE(shell->Open("wdata/readme.txt"));
    EXPECT_TRUE(shell->Open(readme));
    EXPECT_TRUE(shell->Open("inside.txt"));  // a link that stays inside
    ASSERT_EQ(spawned.size(), 4u);
    for (const auto& argv : spawned)
        EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", readme}));
}

TEST_F(SdlShellTest, RefusesWhatLiesOutsideOrIsMissing) {
    // The two paths with dots lead to secret.txt, which exists, so they are refused for where it
    // lies and not for being absent. The directory wdata lies inside but is no file.
    const char* refused[] = {
        "missing.txt", "",      "..\\secret.txt", "wdata/../../secret.txt",
        "link.txt",    "wdata", "/etc/passwd",
    };
    for (const char* path : refused) EXPECT_FALSE(shell->Open(path)) << path;
    EXPECT_FALSE(shell->Open((base / "secret.txt").string()));
    EXPECT_TRUE(spawned.empty());
}

TEST_F(SdlShellTest, OpensOnlyDocumentsJudgedByTheFileItOpens) {
    for (const char* name : {"setup.exe", "run.sh", "tool.py", "app.desktop", "k.kdelnk", "notes",
                             "page.html", "guide.pdf", "shot.JPG"})
        Write(game / "wdata" / name, "x");
    // The link's relative target is resolved from wdata, so tool.txt leads to tool.py and is
    // refused in spite of its harmless ending.
    fs::create_symlink("tool.py", game / "wdata" / "tool.txt");
    for (const char* path :
         {"wdata/setup.exe", "wdata/run.sh", "wdata/tool.py", "wdata/app.desktop", "wdata/k.kdelnk",
          "wdata/notes", "wdata/tool.txt"})
        EXPECT_FALSE(shell->Open(path)) << path;
    EXPECT_TRUE(spawned.empty());
    // The ending is matched without regard to case, as shot.JPG shows, while a name with no
    // ending, such as notes above, is refused.
    for (const char* path : {"wdata/page.html", "wdata/guide.pdf", "wdata/shot.JPG"})
        EXPECT_TRUE(shell->Open(path)) << path;
    EXPECT_EQ(spawned.size(), 3u);
}

TEST_F(SdlShellTest, ShortcutsOpenOnlyTheirWebLinks) {
    EXPECT_TRUE(shell->Open("play.url"));
    EXPECT_TRUE(shell->Open("website.url"));
    EXPECT_FALSE(shell->Open("evil.url"));
    EXPECT_FALSE(shell->Open("script.url"));
    // Guards the indexing below. Had a refused shortcut been launched after the good ones, it
    // would be the last entry and fail the second comparison.
    ASSERT_GE(spawned.size(), 2u);
    // The file ends its lines with CR and LF; the link must come out without the CR. The other
    // shortcut writes its key in small letters.
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://example.org/play"}));
    EXPECT_EQ(spawned.back(), (std::vector<std::string>{"xdg-open", "http://example.org/"}));
}

// A shortcut is a few lines; one of gigabytes is not read through.
TEST_F(SdlShellTest, AHugeShortcutIsNotRead) {
    // The file begins with a valid shortcut, so only its size, 8,589,934,592 bytes, can be the
    // reason for the refusal.
    ASSERT_TRUE(testing::MakeSparseFile((game / "big.url").string(), std::int64_t{8} << 30,
                                        "[InternetShortcut]\nURL=https://example.org/\n"));
    EXPECT_FALSE(shell->Open("big.url"));
    EXPECT_TRUE(spawned.empty());
}

TEST_F(SdlShellTest, OpenUrlTakesOnlyHttpAndHttps) {
    EXPECT_TRUE(shell->OpenUrl("http://example.org/cgi/version.pl?prg=Rubezhan&show&type=0"));
    EXPECT_TRUE(shell->OpenUrl("HTTPS://example.org"));
    // Besides other schemes, these cover a link with no host, a word that a program would take for
    // an option, and a space or line break within the link.
    for (const char* url : {"ftp://example.org", "file:///etc/passwd", "http://", "-h",
                            "http://exa mple.org", "http://example.org/\nx", "example.org"})
        EXPECT_FALSE(shell->OpenUrl(url)) << url;
    EXPECT_EQ(spawned.size(), 2u);
    // The link is one argument of its own, never a command line.
    EXPECT_EQ(spawned[0][1], "http://example.org/cgi/version.pl?prg=Rubezhan&show&type=0");
}

// A file the desktop cannot be given says why, the missing program to open it included.
TEST_F(SdlShellTest, WhatIsNotOpenedSaysWhy) {
    const struct {
        const char* path;
        const char* says;
    } cases[] = {
        {"wdata/missing.txt", "is not there"},
        {"link.txt", "outside the game directory"},
        {"wdata", "not a file"},
        {"evil.url", "no web link"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(shell->Open(c.path, why)) << c.path;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.path << ": " << why;
    }

    // The desktop's own program, looked up in a PATH that does not have it.
    fs::create_directories(base / "bin");
    const char* path = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv gave.
    const std::string oldPath = path ? path : "";
    ::setenv("PATH", (base / "bin").c_str(), 1);
    // With no callback this shell uses its own launcher, so the search through PATH is the real
    // one; bin is empty and nothing can be found.
    SdlShell desktop(game.string());
    std::string why;
    const bool opened = desktop.Open("wdata/readme.txt", why);
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_NE(why.find("no program to open it"), std::string::npos) << why;
    EXPECT_NE(why.find("xdg-open"), std::string::npos) << why;
}

// StartDetached returns the process id of a direct child, which is why the test can wait for it
// and read the program's own exit status.
TEST(SdlShellSpawn, StartsAProgramFromThePathWithoutAShell) {
    const pid_t pid = SdlShell::StartDetached({"sh", "-c", "exit 7"});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 7);
    // One argument stays one argument, whatever it holds.
    const pid_t quoted = SdlShell::StartDetached({"test", "a b;c", "=", "a b;c"});
    // The test program exits with 0 only if its two strings are equal. Split at the space, or read
    // by a shell at the semicolon, the arguments would no longer form that comparison.
    ASSERT_GT(quoted, 0);
    ASSERT_EQ(waitpid(quoted, &status, 0), quoted);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A program that cannot be started is reported to the caller as -1, not as the exit status of
    // a child.
    EXPECT_EQ(SdlShell::StartDetached({"rz-no-such-program"}), -1);
    EXPECT_EQ(SdlShell::StartDetached({}), -1);
}

}  // namespace
}  // namespace rz
