// A ".pss" particle template as a data archive may hold it: any bytes at all, of any length.
// The template is run for a while and drawn; whatever it says, nothing may overflow.

#include <cstdint>
#include <sstream>
#include <string>

#include "platform/Canvas.h"
#include "platform/Images.h"
#include "sprites/ParticleSystem.h"

namespace {

class NullCanvas : public rz::ICanvas {
  public:
    void TexMap(const rz::Image&, int pattern, const rz::Quad&, const rz::ColorQuad&, bool, bool,
                std::uint32_t) override {
        last = pattern;
    }
    void FillQuad(const rz::Quad&, const rz::ColorQuad&, std::uint32_t) override {}
    void WireQuad(const rz::Quad&, const rz::ColorQuad&, std::uint32_t) override {}
    void SetClipRect(const rz::IntRect&) override {}
    rz::IntRect ClipRect() const override { return {0, 0, 800, 600}; }
    void SetAntialias(bool) override {}
    bool Antialias() const override { return false; }
    int last = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    rz::TXParticleSystem system(500);
    const bool read = system.LoadParamsFromStream(&in);
    if (read != (size > 0)) __builtin_trap();

    rz::Image image;
    image.name = "sparks";
    image.cellWidth = image.cellHeight = image.visibleWidth = image.visibleHeight = 16;
    image.patternCount = 4;
    system.Image = &image;
    system.AddShapePoint({3, -3});
    system.MoveTo(400, 300, false);
    system.Start();

    NullCanvas canvas;
    for (int i = 0; i < 40; ++i) {
        system.Update(0.01f);
        if (system.LiveCount < 0 || system.LiveCount > system.Capacity) __builtin_trap();
        if (i % 8 == 0) system.MoveBy(25, -10, i % 16 == 0);
        system.Draw(canvas, 0, 0);
    }
    return 0;
}
