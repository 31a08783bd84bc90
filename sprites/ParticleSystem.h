#pragma once
// A particle emitter: spawns particles from its template along the emitter's path, moves them
// under speed, gravity and radial and tangential pull, steps their scale, rotation, pattern
// and colour in two stages over their life, and draws them rotated and tinted.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "sprites/ParticleObject.h"
#include "sprites/ParticleParams.h"
#include "sprites/ParticleRandom.h"
#include "sprites/ParticleRecord.h"

namespace rz {

class Archive;
class ICanvas;
class IRandom;
struct Image;

struct TShapePoint {
    std::int32_t X = 0, Y = 0;
};

class TXParticleSystem : public TXObject {
  public:
    // The fixed screen outside which particles are not drawn.
    static constexpr int kScreenWidth = 800, kScreenHeight = 600;

    explicit TXParticleSystem(std::int32_t capacity);
    // Not copied: a copy would keep drawing from the original's own generator.
    TXParticleSystem(const TXParticleSystem&) = delete;
    TXParticleSystem& operator=(const TXParticleSystem&) = delete;

    const rz::Image* Image = nullptr;
    std::vector<TParticle> Particles;  // live ones at 0 .. LiveCount - 1, oldest first
    std::int32_t Capacity = 0;
    TParticleParams Params;
    std::vector<TShapePoint> Shape{TShapePoint{}};
    float EmitTimer = -1;  // time since emission began; -1: not emitting
    float Remainder = 0;   // part of a particle carried to the next update's emission
    float PrevX = 0, PrevY = 0;
    std::int32_t LiveCount = 0;

    // Picks the shape point of each new particle; none means the first point.
    IRandom* GeneralRandom = nullptr;
    // The particle generator; the manager shares one among all its systems.
    TParticleRandom* Rand = &ownRand_;

    void SetCapacity(std::int32_t value);
    bool SetParams(const TParticleParams& params);
    // Up to 136 bytes from the start of the stream; bytes past the end stay zero. False for
    // no stream or an empty one.
    bool LoadParamsFromStream(std::istream* stream);
    // False, with Params untouched, when the archive has no such entry or cannot unpack it.
    bool LoadParamsFromArchive(Archive& archive, const std::string& entry);
    void ClearParams();

    std::int32_t AddShapePoint(const TShapePoint& point);
    void AddShapePoints(const TShapePoint* points, std::int32_t lastIndex);
    void ClearShapePoints();

    void Start();
    void Stop(bool dropParticles);
    bool Emitting() const { return EmitTimer >= 0; }

    // Moves the emitter; with moveParticles its live particles go along.
    void MoveBy(float dx, float dy, bool moveParticles);
    void MoveTo(float x, float y, bool moveParticles);

    void Update(float Delta) override;
    virtual void Draw(ICanvas& canvas, std::int32_t offsetX, std::int32_t offsetY);

    void Emit();
    void DrawParticle(ICanvas& canvas, float x, float y, float angle, float scale, float pattern,
                      Color color, std::uint32_t effect);

  private:
    void UpdateParticles(float delta);
    void StepParticle(TParticle& p, float delta);

    TParticleRandom ownRand_;
};

}  // namespace rz
