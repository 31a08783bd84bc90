/*
 * Builds test pictures, packs them into archives, and gives tests a software-rendered screen whose
 * pixels they can read back. A Sheet is painted, encoded as PNG and wrapped in an image record;
 * ArchiveBuilder collects such records and turns them into an Archive, which PixelTest loads into
 * its image and font lists. Those lists draw through the device's canvas onto one shared surface,
 * and both At and WriteTestFrame read that surface's memory directly. SetUp must therefore have
 * run before anything is loaded, drawn or read.
 */
#include "tests/platform/PixelFixture.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/platform/OwnTempDir.h"

namespace rz::test {

Sheet::Sheet(int w, int h, Rgba fill) : width(w), height(h), pixels(std::size_t(w) * h * 4) {
    Fill(0, 0, w, h, fill);
}

// Replaces all four channels, alpha included, without blending. Nothing is clipped, so the
// rectangle must lie inside the sheet. In a sheet 16 wide, the pixel (10, 2) starts at byte (2 *
// 16 + 10) * 4 = 168.
void Sheet::Fill(int x, int y, int w, int h, Rgba c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            std::uint8_t* p = &pixels[(std::size_t(yy) * width + xx) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
}

std::string EncodePng(const Sheet& sheet) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(sheet.width);
    image.height = static_cast<png_uint_32>(sheet.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only reports the size needed; the second call does the writing.
    // The row stride of 0 means rows packed without gaps, which is how Sheet keeps them.
    png_image_write_to_memory(&image, nullptr, &size, 0, sheet.pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, sheet.pixels.data(), 0, nullptr))
        ADD_FAILURE() << "PNG encoding failed: " << image.message;
    // size now holds the count of bytes really written, so any surplus is cut off.
    out.resize(size);
    return out;
}

std::string ImageRecordBytes(const Sheet& sheet, int cellW, int cellH, int visibleW, int visibleH,
                             int patterns) {
    ImageRecord r;
    r.cellWidth = static_cast<std::uint32_t>(cellW);
    r.cellHeight = static_cast<std::uint32_t>(cellH);
    r.visibleWidth = static_cast<std::uint32_t>(visibleW);
    r.visibleHeight = static_cast<std::uint32_t>(visibleH);
    r.patternCount = static_cast<std::uint32_t>(patterns);
    r.png = EncodePng(sheet);
    return EncodeImageRecord(r);
}

ArchiveBuilder& ArchiveBuilder::Add(const std::string& key, RecordKind kind,
                                    const std::string& bytes) {
    entries_.push_back({key, kind, bytes});
    return *this;
}

std::string ArchiveBuilder::Bytes() const {
    // The records go through Archive::Save and a real file, so a test parses just what saving
    // produces. The directory object must live until the file has been read.
    const testing::OwnTempDir dir("rz_builder");
    const auto path = dir / "built.vrk";
    Archive a;
    for (const Entry& e : entries_) a.Add(e.key, e.kind, e.bytes);
    EXPECT_TRUE(a.Save(path.string())) << a.Error();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes;
    if (f) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

void ArchiveBuilder::Open(Archive& archive, const std::string& displayName) const {
    ASSERT_TRUE(archive.OpenMemory(Bytes(), displayName)) << archive.Error();
}

void PixelTest::SetUp() {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order; the code
    // that reads the surface counts on that.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    device = SdlDevice::ForSurface(surface);
    ASSERT_TRUE(device->Initialize()) << device->Error();
    // The lists are built on the device's canvas, so they come after Initialize. If an ASSERT
    // above fails, gtest skips the test body, which would otherwise meet null lists.
    images = std::make_unique<SdlImageList>(device->Canvas());
    fonts = std::make_unique<SdlFontList>(device->Canvas());
}

// Members are destroyed only after this body, so without the resets the surface would be freed
// while the device still drew on it. The lists go before the device whose canvas they use.
PixelTest::~PixelTest() {
    fonts.reset();
    images.reset();
    device.reset();
    if (surface) SDL_FreeSurface(surface);
}

Rgba PixelTest::At(int x, int y) {
    // SDL may hold drawing commands back in a batch; unflushed, the surface could still show older
    // pixels.
    SDL_RenderFlush(device->Renderer());
    // Rows are stepped by pitch, since a surface row may be longer than its width times 4.
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) +
                    std::size_t(y) * surface->pitch + std::size_t(x) * 4;
    return Rgba{p[0], p[1], p[2], p[3]};
}

void PixelTest::Load(Archive& archive) {
    std::string error;
    ASSERT_TRUE(images->LoadFromArchive(archive, error)) << error;
    ASSERT_TRUE(fonts->LoadFromArchive(archive, error)) << error;
}

std::string PixelTest::MissingGameFile(std::initializer_list<const char*> files) {
    const std::filesystem::path game(RZ_GAME_DIR);
    for (const char* f : files)
        if (!std::filesystem::exists(game / f)) return f;
    return {};
}

void PixelTest::LoadGameArchives() {
    const std::filesystem::path game(RZ_GAME_DIR);
    for (const char* f : {"Data/data.vrk", "Data/gdata.vrk", "Data/data1.vrk"}) {
        Archive archive;
        ASSERT_TRUE(archive.Open((game / f).string())) << archive.Error();
        Load(archive);
    }
}

Platform PixelTest::DrawingPlatform(const Platform& fake) {
    // Works on a copy, so the fake stays as it was. The four pointers set here are borrowed from
    // the fixture, and the result must not be used after it is gone.
    Platform platform = fake;
    platform.device = device.get();
    platform.canvas = &device->Canvas();
    platform.images = images.get();
    platform.fonts = fonts.get();
    return platform;
}

std::size_t PixelTest::WriteTestFrame(const std::string& name) {
    SDL_RenderFlush(device->Renderer());
    Sheet frame(surface->w, surface->h);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            std::uint8_t* q =
                &frame.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) +
                               static_cast<std::size_t>(x)) *
                              4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            // The saved picture is made opaque, whatever alpha the drawing left on the surface.
            q[3] = 255;
            // Packs red into the low byte, so (255, 128, 0) becomes 0x0080FF. Alpha is left out:
            // pixels that differ only there count as one colour.
            colours.insert(static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16));
        }
    }
    const auto dir = std::filesystem::path(RZ_BINARY_DIR) / "test-frames";
    // Opening a file for writing does not create its directory.
    std::filesystem::create_directories(dir);
    std::ofstream(dir / (name + ".png"), std::ios::binary) << EncodePng(frame);
    return colours.size();
}

}  // namespace rz::test
