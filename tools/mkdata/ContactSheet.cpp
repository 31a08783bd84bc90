/*
 * Reads the image and font records out of a built game directory's archives, decodes their PNGs
 * and paints them all onto one tall sheet, saved as a PNG. WriteContactSheet fills two vectors
 * through LoadArchive, then runs one layout loop twice: pass 0 only moves y down to find the
 * height, the sheet is allocated, and pass 1 draws into it. All drawing ends in Blend, which clips
 * to the sheet. Whatever moves x or y must therefore do so in both passes, or the drawing no
 * longer matches the measured height.
 */
#include "tools/mkdata/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"
#include "platform/DataRecords.h"
#include "platform/Text.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/Png.h"

namespace rz::mkdata {
namespace {

constexpr int kSheetWidth = 1600;
constexpr int kMargin = 12;
// Larger cells are shrunk until they fit both limits, keeping their proportions.
constexpr int kMaxCellHeight = 150;
constexpr int kMaxCellWidth = 200;
constexpr std::uint8_t kBack[3] = {36, 38, 46};

// One image record with its PNG already decoded; `archive` is the short name shown in the caption,
// not the file's path.
struct LoadedImage {
    std::string archive, name;
    ImageRecord record;
    Rgba sheet;
};

// The glyph boxes in `record` are pixel positions in `atlas`, so the two must stay together.
struct LoadedFont {
    std::string archive, name;
    FontRecord record;
    Rgba atlas;
};

// Adding 127 before the division rounds to the nearest value: 240 over 36 at alpha 128 is (30720 +
// 4572 + 127) / 255 = 138. The destination's own alpha is left alone, so the sheet stays as opaque
// as it was allocated.
void Blend(Rgba& dst, int x, int y, const std::uint8_t rgb[3], int alpha) {
    if (x < 0 || y < 0 || x >= dst.width || y >= dst.height || alpha <= 0) return;
    std::uint8_t* d = dst.At(x, y);
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>((rgb[c] * alpha + d[c] * (255 - alpha) + 127) / 255);
}

void Fill(Rgba& dst, int x0, int y0, int w, int h, const std::uint8_t rgb[3]) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) Blend(dst, x, y, rgb, 255);
}

// Draws CP1251 text with the pen's top-left at (x, y), the way the game's fonts draw.
void DrawText(Rgba& dst, const LoadedFont& f, int x, int y, const std::string& text,
              const std::uint8_t rgb[3]) {
    // Read as unsigned so that bytes from 128 up, where the Cyrillic letters are, pick the upper
    // half of the glyph table instead of a negative index.
    for (unsigned char c : text) {
        const Glyph& g = f.record.glyphs[c];
        for (int gy = 0; gy < g.h; ++gy)
            for (int gx = 0; gx < g.w; ++gx) {
                if (g.x + gx >= f.atlas.width || g.y + gy >= f.atlas.height) continue;
                // Only the atlas's alpha matters here; the colour comes from the caller.
                const int a = f.atlas.At(g.x + gx, g.y + gy)[3];
                Blend(dst, x + g.offsetX + gx, y + g.offsetY + gy, rgb, a);
            }
        x += g.advance;
    }
}

