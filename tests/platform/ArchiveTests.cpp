/*
 * Checks that data archives survive saving and reopening, and that damaged ones are refused with a
 * message naming the file and the record. Some tests go through the disk, from Add and Save to
 * Open and Read, in a directory they make and remove themselves. The others build the bytes in
 * memory with RawArchive, bend one field or cut the end, and hand them to OpenMemory. Faults in
 * the headers must show on opening, while a bad compressed stream shows only when its record is
 * read or unpacked.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Archive.h"

namespace rz {
namespace {

// A new directory of the test's own: nothing the archive writes can lead outside it.
std::filesystem::path OwnTempDir() {
    // mkdtemp writes the chosen name over the six X in place, so the pattern has to be a writable
    // string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "rz_archive_XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

TEST(Archive, RoundTripKeepsKeysKindsAndBytes) {
    const auto dir = OwnTempDir();
    const std::string path = (dir / "roundtrip.vrk").string();
    Archive out;
    out.Add("fon_1", RecordKind::Image, std::string(1000, 'x'));
    out.Add("Cursor.pss", RecordKind::Particle, "abc");
    // A record without bytes is valid and has to come back as such.
    out.Add("empty", RecordKind::Raw, "");
    ASSERT_TRUE(out.Save(path)) << out.Error();

    Archive in;
    ASSERT_TRUE(in.Open(path)) << in.Error();
    ASSERT_EQ(in.Count(), 3u);
    // Keys are found whatever their case, and the result is the record's index in the order of
    // adding.
    EXPECT_EQ(in.Find("FON_1"), 0);
    EXPECT_EQ(in.Record(1).kind, RecordKind::Particle);
    std::string bytes;
    ASSERT_TRUE(in.Read(0, bytes));
    EXPECT_EQ(bytes, std::string(1000, 'x'));
    // The buffer still holds the 1000 bytes of the first read, so finding it empty also shows that
    // Read replaces what was there.
    ASSERT_TRUE(in.Read(2, bytes));
    EXPECT_TRUE(bytes.empty());
    std::filesystem::remove_all(dir);
}

// Archive bytes written by hand, so that each can be damaged in one place.
struct RawRecord {
    // With this constructor a brace list gives just key, kind and payload, and the damage fields
    // below keep values that mean undamaged.
    RawRecord(std::string k, std::uint8_t t, std::string p)
        : key(std::move(k)), kind(t), payload(std::move(p)) {}
    std::string key;
    std::uint8_t kind = 0;
    std::string payload;         // unpacked
    long long sizeDelta = 0;     // added to the stored unpacked size
    std::string packedOverride;  // stored in place of the zlib stream when set
    bool overridePacked = false;
    long long packedSizeOverride = -1;  // stored packed size when >= 0
};

void PutU32(std::string& s, std::uint32_t v) {
    // Low byte first, whatever the machine: 1 becomes 01 00 00 00.
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Pack(const std::string& bytes) {
    // compressBound gives the worst case for the buffer; compress2 then sets len to the real
    // length, and the string is cut to that.
    uLongf len = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(len, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &len,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9);
    out.resize(len);
    return out;
}

// Lays out the magic, version and record count, 12 bytes in all, then for each record a two-byte
// key length, the key, a kind byte, the unpacked size, the packed size and the packed bytes. A
// negative count stands for the true number of records.
std::string RawArchive(const std::vector<RawRecord>& records, std::uint32_t version = 1,
                       long long count = -1) {
    std::string s = "RZVK";
    PutU32(s, version);
    PutU32(s, static_cast<std::uint32_t>(count >= 0 ? count : (long long)records.size()));
    for (const RawRecord& r : records) {
        s += static_cast<char>(r.key.size() & 0xFF);
        s += static_cast<char>(r.key.size() >> 8);
        s += r.key;
        s += static_cast<char>(r.kind);
        // The stored packed size follows whatever bytes are really put in, so a replaced stream
        // still leaves the records correctly framed unless packedSizeOverride says otherwise.
        const std::string packed = r.overridePacked ? r.packedOverride : Pack(r.payload);
        PutU32(s, static_cast<std::uint32_t>((long long)r.payload.size() + r.sizeDelta));
        PutU32(s, static_cast<std::uint32_t>(r.packedSizeOverride >= 0 ? r.packedSizeOverride
                                                                       : (long long)packed.size()));
        s += packed;
    }
    return s;
}

// Proves the hand-written layout against the reader; without it, the damage tests could pass
// merely because RawArchive got the format wrong. Reading record 1 first also needs the reader to
// step over record 0 correctly.
TEST(Archive, HandMadeArchiveReadsLikeASavedOne) {
    Archive a;
    ASSERT_TRUE(a.OpenMemory(RawArchive({{"fon_1", 1, std::string(300, 'q')}, {"b", 0, "xyz"}}),
                             "Data/data.vrk"))
        << a.Error();
    std::string bytes;
    ASSERT_TRUE(a.Read(1, bytes)) << a.Error();
    EXPECT_EQ(bytes, "xyz");
}

TEST(Archive, DamagedFilesNameTheFileAndTheRecordAndStayInBounds) {
    // An intact record comes first so that the messages have to point at the second. They count
    // records from 1.
    const RawRecord good{"good", 1, std::string(200, 'g')};
    RawRecord bad{"bad", 1, std::string(100, 'b')};
    const std::string whole = RawArchive({good, bad});
    // The length of an archive holding only the first record is the offset at which the second
    // begins in the whole one.
    const std::size_t secondStart = RawArchive({good}).size();

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The cuts are counted from the layout. Nine bytes end inside the 12-byte header; secondStart
    // + 3 keeps the key length and one of its three letters; 2 + 3 + 1 + 5 keeps the key, the kind
    // and five of the eight bytes of sizes.
    std::vector<Case> cases = {
        {"empty file", "", "Data/data.vrk: not a data archive"},
        {"header cut short", whole.substr(0, 9), "Data/data.vrk: not a data archive"},
        {"another kind of file", "PK\x03\x04" + whole.substr(4), "not a data archive"},
        {"newer version", RawArchive({good}, 2), "unsupported archive version 2"},
        {"absurd record count", RawArchive({good}, 1, 0x7FFFFFFF), "does not fit the file"},
        {"second key cut short", whole.substr(0, secondStart + 3), "record 2: truncated key"},
        {"second header cut short", whole.substr(0, secondStart + 2 + 3 + 1 + 5),
         "record 2 \"bad\": truncated header"},
        {"record cut short", whole.substr(0, whole.size() - 5), "record 2 \"bad\": packed size"},
        {"trailing bytes", whole + "junk", "unexpected bytes after the last record"},
    };
    {
        RawRecord r = bad;
        // 2147483632 in decimal, the number the message must show; it is far larger than the file,
        // so the reader has to compare it with the bytes left.
        r.packedSizeOverride = 0x7FFFFFF0;
        cases.push_back({"packed size past the end", RawArchive({good, r}),
                         "record 2 \"bad\": packed size 2147483632 runs past the end"});
    }
    {
        RawRecord r = bad;
        // The stored size becomes 100 + 2147483647 = 2147483747 while the packed size stays right,
        // so only the check of the unpacked size can refuse it.
        r.sizeDelta = 0x7FFFFFFFLL;
        cases.push_back({"absurd size", RawArchive({good, r}), "record 2 \"bad\": size"});
    }
    {
        RawRecord r = bad;
        r.kind = 9;
        cases.push_back(
            {"unknown kind", RawArchive({good, r}), "record 2 \"bad\": unknown kind 9"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new archive for each case, so that no error or record is carried over from the one
        // before.
        Archive a;
        EXPECT_FALSE(a.OpenMemory(c.bytes, "Data/data.vrk"));
        EXPECT_NE(a.Error().find("Data/data.vrk: "), std::string::npos) << a.Error();
        EXPECT_NE(a.Error().find(c.message), std::string::npos) << a.Error();
        // Nothing is kept of a refused file, not even the intact first record.
        EXPECT_EQ(a.Count(), 0u);
    }
}

// The headers here agree with the bytes that follow them, so opening succeeds and the damage is
// met only by Read.
TEST(Archive, RecordsThatDoNotUnpackNameTheRecordOnRead) {
    RawRecord garbage{"fon_2", 1, std::string(64, 'z')};
    garbage.overridePacked = true;
    garbage.packedOverride = "this is no zlib stream";
    RawRecord longer{"nemec", 1, std::string(64, 'n')};
    longer.sizeDelta = 10;  // claims more than the stream holds
    RawRecord shorter{"grib", 1, std::string(64, 'm')};
    // The record claims 54 bytes and the stream yields 64, which does not fit; that is reported as
    // damaged data, whereas a stream that ends early at 64 of 74 gets a message with both sizes.
    shorter.sizeDelta = -10;  // the stream holds more than claimed
    RawRecord cut{"tree", 1, std::string(5000, 't')};
    cut.overridePacked = true;
    // A proper beginning of a stream that breaks off after 10 bytes.
    cut.packedOverride = Pack(std::string(5000, 't')).substr(0, 10);

    Archive a;
    ASSERT_TRUE(a.OpenMemory(RawArchive({{"ok", 0, "fine"}, garbage, longer, shorter, cut}),
                             "Data/gdata.vrk"))
        << a.Error();
    const char* messages[] = {"record 2 \"fon_2\": damaged compressed data",
                              "record 3 \"nemec\": unpacks to 64 bytes, expected 74",
                              "record 4 \"grib\": damaged compressed data",
                              "record 5 \"tree\": damaged compressed data"};
    // Filled beforehand so that the first failing read has to clear it; a caller must not take old
    // bytes for the record's.
    std::string bytes = "left over";
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_FALSE(a.Read(i, bytes));
        EXPECT_TRUE(bytes.empty());
        EXPECT_NE(a.Error().find(std::string("Data/gdata.vrk: ") + messages[i - 1]),
                  std::string::npos)
            << a.Error();
    }
    // The damage of one record leaves the others readable.
    ASSERT_TRUE(a.Read(0, bytes)) << a.Error();
    EXPECT_EQ(bytes, "fine");
    // Index 5 is one past the last of the five records, and the message counts from 1, hence
    // record 6.
    EXPECT_FALSE(a.Read(5, bytes));
    EXPECT_NE(a.Error().find("no record 6"), std::string::npos);
}

// A damaged key goes into the message escaped: a NUL must not cut the reason off, and control
// bytes must not reach the terminal.
TEST(Archive, AKeysRawBytesAreShownEscaped) {
    struct Case {
        std::string key;
        std::string shown;
    };
    // The first key needs its length given, since the literal would otherwise end at the NUL.
    // Control bytes turn into \x and two capital hex digits, Cyrillic letters of the code page
    // come out as UTF-8, and a plain backslash stays as it is.
    const std::vector<Case> cases = {
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2J\x1b]0;owned\x07", "\\x1B[2J\\x1B]0;owned\\x07"},
        {"line\r\nnext\ttab\x7f", "line\\x0D\\x0Anext\\x09tab\\x7F"},
        {"\x98", "\\x98"},  // a byte the code page has no letter for
        {"\xe3\xf0\xe8\xe1", "гриб"},
        {"dir\\c.pss", "dir\\c.pss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Archive a;
        // The key reaches a message by two ways: here through the unknown kind 9 while opening,
        // and below through a stream that fails in Unpack.
        EXPECT_FALSE(a.OpenMemory(RawArchive({{c.key, 9, "x"}}), "Data/data.vrk"));
        // Copied now, because the next OpenMemory works on the same archive and its error.
        const std::string opened = a.Error();
        RawRecord packed{c.key, 1, std::string(64, 'z')};
        packed.overridePacked = true;
        packed.packedOverride = "this is no zlib stream";
        ASSERT_TRUE(a.OpenMemory(RawArchive({packed}), "Data/data.vrk")) << a.Error();
        std::string bytes, read;
        // Unpack hands its reason back in the last argument, so the message is taken from there
        // and not from Error().
        EXPECT_FALSE(a.Unpack(0, bytes, read));
        const std::vector<std::pair<std::string, std::string>> messages = {
            {opened, "Data/data.vrk: record 1 \"" + c.shown + "\": unknown kind 9"},
            {read, "Data/data.vrk: record 1 \"" + c.shown + "\": damaged compressed data"},
        };
        for (const auto& [message, expected] : messages) {
            // rfind from position 0 matches only at the start, so this checks the beginning and
            // leaves the rest of the message free.
            EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
            EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](char ch) {
                // Without the cast, the UTF-8 bytes of the Cyrillic key would be negative where
                // char is signed and would count as control bytes.
                return static_cast<unsigned char>(ch) < 32 || ch == 127;
            })) << message;
        }
    }
}

TEST(Archive, MissingFileAndUpdateMode) {
    const auto dir = OwnTempDir();
    const std::string path = (dir / "data1.vrk").string();
    Archive a;
    EXPECT_FALSE(a.Open(path));
    EXPECT_EQ(a.Error(), path + ": cannot open the file");
    // Update mode creates the file on disk at once; the second archive below opens it in the
    // ordinary way and finds a valid header with no records.
    ASSERT_TRUE(a.Open(path, true)) << a.Error();  // created empty
    EXPECT_EQ(a.Count(), 0u);
    Archive again;
    ASSERT_TRUE(again.Open(path)) << again.Error();
    EXPECT_EQ(again.Count(), 0u);
    // An existing damaged file is reported, not replaced, even for update.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "RZVK\x01";
    EXPECT_FALSE(a.Open(path, true));
    EXPECT_NE(a.Error().find("not a data archive"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rz
