/*
 * Saves three records of different kinds to a temporary archive, opens it with a second object and
 * compares the count, one key, one kind and the unpacked bytes, a zero-length record among them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Archive.h"

namespace rz {
namespace {

TEST(Archive, RoundTripKeepsKeysKindsAndBytes) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "rz_archive_roundtrip.vrk").string();
    Archive out;
    out.Add("fon_1", RecordKind::Image, std::string(1000, 'x'));
    out.Add("Cursor.pss", RecordKind::Particle, "abc");
    out.Add("empty", RecordKind::Raw, "");
    ASSERT_TRUE(out.Save(path)) << out.Error();

    Archive in;
    ASSERT_TRUE(in.Open(path)) << in.Error();
    ASSERT_EQ(in.Count(), 3u);
    // Stored as fon_1, so this holds only if Find ignores letter case.
    EXPECT_EQ(in.Find("FON_1"), 0);
    EXPECT_EQ(in.Record(1).kind, RecordKind::Particle);
    std::string bytes;
    ASSERT_TRUE(in.Read(0, bytes));
    EXPECT_EQ(bytes, std::string(1000, 'x'));
    ASSERT_TRUE(in.Read(2, bytes));
    EXPECT_TRUE(bytes.empty());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace rz
