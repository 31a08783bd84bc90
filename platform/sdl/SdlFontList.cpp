/*
 * Turns the font records of an archive into bitmap fonts that draw through one canvas, and looks
 * them up by index or name. Loading decodes each record and its PNG atlas, checks the glyph boxes,
 * makes a texture and only then appends the font. A failure stops the load but keeps the fonts of
 * earlier records.
 */
#include "platform/sdl/SdlFontList.h"

#include "platform/Archive.h"
#include "platform/DataRecords.h"
#include "platform/Text.h"
#include "platform/sdl/PictureDecode.h"

namespace rz {

IFont* SdlFontList::At(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return &fonts_[static_cast<std::size_t>(index)];
}

// Among fonts of equal name the first loaded is found.
IFont* SdlFontList::Find(std::string_view name) {
    for (BitmapFont& f : fonts_)
        if (SameTextAscii(f.Name(), name)) return &f;
    return nullptr;
}

bool SdlFontList::LoadFromArchive(Archive& archive, std::string& error) {
    std::string bytes;
    for (std::size_t i = 0; i < archive.Count(); ++i) {
        if (archive.Record(i).kind != RecordKind::Font) continue;
        if (!archive.Read(i, bytes)) {
            error = archive.Error();
            return false;
        }
        const std::string place = archive.Path() + ": record " + std::to_string(i + 1) + " \"" +
                                  ShownText(archive.Record(i).key) + "\": ";
        FontRecord record;
        std::string why;
        RgbaPicture atlas;
        if (!DecodeFontRecord(bytes, record, why) || !DecodePng(record.png, atlas, why)) {
            error = place + why;
            return false;
        }
        // Right and bottom edges are exclusive: in an atlas 256 wide, x 250 with w 6 fits and w 7
        // fails.
        for (int code = 0; code < 256; ++code) {
            const Glyph& g = record.glyphs[static_cast<std::size_t>(code)];
            if (g.x + g.w > atlas.width || g.y + g.h > atlas.height) {
                error = place + "glyph " + std::to_string(code) + " lies outside the atlas";
                return false;
            }
        }
        const int texture =
            canvas_.CreateTexture(atlas.width, atlas.height, atlas.pixels.data(), why);
        if (texture < 0) {
            error = place + why;
            return false;
        }
        // A deque does not move its elements when appended to, so pointers from At and Find
        // outlast later loads.
        fonts_.emplace_back(archive.Record(i).key, record, texture, &canvas_);
    }
    return true;
}

}  // namespace rz
