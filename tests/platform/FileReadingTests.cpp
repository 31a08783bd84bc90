// Reading a file the game needs: what stands in the file's place is looked at before anything
// opens it, so a pipe, a socket, a device or a directory is refused by what it is, without the
// side effect an open can have, and the message says what it is.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FileBytes.h"
#include "tests/platform/OwnTempDir.h"
#include "tests/platform/SpecialFiles.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

class FileReading : public ::testing::Test {
  protected:
    FileReading() { fs::current_path(dir_.Path()); }
    ~FileReading() override { fs::current_path(old_); }
    fs::path old_ = fs::current_path();
    testing::OwnTempDir dir_{"rz_read"};
};

// Whether anything opened the file (after every link) while it was watched.
class OpenWatch {
  public:
    explicit OpenWatch(const std::string& path)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(fd_ < 0 ? -1 : ::inotify_add_watch(fd_, path.c_str(), IN_OPEN)) {}
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Watching() const { return watch_ >= 0; }
    bool Opened() const {
        alignas(inotify_event) char buffer[4096];
        return ::read(fd_, buffer, sizeof buffer) > 0;
    }

  private:
    int fd_, watch_;
};

TEST_F(FileReading, WhatStandsInTheFilesPlaceIsSaidAndOnlyAFileIsOpened) {
    std::ofstream("file") << "bytes";
    std::ofstream("empty");
    fs::create_directory("folder");
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    ASSERT_TRUE(testing::MakeSocketFile("socket"));
    fs::create_symlink("pipe", "to-pipe");
    fs::create_symlink("file", "to-file");
    fs::create_symlink("nowhere", "to-nowhere");
    fs::create_symlink("loop", "self");
    fs::create_symlink("self", "loop");
    struct Case {
        const char* path;
        FileRead result;
        const char* why;  // all of it
        bool opened;
    };
    const std::vector<Case> cases = {
        {"file", FileRead::Ok, "", true},
        {"empty", FileRead::Ok, "", true},
        {"to-file", FileRead::Ok, "", true},
        {"missing", FileRead::Missing, "is not there", false},
        {"to-nowhere", FileRead::Missing, "is not there", false},
        {"file/inside", FileRead::Missing, "is not there", false},
        {"folder", FileRead::Failed, "is a directory, not a file", false},
        {"pipe", FileRead::Failed, "is a named pipe, not a file", false},
        {"to-pipe", FileRead::Failed, "is a named pipe, not a file", false},
        {"socket", FileRead::Failed, "is a socket, not a file", false},
        {"self", FileRead::Failed, "is a loop of links, not a file", false},
        // Only read and only looked at, never written: the device the description is for.
        {"/dev/null", FileRead::Failed, "is a device, not a file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const bool watched = std::string(c.path) != "/dev/null";
        const OpenWatch watch(c.path);
        std::string bytes = "before", why = "before";
        EXPECT_EQ(ReadFileBytes(c.path, 100, bytes, why), c.result);
        EXPECT_EQ(why, c.why);
        if (c.result != FileRead::Ok) {
            EXPECT_EQ(bytes, "");
        }
        if (watched && watch.Watching()) {
            EXPECT_EQ(watch.Opened(), c.opened);
        }
    }
}

// The look at a file's mode, for every kind there is; a device is judged here, where no save or
// read has to be led to one.
TEST_F(FileReading, EachKindOfModeIsToldApart) {
    const std::vector<std::pair<mode_t, std::string>> cases = {
        {S_IFREG | 0644, ""},
        {S_IFDIR | 0755, "a directory, not a file"},
        {S_IFIFO | 0644, "a named pipe, not a file"},
        {S_IFSOCK | 0755, "a socket, not a file"},
        {S_IFCHR | 0666, "a device, not a file"},
        {S_IFBLK | 0660, "a device, not a file"},
        {S_IFLNK | 0777, "a loop of links, not a file"},
    };
    for (const auto& [mode, what] : cases) EXPECT_EQ(NotAFile(mode), what) << std::oct << mode;
}

}  // namespace
}  // namespace rz