// Draws one pattern's cell, scaled by s with a box filter, over a checkerboard.
void DrawPattern(Rgba& dst, const LoadedImage& im, int pattern, int dx, int dy, double s) {
    const int cw = static_cast<int>(im.record.cellWidth),
              ch = static_cast<int>(im.record.cellHeight);
    // Patterns lie in the sheet row by row. With a 256 pixel wide sheet and 64 x 64 cells there
    // are 4 columns, so pattern 6 starts at (128, 64). A sheet narrower than one cell still counts
    // as one column, which keeps the divisions below valid.
    const int columns = std::max(1, im.sheet.width / cw);
    const int sx0 = (pattern % columns) * cw, sy0 = (pattern / columns) * ch;
    // Must round the same way as w and h in WriteContactSheet, which spaces the cells by them.
    const int w = std::max(1, static_cast<int>(cw * s)), h = std::max(1, static_cast<int>(ch * s));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t checker[3] = {
                static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) ? 90 : 120),
                static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) ? 90 : 120),
                static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) ? 96 : 128)};
            Blend(dst, dx + x, dy + y, checker, 255);
            // The source columns and rows that this output pixel covers. Shrinking 400 to 200, x =
            // 3 averages columns 6 and 7; growing 32 to 64, x = 4 would get the empty range 2 to
            // 2, and the max widens it to one column.
            const int ax = sx0 + x * cw / w, bx = std::max(ax + 1, sx0 + (x + 1) * cw / w);
            const int ay = sy0 + y * ch / h, by = std::max(ay + 1, sy0 + (y + 1) * ch / h);
            double sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int yy = ay; yy < by && yy < im.sheet.height; ++yy)
                for (int xx = ax; xx < bx && xx < im.sheet.width; ++xx) {
                    const std::uint8_t* p = im.sheet.At(xx, yy);
                    // Colours are weighted by alpha so that the hidden colour of clear pixels does
                    // not tint the edges. n counts the clear pixels too: one opaque red and one
                    // clear pixel give pure red at alpha 128.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                    ++n;
                }
            if (n == 0 || sum[3] <= 0) continue;
            const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(sum[0] / sum[3]),
                                         static_cast<std::uint8_t>(sum[1] / sum[3]),
                                         static_cast<std::uint8_t>(sum[2] / sum[3])};
            Blend(dst, dx + x, dy + y, rgb, static_cast<int>(sum[3] / n + 0.5));
        }
}

// Appends to both vectors, so several archives can be loaded in turn. After a failure they may
// already hold the records read before the bad one.
bool LoadArchive(const std::filesystem::path& path, const std::string& archiveName, bool required,
                 std::vector<LoadedImage>& images, std::vector<LoadedFont>& fonts,
                 std::string& error) {
    // A missing optional archive is a success that adds nothing.
    if (!required && !std::filesystem::exists(path)) return true;
    Archive a;
    if (!a.Open(path.string())) {
        error = a.Error();
        return false;
    }
    for (std::size_t i = 0; i < a.Count(); ++i) {
        const ArchiveRecord& r = a.Record(i);
        if (r.kind != RecordKind::Image && r.kind != RecordKind::Font) continue;
        std::string bytes, why;
        if (!a.Read(i, bytes)) {
            error = a.Error();
            return false;
        }
        // The decoders' messages in `why` do not say which record was at fault, so the file and
        // key are put in front.
        const std::string named = path.string() + ": \"" + r.key + "\": ";
        if (r.kind == RecordKind::Image) {
            LoadedImage im{archiveName, r.key, {}, {}};
            if (!DecodeImageRecord(bytes, im.record, why) ||
                !DecodePng(im.record.png, im.sheet, why)) {
                error = named + why;
                return false;
            }
            images.push_back(std::move(im));
        } else {
            LoadedFont f{archiveName, r.key, {}, {}};
            if (!DecodeFontRecord(bytes, f.record, why) || !DecodePng(f.record.png, f.atlas, why)) {
                error = named + why;
                return false;
            }
            fonts.push_back(std::move(f));
        }
    }
    return true;
}

}  // namespace

