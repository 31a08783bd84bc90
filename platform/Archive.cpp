/*
 * Reads and writes keyed archives, working from a copy of the whole file in memory. Opening parses
 * only the index: each record keeps an offset into that image, and its bytes are unpacked on
 * request. Added records are compressed at once and held apart from the index, so they can't be
 * found or read until a save writes old and new together and parses the result as the new image.
 * Offsets and image must therefore change together.
 */
#include "platform/Archive.h"

#include <zlib.h>

#include "platform/FileBytes.h"
#include "platform/Text.h"

namespace rz {
namespace {

// Four characters with no terminating NUL, so each use passes the length 4 explicitly.
constexpr char kMagic[4] = {'R', 'Z', 'V', 'K'};

// Advances pos only on success. The unsigned char casts matter where char is signed: byte 0x80
// would otherwise widen to 0xFFFFFF80 and overwrite the higher bytes.
bool ReadU32(const std::string& s, std::size_t& pos, std::uint32_t& v) {
    if (s.size() - pos < 4 || pos > s.size()) return false;
    v = static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos])) |
        static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + 1])) << 8 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + 2])) << 16 |
        static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + 3])) << 24;
    pos += 4;
    return true;
}

bool ReadU16(const std::string& s, std::size_t& pos, std::uint16_t& v) {
    // pos is compared first because the subtraction is unsigned and would wrap to a huge value if
    // pos lay past the end.
    if (pos > s.size() || s.size() - pos < 2) return false;
    v = static_cast<std::uint16_t>(static_cast<unsigned char>(s[pos]) |
                                   static_cast<unsigned char>(s[pos + 1]) << 8);
    pos += 2;
    return true;
}

void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutU16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

}  // namespace

// Prefixes path_, so path_ must be set before anything that can fail. The constant false lets
// callers return the call directly.
bool Archive::Fail(std::string message) {
    error_ = path_ + ": " + std::move(message);
    return false;
}

bool Archive::Open(const std::string& path, bool forUpdate) {
    // Also drops records added but not yet saved.
    Close();
    path_ = path;
    std::string bytes, why;
    switch (ReadFileBytes(path, kMaxArchiveFileBytes, bytes, why)) {
        case FileRead::Missing: {
            if (!forUpdate) return Fail("cannot open the file");
            // A separate archive writes the new file; this one is already empty after Close, which
            // matches what was written.
            Archive empty;
            if (!empty.Save(path)) {
                error_ = empty.Error();
                return false;
            }
            return true;
        }
        case FileRead::Failed:
            // Never created over: whatever is there may be the player's.
            return Fail(why);
        case FileRead::Ok:
            break;
    }
    return OpenMemory(std::move(bytes), path);
}

bool Archive::OpenMemory(std::string bytes, const std::string& displayName) {
    records_.clear();
    path_ = displayName;
    image_ = std::move(bytes);
    error_.clear();
    if (ParseIndex()) return true;
    // A damaged archive holds no records at all, not the ones before the damage.
    records_.clear();
    image_.clear();
    return false;
}

bool Archive::ParseIndex() {
    const std::string& s = image_;
    // 12 bytes are the magic, version and count, so the two unchecked reads below cannot fail.
    if (s.size() < 12 || s.compare(0, 4, kMagic, 4) != 0) return Fail("not a data archive");
    std::size_t pos = 4;
    std::uint32_t version = 0, count = 0;
    ReadU32(s, pos, version);
    ReadU32(s, pos, count);
    if (version != kVersion) return Fail("unsupported archive version " + std::to_string(version));
    // Each record needs at least 11 bytes, so a count beyond that is damage.
    if (count > (s.size() - pos) / 11)
        return Fail("record count " + std::to_string(count) + " does not fit the file");
    records_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = "record " + std::to_string(i + 1);
        std::uint16_t keyLen = 0;
        if (!ReadU16(s, pos, keyLen) || s.size() - pos < keyLen)
            return Fail(where + ": truncated key");
        ArchiveRecord r;
        r.key = s.substr(pos, keyLen);
        pos += keyLen;
        const std::string named = where + " \"" + ShownText(r.key) + "\"";
        if (pos >= s.size()) return Fail(named + ": truncated header");
        auto kind = static_cast<std::uint8_t>(s[pos++]);
        if (kind > static_cast<std::uint8_t>(RecordKind::Particle))
            return Fail(named + ": unknown kind " + std::to_string(kind));
        r.kind = static_cast<RecordKind>(kind);
        if (!ReadU32(s, pos, r.size) || !ReadU32(s, pos, r.packedSize))
            return Fail(named + ": truncated header");
        // Checked here because Unpack allocates this many bytes before it looks at the compressed
        // data.
        if (r.size > kMaxRecordSize)
            return Fail(named + ": size " + std::to_string(r.size) + " is too large");
        // Compared with what remains instead of adding to pos, so a huge packed size cannot wrap
        // the sum.
        if (r.packedSize > s.size() - pos)
            return Fail(named + ": packed size " + std::to_string(r.packedSize) +
                        " runs past the end of the file");
        r.offset = pos;
        pos += r.packedSize;
        records_.push_back(std::move(r));
    }
    if (pos != s.size()) return Fail("unexpected bytes after the last record");
    return true;
}

