#pragma once
// Headless drawing for tests: the SDL device on the software renderer over an 800 x 600
// RGBA surface, with image and font records made in the test (PNG encoded here).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/DataRecords.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlFontList.h"
#include "platform/sdl/SdlImageList.h"

namespace rz::test {

// Seeded draws for the tests that throw random quads at the canvas and compare with SDL.
struct RandomDraws {
    explicit RandomDraws(std::uint32_t seed) : random(seed) {}
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // Often full, else anything: untinted, tinted, faded, gone.
    std::uint8_t Byte() { return std::uint8_t(Below(3) == 0 ? 255 : Below(256)); }
    // Drawn red, green, blue, alpha in that order, so a seed gives the same colours everywhere.
    Color Colour() {
        const std::uint32_t r = Byte(), g = Byte(), b = Byte(), a = Byte();
        return MakeColor(r, g, b, a);
    }
    std::mt19937 random;
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A picture of width x height in one colour, for painting cells into.
struct Sheet {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    Sheet(int w, int h, Rgba fill = {0, 0, 0, 0});
    void Fill(int x, int y, int w, int h, Rgba c);
};

std::string EncodePng(const Sheet& sheet);
std::string ImageRecordBytes(const Sheet& sheet, int cellW, int cellH, int visibleW, int visibleH,
                             int patterns);

// An archive image in memory, from records added in order.
class ArchiveBuilder {
  public:
    ArchiveBuilder& Add(const std::string& key, RecordKind kind, const std::string& bytes);
    // The archive's bytes, as a file would hold them.
    std::string Bytes() const;
    // Parsed into archive under displayName (asserts success).
    void Open(Archive& archive, const std::string& displayName) const;

  private:
    struct Entry {
        std::string key;
        RecordKind kind;
        std::string bytes;
    };
    std::vector<Entry> entries_;
};

class PixelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // The device, lists and surface go last, after the test's own members: a form that a
    // test keeps draws with them until it is destroyed.
    ~PixelTest() override;

    // Pixel of the frame after the last Render (flushes the renderer first).
    Rgba At(int x, int y);
    // Loads the archive's images and fonts (asserts success).
    void Load(Archive& archive);

    // The first of these files that the built data set (build/game) lacks; empty when it has
    // them all.
    static std::string MissingGameFile(std::initializer_list<const char*> files);
    // Loads the images and fonts of the game's three archives in the game's order.
    void LoadGameArchives();
    // A fake platform's components with this fixture's device, canvas, images and fonts.
    Platform DrawingPlatform(const Platform& fake);
    // Writes the last frame to build/test-frames/<name>.png for a person to look at; returns
    // how many colours it holds.
    std::size_t WriteTestFrame(const std::string& name);

    SDL_Surface* surface = nullptr;
    std::unique_ptr<SdlDevice> device;
    std::unique_ptr<SdlImageList> images;
    std::unique_ptr<SdlFontList> fonts;
};

}  // namespace rz::test
