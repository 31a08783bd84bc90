// Loading the archives' image and font records, and picture files, into the SDL lists.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "platform/Text.h"
#include "platform/sdl/OrderedWork.h"
#include "tests/platform/OwnTempDir.h"
#include "tests/platform/PixelFixture.h"
#include "tests/platform/SpecialFiles.h"

namespace rz::test {
namespace {

class SdlLists : public PixelTest {
  protected:
    // The cell size is passed for both pairs of sizes. The pattern count is independent of the
    // sheet, so a test can ask for more patterns than fit: 16x8 with 8x8 cells has room for 2,
    // whatever the count says.
    static std::string Picture(int w, int h, int cellW, int cellH, int patterns) {
        return ImageRecordBytes(Sheet(w, h, Rgba{10, 20, 30, 255}), cellW, cellH, cellW, cellH,
                                patterns);
    }
    // Defines one glyph, 'A', in a corner of an 8x8 atlas. The last number, 5, is what a letter
    // adds to the text width.
    FontRecord SmallFont() {
        FontRecord f;
        f.lineHeight = 12;
        f.glyphs['A'] = Glyph{0, 0, 4, 4, 0, 0, 5};
        f.png = EncodePng(Sheet(8, 8, Rgba{255, 255, 255, 255}));
        return f;
    }
};

TEST_F(SdlLists, ImagesByNameIgnoringCaseAndByIndexInLoadOrder) {
    Archive first, second;
    ArchiveBuilder()
        .Add("back", RecordKind::Image, Picture(16, 8, 8, 8, 2))
        .Add("notes.txt", RecordKind::Raw, "not a picture")
        .Add("Nemec_1_Left", RecordKind::Image, Picture(24, 16, 8, 8, 5))
        .Open(first, "data.vrk");
    ArchiveBuilder().Add("fon_1", RecordKind::Image, Picture(4, 4, 4, 4, 1)).Open(second, "g.vrk");
    Load(first);
    Load(second);

    // The Raw record takes no place in the list, and the second archive's image follows those of
    // the first: indexes 0 and 1, then 2.
    ASSERT_EQ(images->Count(), 3);
    EXPECT_EQ(images->At(0)->name, "back");
    EXPECT_EQ(images->At(1)->name, "Nemec_1_Left");
    EXPECT_EQ(images->At(2)->name, "fon_1");
    // An index past the end or below zero gives null and is no error.
    EXPECT_EQ(images->At(3), nullptr);
    EXPECT_EQ(images->At(-1), nullptr);
    EXPECT_EQ(images->Find("NEMEC_1_left"), images->At(1));
    EXPECT_EQ(images->Find("nemec_1_lef"), nullptr);
    const Image* nemec = images->Find("nemec_1_left");
    // A 24x16 sheet with 8x8 cells has 3 columns and 2 rows, so 6 cells; the count stays at the
    // record's 5 and is not worked out from the sheet.
    EXPECT_EQ(nemec->columns, 3);
    EXPECT_EQ(nemec->patternCount, 5);
    EXPECT_EQ(nemec->cellWidth, 8);
}

TEST_F(SdlLists, ABadRecordNamesTheArchiveAndTheRecord) {
    ImageRecord truncatedPng;
    truncatedPng.cellWidth = truncatedPng.cellHeight = 4;
    truncatedPng.visibleWidth = truncatedPng.visibleHeight = 4;
    truncatedPng.patternCount = 1;
    // A PNG's signature and header chunk take 33 bytes, so 40 bytes leave a file that starts
    // correctly and has no picture data.
    truncatedPng.png = EncodePng(Sheet(4, 4)).substr(0, 40);
    FontRecord outside = SmallFont();
    // The glyph starts at 6 and is 4 wide, so it ends at 10 on an atlas 8 wide. 0xC0 is the 192
    // expected in the message.
    outside.glyphs[0xC0] = Glyph{6, 0, 4, 4, 0, 0, 5};

    struct Case {
        const char* what;
        RecordKind kind;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a record", RecordKind::Image, "RZIMshort", "not an image record"},
        {"PNG cut short", RecordKind::Image, EncodeImageRecord(truncatedPng), "PNG"},
        {"not a PNG", RecordKind::Image,
         ImageRecordBytes(Sheet(4, 4), 4, 4, 4, 4, 1).substr(0, 24) + "GIF89a....", "not a PNG"},
        {"sheet too small", RecordKind::Image, Picture(16, 8, 8, 8, 3), "cannot hold 3 patterns"},
        {"zero-sized cells", RecordKind::Image, Picture(8, 8, 0, 8, 1), "bad pattern size"},
        {"glyph off the atlas", RecordKind::Font, EncodeFontRecord(outside),
         "glyph 192 lies outside"},
        {"font without atlas", RecordKind::Font, EncodeFontRecord(SmallFont()).substr(0, 12 + 3584),
         "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Archive archive;
        // The sound record in front makes the bad one number 2, which shows that the message
        // counts from one. In the font cases that first record is an image and still counts. The
        // bad name is stored in cp1251 and must come out of the error as the readable literal.
        ArchiveBuilder()
            .Add("good", RecordKind::Image, Picture(4, 4, 4, 4, 1))
            .Add(cp1251("плохой"), c.kind, c.bytes)
            .Open(archive, "Data/data.vrk");
        std::string error;
        const bool ok = c.kind == RecordKind::Image ? images->LoadFromArchive(archive, error)
                                                    : fonts->LoadFromArchive(archive, error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find("Data/data.vrk: record 2 \"плохой\": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(SdlLists, ManyImagesLoadInRecordOrderAndTheFirstBadOneInThatOrderIsNamed) {
    // Pictures of different sizes decode at different speeds on the workers; the list keeps
    // the records' order, each picture's own size, and stops at the first bad record.
    ArchiveBuilder many;
    for (int i = 0; i < 40; ++i) {
        // Gives sides from 4 to 203 in mixed order: picture 5 is 4 + 185 = 189 wide, picture 6 is
        // 4 + 22 = 26.
        const int side = 4 + (i * 37) % 200;
        std::string bytes = Picture(side, side, side, side, 1);
        // Two records are damaged so that the later one, 31, may be found bad first on another
        // worker; the error must still name 17.
        if (i == 17 || i == 31) bytes.resize(bytes.size() - 9);  // damaged
        many.Add("pic_" + std::to_string(i), RecordKind::Image, bytes);
    }
    Archive archive;
    many.Open(archive, "many.vrk");
    std::string error;
    EXPECT_FALSE(images->LoadFromArchive(archive, error));
    // Index 17 is record 18, as messages count from one.
    EXPECT_NE(error.find("record 18 \"pic_17\""), std::string::npos) << error;
    // The images ahead of the bad record, indexes 0 to 16, stay in the list although the load as a
    // whole fails.
    ASSERT_EQ(images->Count(), 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(images->At(i)->name, "pic_" + std::to_string(i));
        int w = 0, h = 0;
        // Comparing the texture's size as well as the name catches a picture that was filed under
        // another record's name.
        ASSERT_TRUE(device->Canvas().TextureSize(images->At(i)->texture, w, h));
        EXPECT_EQ(w, 4 + (i * 37) % 200);
    }
}

TEST(OrderedWork, ResultsComeInOrderWhateverTheWorkersFinishFirst) {
    std::vector<std::size_t> taken;
    // Guards the set of thread ids, which several workers fill. The list of taken indexes needs no
    // lock as long as results are taken on one thread.
    std::mutex mutex;
    std::set<std::thread::id> threads;
    const bool all = InOrder<std::size_t>(
        60,
        [&](std::size_t i) {
            // Item 0 sleeps 3000 microseconds and item 59 only 50, so later items tend to be ready
            // before earlier ones.
            std::this_thread::sleep_for(std::chrono::microseconds((60 - i) * 50));
            // Locked after the sleep; holding it during the sleep would make the workers run one
            // after another and hide any disorder.
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
            return i * 10;
        },
        [&](std::size_t i, std::size_t& r) {
            EXPECT_EQ(r, i * 10);
            taken.push_back(i);
            return true;
        });
    EXPECT_TRUE(all);
    ASSERT_EQ(taken.size(), 60u);
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
    // The set is read without the lock here, which relies on the workers being done with it when
    // InOrder returns.
    EXPECT_FALSE(threads.count(std::this_thread::get_id())) << "the taker made results";
    // With a single hardware thread there may be just one worker, so more than one is not
    // demanded.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(threads.size(), 1u);
    }
    // A refusal stops the run there.
    int takes = 0;
    // Items 0 to 8 are accepted and item 9 is refused, which makes ten calls. The comma expression
    // counts the call first and then returns the verdict.
    EXPECT_FALSE(InOrder<int>(
        50, [](std::size_t i) { return int(i); },
        [&](std::size_t i, int&) { return ++takes, i < 9; }));
    EXPECT_EQ(takes, 10);
}

TEST_F(SdlLists, FontsByNameIgnoringCase) {
    Archive archive;
    ArchiveBuilder()
        .Add("MenuText", RecordKind::Font, EncodeFontRecord(SmallFont()))
        .Add("back", RecordKind::Image, Picture(4, 4, 4, 4, 1))
        .Add("PauseText", RecordKind::Font, EncodeFontRecord(SmallFont()))
        .Open(archive, "data.vrk");
    Load(archive);
    // One Load fills both lists, each with its own kind: the image between the two fonts takes no
    // font index.
    ASSERT_EQ(fonts->Count(), 2);
    EXPECT_EQ(fonts->At(1)->Name(), "PauseText");
    EXPECT_EQ(fonts->Find("pausetext"), fonts->At(1));
    EXPECT_EQ(fonts->Find("nope"), nullptr);
    EXPECT_EQ(images->Count(), 1);
    // Two 'A's of 5 each make 10; the 'x', which has no glyph in this font, adds nothing.
    EXPECT_FLOAT_EQ(fonts->At(0)->TextWidth("AAx"), 10.0f);
}

// Makes a JPEG of one flat colour in memory, so the tests need no picture files of their own.
std::string EncodeJpeg(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error handler must be set before jpeg_create_compress, which already reports through it.
    // The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself, and the caller has to
    // free it.
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs the input colour space set beforehand, and must come before the quality call, whose
    // tables it would otherwise overwrite.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[std::size_t(x) * 3] = r;
        row[std::size_t(x) * 3 + 1] = g;
        row[std::size_t(x) * 3 + 2] = b;
    }
    // The library advances next_scanline with each row written; the same row buffer serves for the
    // whole picture.
    while (info.next_scanline < info.image_height) {
        unsigned char* p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and size are final only after jpeg_finish_compress. Destroying the compressor
    // does not release this buffer, so it is copied here and freed separately below.
    std::string out(reinterpret_cast<char*>(mem), size);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}

TEST_F(SdlLists, PictureFilesBecomeOnePatternImages) {
    const testing::OwnTempDir own("rz_picture_files");
    const std::filesystem::path& dir = own.Path();
    const auto write = [&](const char* name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream((dir / name).string(), std::ios::binary) << bytes;
        return (dir / name).string();
    };
    const std::string jpg = write("shot.jpg", EncodeJpeg(40, 30, 200, 40, 40));
    const std::string png = write("logo.png", EncodePng(Sheet(20, 10, Rgba{0, 0, 255, 255})));
    // The first 200 bytes keep the JPEG's opening, so the file is recognised as a JPEG and fails
    // as a damaged one.
    const std::string bad = write("bad.jpg", EncodeJpeg(40, 30, 0, 0, 0).substr(0, 200));

    std::string error;
    ASSERT_TRUE(images->LoadPictureFile(jpg, "share_1", error)) << error;
    ASSERT_TRUE(images->LoadPictureFile(png, "share_2", error)) << error;
    const Image* shot = images->Find("SHARE_1");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->visibleWidth, 40);
    EXPECT_EQ(shot->visibleHeight, 30);
    EXPECT_EQ(shot->patternCount, 1);

    EXPECT_FALSE(images->LoadPictureFile(bad, "share_3", error));
    EXPECT_NE(error.find(bad + ": damaged JPEG"), std::string::npos) << error;
    EXPECT_FALSE(images->LoadPictureFile((dir / "missing.png").string(), "x", error));
    EXPECT_NE(error.find("missing.png: cannot open"), std::string::npos) << error;
    // The two failed loads must leave nothing behind in the list.
    EXPECT_EQ(images->Count(), 2);

    // The first picture covers x 0 to 39, the second starts at x 50, so the points (20, 15) and
    // (55, 5) read below fall inside one each.
    device->OnRender = [&] {
        device->Canvas().Draw(images->Find("share_1"), 0, 0, 0, fxCopy);
        device->Canvas().Draw(images->Find("share_2"), 0, 50, 0, fxCopy);
    };
    device->Render(0, true);
    const Rgba a = At(20, 15), b = At(55, 5);
    // JPEG is lossy, so its colours get a tolerance of 6; the PNG's blue must come back exactly.
    EXPECT_NEAR(a.r, 200, 6);
    EXPECT_NEAR(a.g, 40, 6);
    EXPECT_EQ(b.b, 255);
}

TEST_F(SdlLists, APictureFileThatIsAPipeADeviceOrHugeIsRefusedAtOnce) {
    const testing::OwnTempDir dir("rz_picture_special");
    const std::string path = (dir / "bg.png").string();
    // Each kind is put at the same path in turn. Opening a pipe that has no writer can block for
    // good, so a loader that simply opened the file might hang here.
    for (const testing::SpecialFileCase& special : testing::SpecialFileCases()) {
        SCOPED_TRACE(special.what);
        ASSERT_TRUE(testing::PutSpecialFile(special.kind, path, EncodePng(Sheet(8, 8, {}))));
        std::string error;
        EXPECT_FALSE(images->LoadPictureFile(path, "share_1", error));
        // The message must begin with the path and the reason; more text may follow.
        EXPECT_EQ(error.rfind(path + ": " + special.why, 0), 0u) << error;
    }
    EXPECT_EQ(images->Count(), 0);
}

}  // namespace
}  // namespace rz::test
