// The binary layout file: one control list of the screens, each entry its class name, its
// property block and its children, all little-endian.
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/Text.h"
#include "tools/mkdata/Layout.h"
#include "tools/mkdata/Output.h"

namespace rz::mkdata {
namespace {

void PutU8(std::string& out, std::uint8_t v) {
    out.push_back(static_cast<char>(v));
}
// Shifting gives the low byte first whatever the byte order of the machine: 0x11223344 is written
// as 44 33 22 11.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutI32(std::string& out, std::int32_t v) {
    PutU32(out, static_cast<std::uint32_t>(v));
}
// The bits are taken with memcpy because reading a double through an integer pointer is undefined
// in C++.
void PutF64(std::string& out, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}
// The length counts bytes and no terminator follows: "Name" is written as 04 00 00 00 and its four
// letters.
void PutString(std::string& out, std::string_view s) {
    PutI32(out, static_cast<std::int32_t>(s.size()));
    out.append(s);
}

void PutControl(std::string& out, const LayoutControl& c);

// The count is written for an empty list too, so a control without children ends with four zero
// bytes. PutControl calls back here for the children, hence the declaration above.
void PutList(std::string& out, const std::vector<LayoutControl>& list) {
    PutI32(out, static_cast<std::int32_t>(list.size()));
    for (const LayoutControl& c : list) PutControl(out, c);
}

// Fills and fonts carry no length: after the kind byte a fill takes 17 bytes and a font 29, so a
// reader must know the sizes by kind. The order of the fields and the numeric values of PropKind
// are therefore part of the file format, and a change to either needs the same change in the
// reader.
void PutControl(std::string& out, const LayoutControl& c) {
    PutString(out, c.className);
    PutI32(out, static_cast<std::int32_t>(c.props.size()));
    for (const LayoutProp& p : c.props) {
        PutString(out, p.name);
        PutU8(out, static_cast<std::uint8_t>(p.kind));
        if (p.kind == PropKind::Fill) {
            for (std::uint32_t colour : p.fill.colours) PutU32(out, colour);
            PutU8(out, p.fill.visible);
        } else if (p.kind == PropKind::Font) {
            PutI32(out, p.font.index);
            PutU32(out, p.font.top);
            PutU32(out, p.font.bottom);
            PutF64(out, p.font.scale);
            PutU8(out, p.font.style);
            PutF64(out, p.font.spacing);
        } else {
            PutString(out, p.text);
        }
    }
    PutList(out, c.children);
}

const std::string* NameOf(const LayoutControl& c) {
    for (const LayoutProp& p : c.props)
        if (p.name == "Name") return &p.text;
    return nullptr;
}

// One map serves all screens and its keys are upper case, so b_yes on one screen clashes with
// B_YES on another. The value is the place of first use, for the message. A control without a name
// is not entered, but its children are still checked.
bool CheckControl(const LayoutControl& c, std::map<std::string, std::string>& names,
                  std::string& error) {
    if (const std::string* name = NameOf(c)) {
        const auto [it, fresh] = names.emplace(UpperAscii(*name), c.source);
        if (!fresh) {
            error = c.source + ": the name \"" + *name + "\" is already used at " + it->second;
            return false;
        }
        // The game's reader turns every child of this control into a button, whatever the
        // text says; say so here rather than build something else than described.
        if (*name == kButtonEditParent && !c.children.empty()) {
            error = c.children.front().source + ": \"" + std::string(kButtonEditParent) +
                    "\" can have no children (the game would make each of them a button)";
            return false;
        }
    }
    for (const LayoutControl& child : c.children)
        if (!CheckControl(child, names, error)) return false;
    return true;
}

}  // namespace

bool CheckLayoutTree(const std::vector<LayoutControl>& screens, std::string& error) {
    std::map<std::string, std::string> names;
    for (const LayoutControl& s : screens) {
        const std::string* name = NameOf(s);
        // rfind from position 0 can match only at the start, which makes it a prefix test. The
        // class name can be compared exactly because ParseControl stores the spelling from
        // LayoutClasses().
        if (s.className != "TGuiForm" || !name || name->rfind("scr_", 0) != 0) {
            error = s.source + ": a screen is a TGuiForm whose name begins with scr_";
            return false;
        }
        if (!CheckControl(s, names, error)) return false;
    }
    return true;
}

std::string EncodeLayout(const std::vector<LayoutControl>& screens) {
    std::string out;
    PutList(out, screens);
    return out;
}

bool CompileLayout(const std::filesystem::path& layoutDir, std::string& bytes, std::string& error) {
    if (!std::filesystem::is_directory(layoutDir)) {
        error = ShowPath(layoutDir) + ": not a directory";
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(layoutDir))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    // directory_iterator promises no order; sorting makes the same sources give the same bytes on
    // every machine.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    if (files.empty()) {
        error = ShowPath(layoutDir) + ": no screen descriptions (*.txt)";
        return false;
    }
    // The stable form keeps the other files sorted. Styles in another file are accepted as well,
    // but only lines read after them can use them.
    std::stable_partition(files.begin(), files.end(),
                          [](const auto& p) { return p.filename() == "styles.txt"; });
    LayoutStyles styles;
    std::vector<LayoutControl> screens;
    for (const auto& path : files) {
        std::string text;
        if (!ReadWholeFile(path, text, error)) return false;
        const std::size_t before = screens.size();
        if (!ParseLayoutText(text, ShowPath(path), styles, screens, error)) return false;
        if (path.filename() == "styles.txt" && screens.size() != before) {
            error = ShowPath(path) + ": holds styles only";
            return false;
        }
    }
    // The check needs all screens together, since names must differ across files. bytes is
    // assigned only after everything has passed, so on failure it keeps its former content.
    if (!CheckLayoutTree(screens, error)) return false;
    bytes = EncodeLayout(screens);
    return true;
}

}  // namespace rz::mkdata
