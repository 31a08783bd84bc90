/*
 * Turns the text of an SVG sprite sheet into an image record holding its cell layout and a PNG.
 * The root tag's attributes are scanned by hand and checked against each other first, because the
 * sheet size they give sets the size of the rendering. librsvg then draws onto a cairo surface,
 * whose premultiplied pixels are converted to straight RGBA before PNG encoding. Each stage
 * returns false with a reason and stops the ones after it.
 */
#include "tools/mkdata/SvgSheet.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>

namespace rz::mkdata {
namespace {

// Attributes of the first <svg ...> start tag.
bool RootAttributes(std::string_view s, std::map<std::string, std::string>& attrs,
                    std::string& error) {
    std::size_t pos = 0;
    for (;;) {
        pos = s.find("<svg", pos);
        if (pos == std::string_view::npos) {
            error = "no <svg> element";
            return false;
        }
        // The name must end right after "<svg", so a longer name such as "<svgfoo" is passed over.
        // At the end of the text the '\0' fails the test too, and the next find reports the
        // missing element.
        const char after = pos + 4 < s.size() ? s[pos + 4] : '\0';
        if (std::isspace(static_cast<unsigned char>(after)) || after == '>') break;
        pos += 4;
    }
    pos += 4;
    while (pos < s.size()) {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
        // A '/' ends the scan as '>' does, which covers a self-closing tag.
        if (pos >= s.size() || s[pos] == '>' || s[pos] == '/') return true;
        const std::size_t nameStart = pos;
        while (pos < s.size() && s[pos] != '=' && s[pos] != '>' &&
               !std::isspace(static_cast<unsigned char>(s[pos])))
            ++pos;
        std::string name(s.substr(nameStart, pos - nameStart));
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
        // An attribute without '=' is kept with an empty value. The scan resumes at the character
        // that stopped it, which may be the closing '>'.
        if (pos >= s.size() || s[pos] != '=') {
            attrs[name] = "";
            continue;
        }
        ++pos;
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
        if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\'')) {
            error = "attribute " + name + " of <svg> has no quoted value";
            return false;
        }
        const char quote = s[pos++];
        const std::size_t end = s.find(quote, pos);
        if (end == std::string_view::npos) {
            error = "attribute " + name + " of <svg> is not closed";
            return false;
        }
        // The value is stored as raw text, with entities left undecoded; a repeated attribute
        // overwrites the earlier one.
        attrs[name] = std::string(s.substr(pos, end - pos));
        pos = end + 1;
    }
    error = "the <svg> start tag is not closed";
    return false;
}