bool WriteContactSheet(const std::filesystem::path& gameDir, const std::filesystem::path& out,
                       std::string& error) {
    std::vector<LoadedImage> images;
    std::vector<LoadedFont> fonts;
    // The order of the loads sets the running number in the captions, which goes on across
    // archives: after 30 images in data.vrk, the first of gdata.vrk is number 30.
    if (!LoadArchive(gameDir / "Data" / "data.vrk", "data", true, images, fonts, error) ||
        !LoadArchive(gameDir / "Data" / "gdata.vrk", "gdata", true, images, fonts, error) ||
        !LoadArchive(gameDir / "Data" / "data1.vrk", "data1", false, images, fonts, error))
        return false;

    // Points into `fonts`, so that vector must not grow from here on. Without the named font the
    // first one loaded serves, and with no fonts the captions are left out and take up no height.
    const LoadedFont* label = nullptr;
    for (const LoadedFont& f : fonts)
        if (SameTextAscii(f.name, "PumpDemiBoldLet")) label = &f;
    if (!label && !fonts.empty()) label = &fonts.front();
    const int labelHeight = label ? static_cast<int>(label->record.lineHeight) : 0;

    // Two passes over the same layout: the first measures, the second draws.
    Rgba sheet;
    for (int pass = 0; pass < 2; ++pass) {
        int y = kMargin;
        // Does nothing while measuring, since the sheet has no pixels yet. It never moves y; the
        // callers do that in both passes.
        auto text = [&](const LoadedFont& f, int x, const std::string& s,
                        const std::uint8_t rgb[3]) {
            if (pass == 1) DrawText(sheet, f, x, y, s, rgb);
        };
        const std::uint8_t white[3] = {240, 240, 240}, gold[3] = {255, 210, 110};
        for (std::size_t i = 0; i < images.size(); ++i) {
            const LoadedImage& im = images[i];
            if (label) {
                const std::string caption = std::to_string(i) + "  " + im.archive + "/" + im.name +
                                            "   cell " + std::to_string(im.record.cellWidth) + "x" +
                                            std::to_string(im.record.cellHeight) + ", visible " +
                                            std::to_string(im.record.visibleWidth) + "x" +
                                            std::to_string(im.record.visibleHeight) + ", " +
                                            std::to_string(im.record.patternCount) + " patterns";
                text(*label, kMargin, caption, gold);
                y += labelHeight + 2;
            }
            const double grow = im.record.cellWidth <= 48 && im.record.cellHeight <= 48 ? 2.0 : 1.0;
            // The tightest limit wins: a 32 x 32 cell is doubled to 64 x 64, while a 400 x 300
            // cell gets 0.5 and becomes 200 x 150.
            const double s = std::min({grow, double(kMaxCellHeight) / im.record.cellHeight,
                                       double(kMaxCellWidth) / im.record.cellWidth});
            const int w = std::max(1, static_cast<int>(im.record.cellWidth * s));
            const int h = std::max(1, static_cast<int>(im.record.cellHeight * s));
            int x = kMargin;
            for (std::uint32_t p = 0; p < im.record.patternCount; ++p) {
                // Wraps to a new row when the cell would cross the right margin; cells 200 wide
                // step by 206, so seven fit. The second test keeps the first cell of a row from
                // leaving an empty row above it.
                if (x + w > kSheetWidth - kMargin && x > kMargin) {
                    x = kMargin;
                    y += h + 6;
                }
                if (pass == 1) DrawPattern(sheet, im, static_cast<int>(p), x, y, s);
                x += w + 6;
            }
            y += h + 14;
        }
        // Converted because DrawText takes one byte per character.
        const std::string sample = cp1251("Уровень 7 Пауза АБВГД abc 0123");
        for (const LoadedFont& f : fonts) {
            if (label) {
                text(*label, kMargin,
                     f.archive + "/" + f.name + "   line height " +
                         std::to_string(f.record.lineHeight),
                     gold);
                y += labelHeight + 2;
            }
            text(f, kMargin, sample, white);
            y += static_cast<int>(f.record.lineHeight) + 14;
        }
        // y now stands below the last line, which gives the final height. The fill value 255 also
        // sets alpha, which Fill does not touch.
        if (pass == 0) {
            sheet.width = kSheetWidth;
            sheet.height = std::max(y + kMargin, 2 * kMargin);
            sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 255);
            Fill(sheet, 0, 0, sheet.width, sheet.height, kBack);
        }
    }
    const std::string png = EncodePng(sheet);
    // An empty string is how the encoder reports failure.
    if (png.empty()) {
        error = out.string() + ": libpng could not encode the sheet";
        return false;
    }
    return WriteWholeFile(out, png, error);
}

}  // namespace rz::mkdata
