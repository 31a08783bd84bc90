// The default data set as the build makes it: deterministic, and holding every asset the
// game's code names.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "platform/Archive.h"
#include "platform/DataRecords.h"
#include "platform/Text.h"
#include "tests/tools/AssetList.h"
#include "tests/tools/MkdataSupport.h"

namespace rz {
namespace {

namespace fs = std::filesystem;
const fs::path kGame = RZ_GAME_DIR;

// Maps each regular file's path, relative to root and with forward slashes, to its whole contents,
// so two trees in different places compare by key. Directories are not recorded, so an empty one
// goes unnoticed.
std::map<std::string, std::string> AllFiles(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] = testing::ReadBytes(e.path());
    return files;
}

TEST(DataBuild, SameSourcesGiveTheSameBytes) {
    const fs::path a = testing::FreshTempDir("mkdata_det_a"),
                   b = testing::FreshTempDir("mkdata_det_b");
    // The quotes keep paths with spaces in one argument, and the trailing space separates the
    // source directory from the output directory appended below.
    const std::string data = std::string("\"") + RZ_SOURCE_DIR + "/data\" ";
    auto ra = testing::RunMkdata(data + "\"" + a.string() + "\"");
    ASSERT_EQ(ra.exitCode, 0) << ra.errors;
    auto rb = testing::RunMkdata(data + "\"" + b.string() + "\"");
    ASSERT_EQ(rb.exitCode, 0) << rb.errors;
    const auto fa = AllFiles(a), fb = AllFiles(b);
    ASSERT_FALSE(fa.empty());
    for (const auto& [name, bytes] : fa) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fb.count(name));
        // EXPECT_TRUE on the comparison, unlike EXPECT_EQ, keeps the raw file contents out of the
        // failure message.
        EXPECT_TRUE(bytes == fb.at(name)) << "differs between two builds";
    }
    // The loop only proves that a's files are in b; equal counts rule out extra files in b.
    EXPECT_EQ(fa.size(), fb.size());
    fs::remove_all(a);
    fs::remove_all(b);
}

struct LoadedImage {
    std::string archive;
    int index = 0;  // in the game's image list (load order)
    ImageRecord record;
};

// Decodes the images of both archives, keyed by upper-case name, and sets dataImages to the number
// found in data.vrk. Failures are EXPECTs because gtest's ASSERT macros need a function returning
// void.
std::map<std::string, LoadedImage> GameImages(int& dataImages) {
    std::map<std::string, LoadedImage> images;
    int index = 0;
    dataImages = 0;
    // The order matters: index runs on from one archive to the next, so with 10 images in data.vrk
    // the first image of gdata.vrk gets index 10.
    for (const char* name : {"data", "gdata"}) {
        Archive a;
        EXPECT_TRUE(a.Open((kGame / "Data" / (std::string(name) + ".vrk")).string())) << a.Error();
        for (std::size_t i = 0; i < a.Count(); ++i) {
            if (a.Record(i).kind != RecordKind::Image) continue;
            std::string bytes, why;
            EXPECT_TRUE(a.Read(i, bytes)) << a.Error();
            // The index advances even when reading or decoding failed, so one bad record does not
            // shift the positions of the images after it.
            LoadedImage im{name, index++, {}};
            EXPECT_TRUE(DecodeImageRecord(bytes, im.record, why)) << a.Record(i).key << ": " << why;
            // Names that differ only in case collide here; the first one stays in the map.
            EXPECT_TRUE(images.emplace(UpperAscii(a.Record(i).key), im).second)
                << "image \"" << a.Record(i).key << "\" is in the archives twice";
            if (std::string(name) == "data") ++dataImages;
        }
    }
    return images;
}

TEST(DataBuild, EveryImageTheGameNamesIsThereInShape) {
    int dataImages = 0;
    const auto images = GameImages(dataImages);
    std::vector<std::string> missing;
    for (const assets::ImageNeed& need : assets::kImages) {
        SCOPED_TRACE(need.name);
        const auto it = images.find(UpperAscii(need.name));
        if (it == images.end()) {
            // Collected instead of failing at once, so a single message can name every missing
            // image.
            missing.push_back(need.name);
            continue;
        }
        const ImageRecord& r = it->second.record;
        EXPECT_GE(static_cast<int>(r.patternCount), need.minPatterns);
        if (need.maxPatterns) {
            EXPECT_LE(static_cast<int>(r.patternCount), need.maxPatterns);
        }
        if (need.width) {
            EXPECT_EQ(static_cast<int>(r.visibleWidth), need.width);
            EXPECT_EQ(static_cast<int>(r.visibleHeight), need.height);
        }
        int w = 0, h = 0;
        ASSERT_TRUE(testing::PngSize(r.png, w, h));
        const int columns = w / static_cast<int>(r.cellWidth);
        // Guards the division below: a sheet narrower than one cell gives 0 columns.
        ASSERT_GT(columns, 0);
        // Rounds up, so a partly filled last row counts: 7 patterns in 3 columns give (7 + 3 - 1)
        // / 3 = 3 rows.
        const int rows = (static_cast<int>(r.patternCount) + columns - 1) / columns;
        EXPECT_GE(h, rows * static_cast<int>(r.cellHeight)) << "the sheet lacks patterns";
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += " " + m;
        if (assets::kArtComplete)
            ADD_FAILURE() << missing.size() << " images are missing:" << list;
        else
            std::cout << "[ note ] art still to come (" << missing.size() << " images):" << list
                      << "\n";
    }
    // While the art is incomplete, data.vrk may hold too few images to have a tenth, and the check
    // is skipped. Index 9 exists only once dataImages is at least 10.
    if (assets::kArtComplete || dataImages > assets::kParticleImageIndex) {
        ASSERT_GT(dataImages, assets::kParticleImageIndex)
            << "data.vrk needs the particle image tenth";
        // The map is sorted by name, not load order, so the image is found by scanning for its
        // index.
        for (const auto& [name, im] : images)
            if (im.index == assets::kParticleImageIndex) {
                SCOPED_TRACE("particle image " + name);
                EXPECT_EQ(im.archive, "data");
                EXPECT_LE(im.record.cellWidth, 128u);
                EXPECT_LE(im.record.cellHeight, 128u);
            }
    }
}

TEST(DataBuild, EveryFontTheGameNamesIsThere) {
    for (const assets::FontNeed& need : assets::kFonts) {
        SCOPED_TRACE(need.name);
        std::string bytes, why;
        // An unreadable font ends the test here, whereas one that fails to decode is reported and
        // the loop goes on.
        ASSERT_TRUE(testing::ReadRecord(kGame / "Data" / (std::string(need.archive) + ".vrk"),
                                        need.name, bytes));
        FontRecord f;
        EXPECT_TRUE(DecodeFontRecord(bytes, f, why)) << why;
    }
}

}  // namespace
}  // namespace rz
