// Saving a file the game keeps (the update archive here; Config.cfg in the shell's tests): the
// new bytes go to a temporary of the save's own, reach the disk, and only then replace the old
// file. Nothing already standing beside the file is written through, and a failure leaves the
// old file and says why.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/FixedRandomTags.h"
#include "tests/platform/OwnTempDir.h"

namespace rz {
namespace {

namespace fs = std::filesystem;

class FileSaving : public ::testing::Test {
  protected:
    FileSaving() {
        fs::current_path(dir_.Path());
        fs::create_directory("Data");
    }
    ~FileSaving() override { fs::current_path(old_); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Every name in the directory, sorted.
    static std::vector<std::string> Names(const std::string& dir) {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path old_ = fs::current_path();
    testing::OwnTempDir dir_{"rz_save"};
};

// The old temporary name holds a pipe or a link: the save never opens it (it would wait for a
// reader for ever, or write wherever the link leads) and leaves it as it is.
TEST_F(FileSaving, APipeOrALinkAtTheOldTemporaryNameIsNeverWrittenThrough) {
    ASSERT_EQ(::mkfifo("Data/data1.vrk.tmp", 0644), 0);
    Archive created;
    ASSERT_TRUE(created.Open("Data/data1.vrk", true)) << created.Error();
    EXPECT_EQ(fs::symlink_status("Data/data1.vrk.tmp").type(), fs::file_type::fifo);
    Archive reopened;
    ASSERT_TRUE(reopened.Open("Data/data1.vrk")) << reopened.Error();
    EXPECT_EQ(reopened.Count(), 0u);

    fs::remove("Data/data1.vrk");
    fs::remove("Data/data1.vrk.tmp");
    Write("Data/elsewhere", "not the game's");
    fs::create_symlink("elsewhere", "Data/data1.vrk.tmp");
    ASSERT_TRUE(created.Open("Data/data1.vrk", true)) << created.Error();
    EXPECT_EQ(Read("Data/elsewhere"), "not the game's");
    EXPECT_FALSE(fs::is_symlink("Data/data1.vrk"));
    ASSERT_TRUE(reopened.Open("Data/data1.vrk")) << reopened.Error();

    // And an archive saved over an old one.
    Archive update;
    update.Add("font", RecordKind::Raw, "bytes");
    ASSERT_TRUE(update.Save("Data/data1.vrk")) << update.Error();
    EXPECT_EQ(Read("Data/elsewhere"), "not the game's");
    ASSERT_TRUE(reopened.Open("Data/data1.vrk")) << reopened.Error();
    EXPECT_EQ(reopened.Count(), 1u);
    EXPECT_EQ(Names("Data"), (std::vector<std::string>{"data1.vrk", "elsewhere"}))
        << "the old name's link is a killed run's, and only the link goes";
}

// The name a save draws for its temporary may be taken already: by another copy's temporary, a
// link or a directory. The save opens none of them (it would write into the other copy's file,
// or wherever the link leads) and draws again.
TEST_F(FileSaving, WhatStandsAtTheTemporaryNameASaveDrawsIsNeverOpened) {
    Write("Data/elsewhere", "not the game's");
    const std::string prefix = "data1.vrk.tmp." + std::to_string(::getpid()) + ".";
    const std::string taken = prefix + "00000000000000aa";
    const std::string next = prefix + "00000000000000bb";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> put;
        fs::file_type type;
    };
    const std::vector<Case> cases = {
        {"another copy's temporary", [](const std::string& p) { Write(p, "another copy's"); },
         fs::file_type::regular},
        {"a link", [](const std::string& p) { fs::create_symlink("elsewhere", p); },
         fs::file_type::symlink},
        {"a directory", [](const std::string& p) { fs::create_directory(p); },
         fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.put("Data/" + taken);
        Archive update;
        update.Add("font", RecordKind::Raw, c.what);
        {
            const testing::FixedRandomTags tags({0xaa, 0xbb});
            ASSERT_TRUE(update.Save("Data/data1.vrk")) << update.Error();
            EXPECT_EQ(tags.Drawn(), 2u) << "the taken name, then a free one";
        }
        EXPECT_EQ(fs::symlink_status("Data/" + taken).type(), c.type);
        if (c.type == fs::file_type::regular) {
            EXPECT_EQ(Read("Data/" + taken), "another copy's");
        }
        EXPECT_EQ(Read("Data/elsewhere"), "not the game's");
        EXPECT_FALSE(fs::exists("Data/" + next)) << "renamed over the archive";
        Archive reopened;
        ASSERT_TRUE(reopened.Open("Data/data1.vrk")) << reopened.Error();
        EXPECT_EQ(reopened.Count(), 1u);
        EXPECT_EQ(Names("Data"), (std::vector<std::string>{"data1.vrk", taken, "elsewhere"}));
        fs::remove("Data/" + taken);
    }
}

// A disk that is full: the save fails at the write, leaves the old archive whole (or none where
// there was none) and no temporary, and says which file and why.
TEST_F(FileSaving, AFullDiskLeavesTheOldArchiveWholeAndSaysWhy) {
    // Made where there is none.
    std::string said = testing::OnAFullDisk(4, [] {
        Archive a;
        return a.Open("Data/data1.vrk", true) ? std::string("created") : a.Error();
    });
    EXPECT_EQ(said.rfind("Data/data1.vrk: cannot write the file: ", 0), 0u) << said;
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    EXPECT_EQ(Names("Data"), std::vector<std::string>{});

    // Saved over an old one.
    Archive old;
    old.Add("font", RecordKind::Raw, std::string(100, 'f'));
    ASSERT_TRUE(old.Save("Data/data1.vrk")) << old.Error();
    const std::string before = Read("Data/data1.vrk");
    said = testing::OnAFullDisk(before.size() + 10, [] {
        Archive a;
        if (!a.Open("Data/data1.vrk", true)) return "not opened: " + a.Error();
        // Bytes that do not pack, so the new archive outgrows the old.
        std::string noise(4000, '\0');
        std::uint32_t x = 1;
        for (char& ch : noise) ch = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
        a.Add("more", RecordKind::Raw, noise);
        return a.Save("Data/data1.vrk") ? std::string("saved") : a.Error();
    });
    EXPECT_EQ(said.rfind("Data/data1.vrk: cannot write the file: ", 0), 0u) << said;
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    EXPECT_EQ(Read("Data/data1.vrk"), before);
    EXPECT_EQ(Names("Data"), std::vector<std::string>{"data1.vrk"});
}

// The same save for any file: each failure names its reason, and nothing is left behind.
TEST_F(FileSaving, EachFailureOfASaveSaysWhyAndLeavesNoTemporary) {
    fs::create_directory("folder");
    Write("folder/readonly", "kept");
    fs::permissions("folder/readonly", fs::perms::owner_read);
    struct Case {
        const char* what;
        std::string path;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a directory in its place", "folder", "it is a directory, not a file"},
        {"a read-only file", "folder/readonly", "the file is read-only"},
        {"a directory that is not there", "missing/file", "No such file or directory"},
        {"a file taken for a directory", "folder/readonly/file", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(ReplaceFileBytes(c.path, "new", why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(Names("folder"), std::vector<std::string>{"readonly"});
    }
    EXPECT_EQ(Read("folder/readonly"), "kept");
}

}  // namespace
}  // namespace rz
