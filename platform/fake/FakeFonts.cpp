/*
 * Keeps the fake fonts, finds them by index or name, and hands each new one the list's shared text
 * log. Loading an archive adds no fonts; it only notes the path and fails on request.
 */
#include "platform/fake/FakeFonts.h"

#include "platform/Archive.h"
#include "platform/Text.h"

namespace rz {

FakeFont& FakeFontList::Add(const std::string& name, float glyphWidth, float height) {
    fonts_.emplace_back(name, glyphWidth, height, &texts);
    return fonts_.back();
}

IFont* FakeFontList::At(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return &fonts_[static_cast<std::size_t>(index)];
}

IFont* FakeFontList::Find(std::string_view name) {
    for (FakeFont& f : fonts_)
        if (SameTextAscii(f.Name(), name)) return &f;
    return nullptr;
}

bool FakeFontList::LoadFromArchive(Archive& archive, std::string& error) {
    // Noted before the failure check, so a failing archive is listed too.
    loadedArchives.push_back(archive.Path());
    if (!failArchive.empty() && archive.Path() == failArchive) {
        error = archive.Path() + ": fonts failed (test)";
        return false;
    }
    return true;
}

}  // namespace rz
