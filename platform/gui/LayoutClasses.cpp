#include "platform/gui/LayoutClasses.h"

#include <array>
#include <charconv>

#include "platform/Text.h"

namespace rz {
namespace {

using K = PropKind;

// Every class starts with these. Bounds are relative to the parent; Visible and Enabled are
// True unless given. Tag stays the text read (the edit box reads it as its mode).
constexpr PropDecl kCommonProps[] = {
    {"Left", K::Integer},    {"Top", K::Integer}, {"Width", K::Integer},
    {"Height", K::Integer},  {"Tag", K::Text},    {"Visible", K::Boolean},
    {"Enabled", K::Boolean}, {"Name", K::Text},   {"DrawFx", K::DrawFx},
};
constexpr std::size_t kCommonCount = std::size(kCommonProps);

template <std::size_t N>
constexpr std::array<PropDecl, kCommonCount + N> WithCommon(const PropDecl (&own)[N]) {
    std::array<PropDecl, kCommonCount + N> all{};
    for (std::size_t i = 0; i < kCommonCount; ++i) all[i] = kCommonProps[i];
    for (std::size_t i = 0; i < N; ++i) all[kCommonCount + i] = own[i];
    return all;
}

// A panel: its fill, its outline, and a picture drawn at its top-left corner in the
// picture's own size (none when Image is empty). Screens are panels.
constexpr PropDecl kFormOwn[] = {
    {"Bkgrnd", K::Fill},
    {"Border", K::Fill},
    {"Image", K::Text},
};
constexpr auto kFormProps = WithCommon(kFormOwn);

// The edit box's own list, in the order it registers them.
constexpr PropDecl kEditOwn[] = {
    {"Bkgrnd", K::Fill},        {"Border", K::Fill},        {"Font", K::Font},
    {"DisabledFont", K::Font},  {"Text", K::Text},          {"ReadOnly", K::Boolean},
    {"TextAdjust", K::Integer}, {"BlinkTicks", K::Integer}, {"Selector", K::Fill},
    {"MaxLength", K::Integer},  {"TabOrder", K::Integer},
};
constexpr auto kEditProps = WithCommon(kEditOwn);

// A line of text, aligned horizontally within Width and centred vertically within Height.
constexpr PropDecl kLabelOwn[] = {
    {"Font", K::Font},
    {"DisabledFont", K::Font},
    {"Text", K::Text},
    {"Alignment", K::Alignment},
};
constexpr auto kLabelProps = WithCommon(kLabelOwn);

// Items one to a row of ItemHeight pixels from the top; the selected row is filled with
// Selected under its text.
constexpr PropDecl kListBoxOwn[] = {
    {"Bkgrnd", K::Fill},       {"Border", K::Fill},        {"Selected", K::Fill},
    {"Font", K::Font},         {"DisabledFont", K::Font},  {"Items", K::Lines},
    {"ItemIndex", K::Integer}, {"ItemHeight", K::Integer},
};
constexpr auto kListBoxProps = WithCommon(kListBoxOwn);

// Check boxes and radio buttons: a glyph of two patterns (0 unchecked, 1 checked) placed by
// GlyphPos beside the caption. Radio buttons of one GroupIndex exclude one another.
constexpr PropDecl kCheckBoxOwn[] = {
    {"Font", K::Font},       {"DisabledFont", K::Font}, {"Caption", K::Text},
    {"Checked", K::Boolean}, {"Image", K::Text},        {"GlyphPos", K::GlyphPos},
};
constexpr auto kCheckBoxProps = WithCommon(kCheckBoxOwn);
constexpr PropDecl kRadioButtonOwn[] = {
    {"Font", K::Font},          {"DisabledFont", K::Font}, {"Caption", K::Text},
    {"Checked", K::Boolean},    {"Image", K::Text},        {"GlyphPos", K::GlyphPos},
    {"GroupIndex", K::Integer},
};
constexpr auto kRadioButtonProps = WithCommon(kRadioButtonOwn);

// A button draws pattern NormalGlyph of Image at its top-left corner (ClickedGlyph while
// pressed, DisabledGlyph while disabled), then its caption with Font (HoverFont under the
// pointer, DisabledFont while disabled), aligned by Alignment within the button less Margin
// pixels on each side and centred vertically.
constexpr PropDecl kButtonOwn[] = {
    {"Font", K::Font},
    {"DisabledFont", K::Font},
    {"HoverFont", K::Font},
    {"Caption", K::Text},
    {"Alignment", K::Alignment},
    {"Margin", K::Integer},
    {"Image", K::Text},
    {"NormalGlyph", K::Integer},
    {"ClickedGlyph", K::Integer},
    {"DisabledGlyph", K::Integer},
};
constexpr auto kButtonProps = WithCommon(kButtonOwn);

// A gauge draws pattern 0 of Image (the empty track), then the left part of pattern 1 (the
// full track) in proportion to Theta between Minimum and Maximum.
constexpr PropDecl kGaugeOwn[] = {
    {"Bkgrnd", K::Fill},     {"Border", K::Fill},     {"Image", K::Text},
    {"Minimum", K::Integer}, {"Maximum", K::Integer}, {"Theta", K::Integer},
};
constexpr auto kGaugeProps = WithCommon(kGaugeOwn);

// A paint box: pattern Pattern of Image at its top-left corner, over its fill.
constexpr PropDecl kPaintOwn[] = {
    {"Bkgrnd", K::Fill},
    {"Border", K::Fill},
    {"Image", K::Text},
    {"Pattern", K::Integer},
};
constexpr auto kPaintProps = WithCommon(kPaintOwn);

constexpr std::array<ClassDecl, kLayoutClassCount> kClasses = {{
    {"TGuiForm", kFormProps},
    {"TGuiEdit", kEditProps},
    {"TGuiLabel", kLabelProps},
    {"TGuiListBox", kListBoxProps},
    {"TGuiRadioButton", kRadioButtonProps},
    {"TGuiCheckBox", kCheckBoxProps},
    {"TGuiButton", kButtonProps},
    {"TGuiGauge", kGaugeProps},
    {"TGuiPaint", kPaintProps},
    {"TGuiButtonEdit", kButtonProps},
}};

}  // namespace

std::span<const ClassDecl> LayoutClasses() {
    return kClasses;
}

int IndexOfClass(std::string_view name) {
    for (int i = 0; i < kLayoutClassCount; ++i)
        if (SameTextAscii(kClasses[i].name, name)) return i;
    return -1;
}

int CreatedClass(int classIndex) {
    return classIndex == kClassButtonEdit ? kClassButton : classIndex;
}

const PropDecl* FindProp(int classIndex, std::string_view name) {
    if (classIndex < 0 || classIndex >= kLayoutClassCount) return nullptr;
    for (const PropDecl& p : kClasses[classIndex].props)
        if (SameTextAscii(p.name, name)) return &p;
    return nullptr;
}

bool ParseLayoutInt(std::string_view text, std::int32_t& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') return false;
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || v < -kMaxLayoutInt || v > kMaxLayoutInt) return false;
    value = v;
    return true;
}

