#pragma once
// The game's data archives: keyed records, each with a kind and zlib-compressed bytes.
//
// File layout (little-endian):
//   "RZVK"  u32 version (1)  u32 record count
//   per record: u16 key length, key bytes, u8 kind, u32 unpacked size, u32 packed size,
//               packed bytes (zlib stream)
// Every size is checked against the file when it is opened, so a damaged archive is
// reported with the file and the record at fault and never read out of bounds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

enum class RecordKind : std::uint8_t { Raw = 0, Image = 1, Font = 2, Particle = 3 };

struct ArchiveRecord {
    std::string key;
    RecordKind kind = RecordKind::Raw;
    std::uint32_t size = 0;        // unpacked
    std::uint32_t packedSize = 0;  // bytes in the file
    std::size_t offset = 0;        // of the packed bytes within the file image
};

class Archive {
  public:
    static constexpr std::uint32_t kVersion = 1;
    // Records larger than this are taken for damage, not data.
    static constexpr std::uint32_t kMaxRecordSize = 64u << 20;

    // Opens an archive file. With forUpdate a missing file is created empty.
    bool Open(const std::string& path, bool forUpdate = false);
    // Parses an archive image held in memory (what Open does after reading the file).
    bool OpenMemory(std::string bytes, const std::string& displayName);
    void Close();

    const std::string& Path() const { return path_; }
    // What went wrong in the last failed call, naming the file and the record.
    const std::string& Error() const { return error_; }

    std::size_t Count() const { return records_.size(); }
    const ArchiveRecord& Record(std::size_t i) const { return records_[i]; }
    // Index of the record with this key (ASCII case ignored), or -1.
    int Find(std::string_view key) const;
    // Unpacks record i into out; false (with Error) on bad zlib data or a size mismatch.
    bool Read(std::size_t i, std::string& out);
    // The same with the message in error; changes nothing in the archive, so several
    // threads may unpack at once.
    bool Unpack(std::size_t i, std::string& out, std::string& error) const;

    // Building archives (the data builder, and update mode).
    void Add(std::string key, RecordKind kind, std::string_view bytes);
    bool Save(const std::string& path);

  private:
    bool Fail(std::string message);
    bool ParseIndex();

    std::string path_;
    std::string error_;
    std::string image_;  // the whole file
    std::vector<ArchiveRecord> records_;
    // Records added with Add, already packed, kept until Save.
    std::vector<std::pair<ArchiveRecord, std::string>> added_;
};

}  // namespace rz