// A whole number of pixels, optionally followed by "px".
bool ParsePixels(const std::string& text, int& value) {
    // "240px" and "240" both give 240, while "240.5" is refused because strtol stops at the dot. A
    // number too large for long comes back as LONG_MAX and fails the upper limit. value is written
    // only on success.
    std::string t = text;
    if (t.size() > 2 && t.compare(t.size() - 2, 2, "px") == 0) t.resize(t.size() - 2);
    if (t.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    if (*end != '\0' || v <= 0 || v > 16384) return false;
    value = static_cast<int>(v);
    return true;
}

// Splits at the first run of blanks: "50 56" gives 50 and 56. A leading blank leaves the first
// part empty and a trailing one stays in the second, so both are refused. a may already be set
// when b fails.
bool ParsePair(const std::string& text, int& a, int& b) {
    const auto space = text.find_first_of(" \t");
    if (space == std::string::npos) return false;
    const auto second = text.find_first_not_of(" \t", space);
    if (second == std::string::npos) return false;
    return ParsePixels(text.substr(0, space), a) && ParsePixels(text.substr(second), b);
}

struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

bool ReadSheetInfo(std::string_view svg, SheetInfo& info, std::string& error) {
    std::map<std::string, std::string> a;
    if (!RootAttributes(svg, a, error)) return false;
    // Indexing the map gives an empty string for a missing attribute, and ParsePixels refuses
    // that, so absent and malformed values share one message.
    if (!ParsePixels(a["width"], info.width) || !ParsePixels(a["height"], info.height)) {
        error = "the root <svg> needs width and height in whole pixels";
        return false;
    }
    if (!ParsePair(a["data-cell"], info.cellWidth, info.cellHeight)) {
        error = "the root <svg> needs data-cell=\"W H\" (the pattern size)";
        return false;
    }
    if (!ParsePixels(a["data-patterns"], info.patterns)) {
        error = "the root <svg> needs data-patterns=\"N\" (N at least 1)";
        return false;
    }
    info.visibleWidth = info.cellWidth;
    info.visibleHeight = info.cellHeight;
    // count is used because indexing would insert the key; an absent data-visible must keep the
    // whole-cell default set above.
    if (a.count("data-visible") &&
        !ParsePair(a["data-visible"], info.visibleWidth, info.visibleHeight)) {
        error = "data-visible must be \"W H\"";
        return false;
    }
    if (info.visibleWidth > info.cellWidth || info.visibleHeight > info.cellHeight) {
        error = "data-visible is larger than data-cell";
        return false;
    }
    if (info.cellWidth > info.width || info.cellHeight > info.height) {
        error = "data-cell is larger than the sheet";
        return false;
    }
    // Whole cells only: a sheet 250 wide with cells of 60 has 4 columns and the last 10 pixels are
    // ignored. The checks above ensure at least one column and one row, and the 16384 limit keeps
    // the product within int.
    const int columns = info.width / info.cellWidth;
    const int rows = info.height / info.cellHeight;
    if (info.patterns > columns * rows) {
        error = std::to_string(info.patterns) + " patterns do not fit a sheet of " +
                std::to_string(columns) + " x " + std::to_string(rows) + " cells";
        return false;
    }
    return true;
}

bool RenderSvg(std::string_view svg, int width, int height, Rgba& out, std::string& error) {
    GError* gerr = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerr));
    if (!handle) {
        error = std::string("librsvg cannot read it: ") + (gerr ? gerr->message : "unknown error");
        if (gerr) g_error_free(gerr);
        return false;
    }
    // Declared after the handle and before the context, so every return destroys the context
    // first, then the surface, then the handle.
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerr)) {
        error =
            std::string("librsvg cannot render it: ") + (gerr ? gerr->message : "unknown error");
        if (gerr) g_error_free(gerr);
        return false;
    }
    // cairo requires a flush before the surface's memory is read directly, as pending drawing
    // might otherwise be missing.
    cairo_surface_flush(surface.get());
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the stride, in bytes, since cairo may pad them. Each pixel is one
        // native-endian 32-bit word with alpha in the top byte, so the shifts work on either byte
        // order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint8_t* d = out.At(x, y);
            d[3] = static_cast<std::uint8_t>(a);
            // Skipping alpha 0 also keeps the division below from dividing by zero.
            if (a == 0) continue;  // fully clear pixels stay black, so equal sources stay equal
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = (p >> (16 - 8 * c)) & 0xFF;  // red, green, blue
                // Undoes the premultiplication, rounding to nearest: alpha 128 with a stored 64
                // gives (16320 + 64) / 128 = 128. The clamp covers a stored colour above its
                // alpha, which would exceed 255.
                d[c] =
                    static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
            }
        }
    }
    return true;
}

bool BuildImageRecord(std::string_view svg, ImageRecord& record, std::string& error) {
    SheetInfo info;
    if (!ReadSheetInfo(svg, info, error)) return false;
    Rgba pixels;
    if (!RenderSvg(svg, info.width, info.height, pixels, error)) return false;
    record.cellWidth = static_cast<std::uint32_t>(info.cellWidth);
    record.cellHeight = static_cast<std::uint32_t>(info.cellHeight);
    record.visibleWidth = static_cast<std::uint32_t>(info.visibleWidth);
    record.visibleHeight = static_cast<std::uint32_t>(info.visibleHeight);
    record.patternCount = static_cast<std::uint32_t>(info.patterns);
    record.png = EncodePng(pixels);
    // An empty string is how a failed encoding shows; the size fields of the record are already
    // filled in by then.
    if (record.png.empty()) {
        error = "libpng could not encode the rendered sheet";
        return false;
    }
    return true;
}

}  // namespace rz::mkdata
