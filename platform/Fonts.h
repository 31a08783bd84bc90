#pragma once
// Bitmap fonts by name (ASCII case ignored). Texts are CP1251 bytes.

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace rz {

class Archive;

class IFont {
  public:
    virtual ~IFont() = default;
    virtual const std::string& Name() const = 0;
    virtual float Scale() const = 0;
    virtual void SetScale(float scale) = 0;
    // Size of the text at the current scale.
    virtual float TextWidth(std::string_view text) const = 0;
    virtual float TextHeight(std::string_view text) const = 0;
    // Draws the text with its top-left corner at (x, y), in one colour, alpha-blended,
    // on the canvas the font list draws on.
    virtual void TextOut(std::string_view text, float x, float y, Color color) = 0;
    // The same with the letters shaded from the top colour at the top of the line to the
    // bottom colour at its bottom; slant leans the letters right by that share of their
    // height (italics).
    virtual void TextOutShaded(std::string_view text, float x, float y, Color top, Color bottom,
                               float slant = 0) {
        (void)bottom, (void)slant;
        TextOut(text, x, y, top);
    }
};

class IFontList {
  public:
    virtual ~IFontList() = default;
    virtual int Count() const = 0;
    virtual IFont* At(int index) = 0;
    // nullptr when no font has that name.
    virtual IFont* Find(std::string_view name) = 0;
    // Appends every font record of the archive, in record order; false with a message naming
    // the archive and the record at the first one that does not load.
    virtual bool LoadFromArchive(Archive& archive, std::string& error) = 0;
};

}  // namespace rz
