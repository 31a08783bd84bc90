#pragma once
// Helpers of the particle tests: template blocks laid out byte by byte, and quick systems.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Archive.h"
#include "sprites/ParticleParams.h"
#include "sprites/ParticleSystem.h"
#include "tests/platform/OwnTempDir.h"

namespace rz::testing {

// A template entry written the way the data builder lays it out.
struct TemplateBytes {
    std::string bytes = std::string(TParticleParams::kSize, '\0');

    TemplateBytes& U32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    TemplateBytes& I32(std::size_t at, std::int32_t v) {
        return U32(at, std::bit_cast<std::uint32_t>(v));
    }
    TemplateBytes& F32(std::size_t at, float v) { return U32(at, std::bit_cast<std::uint32_t>(v)); }
    TemplateBytes& U8(std::size_t at, std::uint8_t v) {
        bytes[at] = static_cast<char>(v);
        return *this;
    }
};

// An archive file holding the given entries, opened for reading.
inline Archive MakeArchive(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& entries) {
    Archive out;
    for (const auto& [key, bytes] : entries) out.Add(key, RecordKind::Particle, bytes);
    const OwnTempDir dir("rz-particles");
    const std::string path = (dir / (name + ".vrk")).string();
    if (!out.Save(path)) throw std::runtime_error(out.Error());
    Archive in;
    if (!in.Open(path)) throw std::runtime_error(in.Error());
    return in;
}

// Particles that live long and hold still, so a test sees only what it changes.
inline TParticleParams StillParams() {
    TParticleParams p;
    p.PatternEnd = -1;
    p.Effect = 0x504;
    p.EmitDuration = 1000;
    p.LifeMin = p.LifeMax = 100;
    p.MidLife = 0.5f;
    p.ScaleStart = p.ScaleMid = p.ScaleEnd = 1;
    p.ColorStart = p.ColorMid = p.ColorEnd = 0xFFFFFFFF;
    return p;
}

}  // namespace rz::testing