void Archive::Close() {
    records_.clear();
    image_.clear();
    added_.clear();
    error_.clear();
}

// A linear search; when keys repeat, the first record wins.
int Archive::Find(std::string_view key) const {
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (SameTextAscii(records_[i].key, key)) return static_cast<int>(i);
    return -1;
}

// A success leaves error_ as it was, so an earlier message can remain.
bool Archive::Read(std::size_t i, std::string& out) {
    std::string why;
    if (Unpack(i, out, why)) return true;
    error_ = std::move(why);
    return false;
}

bool Archive::Unpack(std::size_t i, std::string& out, std::string& error) const {
    out.clear();
    const auto fail = [&](const std::string& message) {
        error = path_ + ": " + message;
        return false;
    };
    if (i >= records_.size()) return fail("no record " + std::to_string(i + 1));
    const ArchiveRecord& r = records_[i];
    const std::string named = "record " + std::to_string(i + 1) + " \"" + ShownText(r.key) + "\"";
    out.resize(r.size);
    // Goes in as the room in out and comes back as the number of bytes written.
    uLongf destLen = r.size;
    // With no packed bytes there is no zlib stream to hand over.
    if (r.size == 0 && r.packedSize == 0) return true;
    int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &destLen,
                        reinterpret_cast<const Bytef*>(image_.data() + r.offset), r.packedSize);
    if (rc != Z_OK) {
        out.clear();
        return fail(named + ": damaged compressed data (zlib error " + std::to_string(rc) + ")");
    }
    // A stream shorter than the recorded size still returns Z_OK, so the length needs its own
    // check; a longer one already failed above for lack of room.
    if (destLen != r.size) {
        out.clear();
        return fail(named + ": unpacks to " + std::to_string(destLen) + " bytes, expected " +
                    std::to_string(r.size));
    }
    return true;
}

void Archive::Add(std::string key, RecordKind kind, std::string_view bytes) {
    ArchiveRecord r;
    r.key = std::move(key);
    r.kind = kind;
    r.size = static_cast<std::uint32_t>(bytes.size());
    // compressBound gives the worst-case size; the buffer is cut to the real length afterwards.
    std::string packed(compressBound(static_cast<uLong>(bytes.size())), '\0');
    uLongf len = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &len,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9);
    packed.resize(len);
    r.packedSize = static_cast<std::uint32_t>(len);
    added_.emplace_back(std::move(r), std::move(packed));
}

bool Archive::Save(const std::string& path) {
    std::string out(kMagic, 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(records_.size() + added_.size()));
    for (const ArchiveRecord& r : records_) {
        PutU16(out, static_cast<std::uint16_t>(r.key.size()));
        out += r.key;
        out += static_cast<char>(r.kind);
        PutU32(out, r.size);
        PutU32(out, r.packedSize);
        // Old records are copied still packed, straight from the current image, so saving never
        // recompresses them.
        out.append(image_, r.offset, r.packedSize);
    }
    for (const auto& [r, packed] : added_) {
        PutU16(out, static_cast<std::uint16_t>(r.key.size()));
        out += r.key;
        out += static_cast<char>(r.kind);
        PutU32(out, r.size);
        PutU32(out, r.packedSize);
        out += packed;
    }
    std::string why;
    // On failure records_, image_ and added_ are untouched, though path_ now names the target.
    if (!ReplaceFileBytes(path, out, why)) {
        path_ = path;
        return Fail("cannot write the file: " + why);
    }
    // Parsing the written bytes gives every record, old and new, an offset into the new image.
    return OpenMemory(std::move(out), path);
}

}  // namespace rz
