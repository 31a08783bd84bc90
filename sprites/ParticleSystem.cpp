/*
 * Runs one emitter and its pool of particles. Params are set first, then Start arms EmitTimer from
 * them; each Update ages and steps the live particles, emits new ones between the previous and the
 * current position, and then makes the two positions equal. The first LiveCount entries of
 * Particles are alive: Emit fills the next slot, UpdateParticles closes the gaps and Draw reads
 * the range. A shared Rand and GeneralRandom are borrowed and must stay valid while the system
 * updates.
 */
#include "sprites/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Archive.h"
#include "platform/Canvas.h"
#include "platform/Images.h"
#include "platform/Random.h"
#include "sprites/SafeConvert.h"

namespace rz {

namespace {

// One factor for gravity, radial and tangential pull.
constexpr double kAccelFactor = 10;

}  // namespace

TXParticleSystem::TXParticleSystem(std::int32_t capacity) {
    SetCapacity(capacity);
}

void TXParticleSystem::SetCapacity(std::int32_t value) {
    value = std::max(value, 0);
    if (value == Capacity) return;
    Capacity = value;
    Particles.resize(static_cast<std::size_t>(value));
    // Shrinking cuts the end of the pool, so the newest particles are the ones lost.
    LiveCount = std::min(LiveCount, Capacity);
}

bool TXParticleSystem::SetParams(const TParticleParams& params) {
    Params = params;
    return true;
}

bool TXParticleSystem::LoadParamsFromStream(std::istream* stream) {
    if (!stream) return false;
    TParticleParams::Block block{};
    // A stream already read to its end still carries its state flags, and a failed one would
    // refuse the seek and the read.
    stream->clear();
    stream->seekg(0);
    stream->read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
    const std::streamsize got = stream->gcount();
    // Params are replaced even when nothing was read: an empty stream leaves them all zero and
    // returns false.
    Params = TParticleParams::FromBlock(block);
    return got > 0;
}

bool TXParticleSystem::LoadParamsFromArchive(Archive& archive, const std::string& entry) {
    const int index = archive.Find(entry);
    if (index < 0) return false;
    std::string bytes;
    if (!archive.Read(static_cast<std::size_t>(index), bytes)) return false;
    std::istringstream stream(std::move(bytes));
    return LoadParamsFromStream(&stream);
}

void TXParticleSystem::ClearParams() {
    Params = TParticleParams{};
}

std::int32_t TXParticleSystem::AddShapePoint(const TShapePoint& point) {
    Shape.push_back(point);
    return static_cast<std::int32_t>(Shape.size()) - 1;
}

void TXParticleSystem::AddShapePoints(const TShapePoint* points, std::int32_t lastIndex) {
    // The bound is inclusive: lastIndex 2 adds three points, -1 adds none.
    for (std::int32_t i = 0; i <= lastIndex; ++i) AddShapePoint(points[i]);
}

void TXParticleSystem::ClearShapePoints() {
    Shape.clear();
}

void TXParticleSystem::Start() {
    if (Shape.empty()) return;
    EmitTimer = Params.EmitDuration > 0 ? 0.0f : -1.0f;
}

void TXParticleSystem::Stop(bool dropParticles) {
    EmitTimer = -1;
    if (dropParticles) LiveCount = 0;
}

void TXParticleSystem::MoveBy(float dx, float dy, bool moveParticles) {
    if (moveParticles) {
        for (std::int32_t i = 0; i < LiveCount; ++i) {
            Particles[std::size_t(i)].X += dx;
            Particles[std::size_t(i)].Y += dy;
        }
        // The previous position shifts too, so the stretch the next emission fills moves along
        // with the particles.
        PrevX += dx;
        PrevY += dy;
    } else if (Emitting()) {
        // The next emission fills the path from here to the new position.
        PrevX = X;
        PrevY = Y;
    } else {
        // No streak from the old place when emission starts later.
        PrevX = X + dx;
        PrevY = Y + dy;
    }
    X += dx;
    Y += dy;
}

void TXParticleSystem::MoveTo(float x, float y, bool moveParticles) {
    MoveBy(x - X, y - Y, moveParticles);
}

void TXParticleSystem::Emit() {
    if (LiveCount >= Capacity || Shape.empty()) return;
    const TParticleParams& q = Params;
    TParticleRandom& rr = *Rand;
    // The slot may hold a dead particle's values, so every field has to be written below. The
    // order of the RandomRange calls matters as well: systems can share the generator, and a
    // changed order alters all later effects.
    TParticle& p = Particles[std::size_t(LiveCount)];

    p.Age = 0;
    p.Life = rr.RandomRange(q.LifeMin, q.LifeMax);
    p.Mid = p.Life * q.MidLife;

    const double t = rr.RandomRange(0, 1);
    // Spreads births along the stretch travelled since the last update: from 0 to 100 with t =
    // 0.25 the particle starts at 25.
    p.X = static_cast<float>(PrevX + (double(X) - PrevX) * t);
    p.Y = static_cast<float>(PrevY + (double(Y) - PrevY) * t);
    const std::int32_t shapeCount = static_cast<std::int32_t>(Shape.size());
    std::int32_t pick = GeneralRandom ? GeneralRandom->Random(shapeCount) : 0;
    if (pick < 0 || pick >= shapeCount) pick = 0;
    const TShapePoint& offset = Shape[std::size_t(pick)];
    p.X = static_cast<float>(double(p.X) + offset.X);
    p.Y = static_cast<float>(double(p.Y) + offset.Y);
    p.X += rr.RandomRange(-1, 1);
    p.Y += rr.RandomRange(-1, 1);

    // Emitter minus particle: born at 103 with the emitter at 100 stores -3, so StepParticle puts
    // the centre at 97, and at 107 once the emitter has reached 110.
    p.CenterOffsetX = X - p.X;
    p.CenterOffsetY = Y - p.Y;

    // Centres the spread on Direction: a Spread of 1 gives Direction - 0.5 to Direction + 0.5.
    double a = double(q.Direction) + rr.RandomRange(0, q.Spread) - double(q.Spread) / 2;
    // Adds the angle from the current position back to the previous one. An emitter moving
    // straight right adds pi, one that stood still adds 0.
    if (q.AlignToMotion != 0) a += std::atan2(double(PrevY) - Y, double(PrevX) - X);

    const double s = rr.RandomRange(q.SpeedMin, q.SpeedMax);
    p.VX = static_cast<float>(std::sin(a) * s);
    p.VY = static_cast<float>(std::cos(a) * s);

    p.Gravity = rr.RandomRange(q.GravityMin, q.GravityMax);
    p.Radial = rr.RandomRange(q.RadialMin, q.RadialMax);
    p.Tangential = rr.RandomRange(q.TangentialMin, q.TangentialMax);

    // The variance tells how far toward the middle value the start may lie: start 1, mid 3 and
    // variance 0.5 give 1 to 2. The rate below is taken from the value picked, so the particle
    // still heads for ScaleMid at Mid; the angle works the same way.
    p.Scale = rr.RandomRange(
        q.ScaleStart,
        static_cast<float>(q.ScaleStart + (double(q.ScaleMid) - q.ScaleStart) * q.ScaleVariance));
    p.ScaleRate = static_cast<float>((double(q.ScaleMid) - p.Scale) / p.Mid);

    p.Angle = rr.RandomRange(
        q.AngleStart,
        static_cast<float>(q.AngleStart + (double(q.AngleMid) - q.AngleStart) * q.AngleVariance));
    p.AngleRate = static_cast<float>((double(q.AngleMid) - p.Angle) / p.Mid);

    p.Pattern = static_cast<float>(q.PatternStart);
    // Unlike scale, angle and colour, the pattern runs at one rate over the whole life: 0 to 8 in
    // a life of 2 is 4 per time unit.
    if (q.PatternEnd < 0 || q.PatternEnd == q.PatternStart)
        p.PatternRate = 0;
    else
        p.PatternRate = static_cast<float>((double(q.PatternEnd) - q.PatternStart) / p.Life);

    // One draw serves the three colour channels, so the start colour lies on the line between the
    // two template colours; alpha varies on its own.
    const double v = rr.RandomRange(0, q.ColorVariance);
    const double w = rr.RandomRange(0, q.AlphaVariance);
    for (int i = 0; i < 4; ++i) {
        const double s1 = (q.ColorStart >> (8 * i)) & 0xFFu;
        const double s2 = (q.ColorMid >> (8 * i)) & 0xFFu;
        p.Color[i] = static_cast<float>(s1 + (s2 - s1) * (i < 3 ? v : w));
    }
    p.Color = ClampColor(p.Color);
    p.ColorRate = ColorStep(p.Color, q.ColorMid, p.Mid);

    ++LiveCount;
}

void TXParticleSystem::StepParticle(TParticle& p, float delta) {
    // Age already includes this delta, so the test holds in the one update that passes Mid: with
    // Mid 1, going from 0.95 to 1.05.
    const bool crossing = double(p.Age) - delta < p.Mid && p.Age >= p.Mid;

    // Pull toward or away from where the particle's centre point has moved with the emitter.
    const double cx = double(X) + p.CenterOffsetX, cy = double(Y) + p.CenterOffsetY;
    const double dx = p.X - cx, dy = p.Y - cy;
    const double len = std::sqrt(dx * dx + dy * dy);
    double nx = 0, ny = 0;
    // A particle exactly on its centre has no direction; the normal stays zero and only gravity
    // acts.
    if (len > 0) {
        nx = dx / len;
        ny = dy / len;
    }
    const double k = kAccelFactor * delta;
    // A positive Radial pushes away from the centre and a negative one pulls in; Tangential acts
    // along the normal turned a quarter. Velocity changes before position, so the move below uses
    // the new speed.
    p.VX = static_cast<float>(p.VX + (nx * p.Radial - ny * p.Tangential) * k);
    p.VY = static_cast<float>(p.VY + (ny * p.Radial + nx * p.Tangential) * k);
    p.VY = static_cast<float>(p.VY + p.Gravity * k);

    p.X = static_cast<float>(p.X + double(p.VX) * delta);
    p.Y = static_cast<float>(p.Y + double(p.VY) * delta);
    p.Angle = static_cast<float>(p.Angle + double(p.AngleRate) * delta);
    p.Scale = static_cast<float>(p.Scale + double(p.ScaleRate) * delta);
    p.Pattern = static_cast<float>(p.Pattern + double(p.PatternRate) * delta);

    if (crossing) {
        const TParticleParams& q = Params;
        // Above zero here, because UpdateParticles removes a particle whose Age has reached Life
        // before stepping it. The second-stage rates start from the values actually reached, so an
        // overshoot of Mid does not carry on to the end.
        const double rest = double(p.Life) - p.Mid;
        p.AngleRate = static_cast<float>((double(q.AngleEnd) - p.Angle) / rest);
        p.ScaleRate = static_cast<float>((double(q.ScaleEnd) - p.Scale) / rest);
        p.ColorRate = ColorStep(p.Color, q.ColorEnd, static_cast<float>(rest));
    }

    // Colour moves after the switch of stage, so it uses the new rate in this same step, while
    // angle and scale take theirs from the next one.
    TFloatColor c;
    for (int i = 0; i < 4; ++i)
        c[i] = static_cast<float>(p.Color[i] + double(p.ColorRate[i]) * delta);
    p.Color = ClampColor(c);
}

void TXParticleSystem::UpdateParticles(float delta) {
    if (EmitTimer >= 0) {
        EmitTimer += delta;
        // Ends emission before the emitting part below, so the update that reaches the duration
        // emits nothing.
        if (EmitTimer >= Params.EmitDuration) EmitTimer = -1;
    }

    // Stable removal in one pass: survivors slide down over the dead.
    std::int32_t i = 0, removed = 0;
    while (i < LiveCount) {
        TParticle& p = Particles[std::size_t(i)];
        // With A, B, C and B dead, slot 1 is visited twice: B is counted out, then C is copied in
        // and stepped. Order is kept, which Draw relies on for oldest first.
        if (removed > 0) p = Particles[std::size_t(i + removed)];
        p.Age += delta;
        if (p.Age >= p.Life) {
            --LiveCount;
            ++removed;
            continue;
        }
        StepParticle(p, delta);
        ++i;
    }

    // Emission follows the stepping, so a new particle is first drawn where it was born and ages
    // from the next update on.
    if (EmitTimer >= 0) {
        const float acc = static_cast<float>(double(Params.EmitRate) * delta + Remainder);
        const float whole = std::nearbyint(acc);
        // Rounding to nearest can leave a negative carry: with 0.7 particles due per update, the
        // first emits 1 and carries -0.3, the second has 0.4 and emits none, the third has 1.1 and
        // emits 1.
        Remainder = acc - whole;
        const std::int32_t n = RoundToInt(acc);
        // Particles that do not fit the capacity are dropped, not carried over.
        for (std::int32_t k = 0; k < n && LiveCount < Capacity; ++k) Emit();
    }

    // Has to come after Emit, which reads the old position. If the emitter then stays put, the
    // next births gather at one place.
    PrevX = X;
    PrevY = Y;
}

void TXParticleSystem::Update(float Delta) {
    UpdateParticles(Delta);
}

void TXParticleSystem::Draw(ICanvas& canvas, std::int32_t offsetX, std::int32_t offsetY) {
    if (LiveCount == 0) return;
    const auto effect = static_cast<std::uint32_t>(Params.Effect);
    const auto one = [&](const TParticle& p) {
        DrawParticle(canvas, static_cast<float>(offsetX + double(p.X)),
                     static_cast<float>(offsetY + double(p.Y)), p.Angle, p.Scale, p.Pattern,
                     PackColor(p.Color), effect);
    };
    if (Params.ReverseDrawOrder != 0) {
        // Newest first, so the oldest particles end up on top.
        for (std::int32_t i = LiveCount - 1; i >= 0; --i) one(Particles[std::size_t(i)]);
    } else {
        for (std::int32_t i = 0; i < LiveCount; ++i) one(Particles[std::size_t(i)]);
    }
}

void TXParticleSystem::DrawParticle(ICanvas& canvas, float x, float y, float angle, float scale,
                                    float pattern, Color color, std::uint32_t effect) {
    if (!Image) return;
    const int hw = Image->cellWidth / 2, hh = Image->cellHeight / 2;
    // Skips a particle whose cell lies wholly off the screen: with a cell 32 wide, x = -17 is
    // skipped and x = -16 is still drawn.
    if (x + hw < 0 || y + hh < 0 || x - hw > kScreenWidth || y - hh > kScreenHeight) return;
    canvas.DrawRot(Image, TruncToInt(pattern), x, y, angle, scale, color, effect);
}

}  // namespace rz