bool ParseLayoutBool(std::string_view text, bool& value) {
    if (SameTextAscii(text, "True")) {
        value = true;
        return true;
    }
    if (SameTextAscii(text, "False")) {
        value = false;
        return true;
    }
    return false;
}

bool ParseLayoutAlignment(std::string_view text, Alignment& value) {
    constexpr std::pair<const char*, Alignment> kNames[] = {
        {"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}};
    for (const auto& [n, a] : kNames)
        if (SameTextAscii(text, n)) {
            value = a;
            return true;
        }
    return false;
}

bool ParseLayoutGlyphPlace(std::string_view text, GlyphPlace& value) {
    constexpr std::pair<const char*, GlyphPlace> kNames[] = {{"Left", GlyphPlace::Left},
                                                             {"Right", GlyphPlace::Right},
                                                             {"Top", GlyphPlace::Top},
                                                             {"Bottom", GlyphPlace::Bottom}};
    for (const auto& [n, g] : kNames)
        if (SameTextAscii(text, n)) {
            value = g;
            return true;
        }
    return false;
}

bool ParseLayoutColour(std::string_view text, std::uint32_t& value) {
    if (text.size() != 9 || text[0] != '$') return false;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 9, value, 16);
    return ec == std::errc() && end == text.data() + 9;
}

std::vector<std::string> SplitLayoutLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = text.find('\n', start);
        lines.emplace_back(text.substr(start, lf == std::string_view::npos ? lf : lf - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

bool IsValidLayoutText(PropKind kind, std::string_view text) {
    std::int32_t i = 0;
    bool b = false;
    Alignment a{};
    GlyphPlace g{};
    std::uint32_t c = 0;
    switch (kind) {
        case K::Integer:
        case K::DrawFx:
            return ParseLayoutInt(text, i);
        case K::Boolean:
            return ParseLayoutBool(text, b);
        case K::Alignment:
            return ParseLayoutAlignment(text, a);
        case K::GlyphPos:
            return ParseLayoutGlyphPlace(text, g);
        case K::Colour:
            return ParseLayoutColour(text, c);
        case K::Text:
        case K::Lines:
            return true;
        case K::Fill:
        case K::Font:
            return false;
    }
    return false;
}

}  // namespace rz
