/*
 * Tells by the extension alone whether a name is a document, once names with control characters
 * are turned away.
 */
#include "platform/Documents.h"

#include <array>
#include <string>

#include "platform/Text.h"

namespace rz {

bool IsDocumentName(std::string_view name) {
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    const std::size_t slash = name.find_last_of('/');
    // Only the last path part counts, so the dot in "a.png/readme" gives no extension.
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    // The last dot decides: "x.txt.exe" is compared as ".EXE" and refused.
    const std::size_t dot = file.find_last_of('.');
    // ".png" alone is a hidden file without an extension.
    if (dot == std::string_view::npos || dot == 0) return false;
    static constexpr std::array<std::string_view, 11> kDocuments = {
        ".PNG", ".JPG", ".JPEG", ".BMP", ".GIF", ".TGA", ".TXT", ".HTM", ".HTML", ".PDF", ".URL"};
    const std::string ext = UpperAscii(std::string(file.substr(dot)));
    for (const std::string_view d : kDocuments)
        if (ext == d) return true;
    return false;
}

}  // namespace rz
