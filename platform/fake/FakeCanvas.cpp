/*
 * Appends each drawing call to one list in call order and draws nothing, so a test can read back
 * what was asked for.
 */
#include "platform/fake/FakeCanvas.h"

namespace rz {

void FakeCanvas::TexMap(const Image& image, int pattern, const Quad& dst, const ColorQuad& colors,
                        bool mirror, bool flip, std::uint32_t effect) {
    // Out-of-range patterns are clamped before recording: with 4 patterns, 7 is logged as 3 and -1
    // as 0. An image with no patterns keeps the number it was given.
    if (image.patternCount > 0) {
        if (pattern >= image.patternCount) pattern = image.patternCount - 1;
        if (pattern < 0) pattern = 0;
    }
    calls.push_back({CanvasCall::TexMap, image.name, pattern, dst, colors, mirror, flip, effect});
}

void FakeCanvas::FillQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) {
    calls.push_back({CanvasCall::Fill, {}, 0, dst, colors, false, false, effect});
}

void FakeCanvas::WireQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) {
    calls.push_back({CanvasCall::Wire, {}, 0, dst, colors, false, false, effect});
}

std::vector<std::string> FakeCanvas::ImagesDrawn() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.kind == CanvasCall::TexMap) out.push_back(c.image);
    return out;
}

}  // namespace rz
