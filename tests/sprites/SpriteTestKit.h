#pragma once
// A sprite that writes what happens to it into a shared log, for the sprite tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/fake/FakeCanvas.h"
#include "platform/fake/FakeImages.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"

namespace rz::testing {

struct SpriteLog {
    std::vector<std::string> moves, draws, freed, hits;
};

class TProbe : public TSprite {
  public:
    TProbe(TSpriteEngine* engine, SpriteLog* log, std::string id, std::int32_t z = 0)
        : TSprite(engine), log_(log), id_(std::move(id)) {
        SetZ(z);
    }
    ~TProbe() override { log_->freed.push_back(id_); }
    void DoMove(float Delta) override {
        log_->moves.push_back(id_);
        if (onMove) onMove(*this, Delta);
    }
    void DoDraw() override { log_->draws.push_back(id_); }
    void OnCollision(TSprite* other) override {
        const auto* probe = dynamic_cast<TProbe*>(other);
        log_->hits.push_back(id_ + ">" + (probe ? probe->id_ : std::string("?")));
    }
    const std::string& Id() const { return id_; }

    std::function<void(TProbe&, float)> onMove;

  private:
    SpriteLog* log_;
    std::string id_;
};

// The ids of the engine's sprites, in list order.
inline std::vector<std::string> Order(const TSpriteEngine& engine) {
    std::vector<std::string> out;
    for (const TSprite* s : engine.Sprites) {
        const auto* probe = dynamic_cast<const TProbe*>(s);
        out.push_back(probe ? probe->Id() : std::string("?"));
    }
    return out;
}

// An engine drawing onto a recording canvas with a test-filled image list.
struct DrawRig {
    DrawRig() {
        engine.Images = &images;
        engine.SetCanvas(&canvas);
    }
    FakeImageList images;
    FakeCanvas canvas;
    TSpriteEngine engine;
};

}  // namespace rz::testing
