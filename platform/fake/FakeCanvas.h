#pragma once
// A canvas that records every primitive, for tests of what the game draws.

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace rz {

struct CanvasCall {
    enum Kind { TexMap, Fill, Wire } kind = TexMap;
    std::string image;  // empty for fills
    int pattern = 0;
    Quad quad;
    ColorQuad colors;
    bool mirror = false, flip = false;
    std::uint32_t effect = 0;
};

class FakeCanvas : public ICanvas {
  public:
    void TexMap(const Image& image, int pattern, const Quad& dst, const ColorQuad& colors,
                bool mirror, bool flip, std::uint32_t effect) override;
    void FillQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) override;
    void WireQuad(const Quad& dst, const ColorQuad& colors, std::uint32_t effect) override;
    void SetClipRect(const IntRect& r) override { clip_ = r; }
    IntRect ClipRect() const override { return clip_; }
    void SetAntialias(bool on) override { antialias_ = on; }
    bool Antialias() const override { return antialias_; }

    std::vector<CanvasCall> calls;
    // Images drawn, in order (one entry per TexMap).
    std::vector<std::string> ImagesDrawn() const;

  private:
    IntRect clip_{0, 0, 800, 600};
    bool antialias_ = false;
};

}  // namespace rz
