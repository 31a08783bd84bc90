// One frame of the sprite engine (dead, draw and move passes) over a crowd of animated
// sprites, as the render event runs it.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Canvas.h"
#include "platform/fake/FakeImages.h"
#include "sprites/AnimatedSprite.h"
#include "sprites/SpriteEngine.h"

namespace rz {
namespace {

// A canvas that draws nothing, so the figure is the engine's own cost.
class NullCanvas : public ICanvas {
  public:
    void TexMap(const Image&, int, const Quad&, const ColorQuad&, bool, bool,
                std::uint32_t) override {
        ++calls;
    }
    void FillQuad(const Quad&, const ColorQuad&, std::uint32_t) override {}
    void WireQuad(const Quad&, const ColorQuad&, std::uint32_t) override {}
    void SetClipRect(const IntRect&) override {}
    IntRect ClipRect() const override { return {0, 0, 800, 600}; }
    void SetAntialias(bool) override {}
    bool Antialias() const override { return false; }
    long calls = 0;
};

// Images in the list: the test list finds by a linear scan, so a long list measures the
// look-up that every draw makes, a list of one the engine alone.
int imageCount = 150;

std::string ImageName(int i) {
    return "sprite_image_" + std::to_string(i);
}

TAnimatedSprite* Spawn(TSpriteEngine& engine, int i) {
    auto* s = new TAnimatedSprite(&engine);
    s->SetAnim(ImageName(i % imageCount), 0, 8, 0.25f, true, i % 2 == 0, true, std::uint8_t(i % 3));
    s->SetPos(float((i * 37) % 800), float((i * 53) % 600));
    s->SetZ(i % 7);
    return s;
}

void BM_SpriteFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    imageCount = int(state.range(1));
    FakeImageList images;
    for (int i = 0; i < imageCount; ++i) images.Add(ImageName(i), 35, 35, 8);
    NullCanvas canvas;
    TSpriteEngine engine;
    engine.Images = &images;
    engine.SetCanvas(&canvas);
    for (int i = 0; i < count; ++i) Spawn(engine, i);
    int next = count;
    for (auto _ : state) {
        // One sprite in a hundred dies and is replaced each frame, as shots and hits do.
        for (int k = 0; k < count / 100; ++k) {
            engine.GetItem((next * 7919) % engine.GetCount())->Dead();
            Spawn(engine, next++);
        }
        engine.Dead();
        engine.Draw();
        engine.Move(1.0f);
    }
    benchmark::DoNotOptimize(canvas.calls);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpriteFrame)
    ->ArgsProduct({{100, 1000}, {1, 150}})
    ->ArgNames({"sprites", "images"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rz
