/*
 * Stands in for real fonts with simple arithmetic and a log. FakeFontList owns the fonts and the
 * log, and the fonts it adds write their text calls into that one log, so the order of calls
 * across fonts is kept. Fonts must be added by the test before Find or At can return them.
 */
#pragma once
// Fonts with fixed-width glyphs that record what they were asked to write.

#include <deque>
#include <vector>

#include "platform/Fonts.h"

namespace rz {

struct TextCall {
    std::string font;
    std::string text;
    float x = 0, y = 0;
    Color color = 0;
    Color bottom = 0;  // the bottom colour of shaded text; the same as color otherwise
    float slant = 0;
};

class FakeFont : public IFont {
  public:
    // The log is not owned and must outlive the font; null turns recording off.
    FakeFont(std::string name, float glyphWidth, float height, std::vector<TextCall>* log)
        : name_(std::move(name)), glyphWidth_(glyphWidth), height_(height), log_(log) {}
    const std::string& Name() const override { return name_; }
    float Scale() const override { return scale_; }
    void SetScale(float scale) override { scale_ = scale; }
    float TextWidth(std::string_view text) const override {
        // Counts bytes, one glyph each: "abc" at width 10 and scale 2 is 60.
        return glyphWidth_ * scale_ * static_cast<float>(text.size());
    }
    float TextHeight(std::string_view) const override { return height_ * scale_; }
    void TextOut(std::string_view text, float x, float y, Color color) override {
        if (log_) log_->push_back({name_, std::string(text), x, y, color, color, 0});
    }
    void TextOutShaded(std::string_view text, float x, float y, Color top, Color bottom,
                       float slant) override {
        if (log_) log_->push_back({name_, std::string(text), x, y, top, bottom, slant});
    }

  private:
    std::string name_;
    float glyphWidth_, height_;
    float scale_ = 1.0f;
    std::vector<TextCall>* log_;
};

class FakeFontList : public IFontList {
  public:
    FakeFont& Add(const std::string& name, float glyphWidth = 10, float height = 20);
    int Count() const override { return static_cast<int>(fonts_.size()); }
    IFont* At(int index) override;
    IFont* Find(std::string_view name) override;
    bool LoadFromArchive(Archive& archive, std::string& error) override;

    // Added fonts point to this member, so the list must stay in place while they are used.
    std::vector<TextCall> texts;
    std::vector<std::string> loadedArchives;
    // Path of the archive whose loading shall fail; empty means none does.
    std::string failArchive;

  private:
    // A deque, because growing at the back leaves references returned by Add valid, which a vector
    // would not.
    std::deque<FakeFont> fonts_;
};

}  // namespace rz
