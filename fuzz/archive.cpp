// Feeds bytes to the archive reader as a whole file, reads every record, and decodes the
// image and font records among them; the same bytes also go straight to the record decoders.

#include "platform/Archive.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/DataRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    rz::ImageRecord image;
    rz::FontRecord font;
    rz::DecodeImageRecord(bytes, image, error);
    rz::DecodeFontRecord(bytes, font, error);

    rz::Archive archive;
    if (!archive.OpenMemory(bytes, "fuzz.vrk")) return 0;
    std::string record;
    for (std::size_t i = 0; i < archive.Count(); ++i) {
        if (!archive.Read(i, record)) continue;
        archive.Find(archive.Record(i).key);
        if (archive.Record(i).kind == rz::RecordKind::Image)
            rz::DecodeImageRecord(record, image, error);
        else if (archive.Record(i).kind == rz::RecordKind::Font)
            rz::DecodeFontRecord(record, font, error);
    }
    return 0;
}
