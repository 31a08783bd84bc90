// Step 300: the particle templates, from readable text in data/particles/<name>.txt into
// "<name>.pss" records of data.vrk. Each line is a field name and its value: a whole number,
// a decimal number (angles in radians, times in the particle clock's units: one a second in
// the menus), or for colours four bytes "r g b a". Every field must be given once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>

#include "tools/mkdata/Build.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/ParticleFields.h"

namespace rz::mkdata {
namespace {

// Parses a template text into the 136-byte block; false with "line N: ..." on a mistake.
bool ParseParticleTemplate(const std::string& text, std::string& block, std::string& error) {
    // Starting from zeros gives the bytes that belong to no field a fixed value.
    block.assign(kParticleTemplateSize, '\0');
    // Serves two checks: a repeated name is refused at its line, and after the last line a name
    // not in here is reported as missing.
    std::set<std::string> given;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches what an editor
    // shows.
    for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        // Cuts at the first '#' wherever it stands, even inside a word. Field names and numbers
        // contain none.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        const ParticleField* field = nullptr;
        for (const ParticleField& f : kParticleFields)
            if (name == f.name) field = &f;
        if (!field) {
            error = where + "no template field is called \"" + name + "\"";
            return false;
        }
        if (!given.insert(name).second) {
            error = where + name + " is given twice";
            return false;
        }
        // Takes the rest of the line, so surplus words show up in the count below instead of being
        // ignored.
        std::vector<std::string> values;
        for (std::string w; words >> w;) values.push_back(w);
        const std::size_t want = field->type == FieldType::Color ? 4 : 1;
        if (values.size() != want) {
            error = where + name + " takes " + std::to_string(want) + " value" +
                    (want > 1 ? "s (r g b a)" : "");
            return false;
        }
        // Colours gather their four bytes here. The other types have one value and set it once.
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            char* end = nullptr;
            const char* s = values[i].c_str();
            if (field->type == FieldType::Float) {
                const float v = std::strtof(s, &end);
                // Text left over after the number, as in "1.5x", leaves end before the terminator.
                // The finite check refuses "inf", "nan" and values too large for a float.
                if (*end != '\0' || !std::isfinite(v)) {
                    error = where + name + ": \"" + values[i] + "\" is not a number";
                    return false;
                }
                bits = FloatToBits(v);
            } else {
                const long v = std::strtol(s, &end, 10);
                // Byte fields and colour parts share the range 0 to 255; Int32 takes the full
                // signed range.
                const long lo = field->type == FieldType::Int32 ? INT32_MIN : 0;
                const long hi = field->type == FieldType::Int32 ? INT32_MAX : 255;
                if (*end != '\0' || v < lo || v > hi) {
                    error = where + name + ": \"" + values[i] + "\" is not a whole number from " +
                            std::to_string(lo) + " to " + std::to_string(hi);
                    return false;
                }
                // The first value goes into the lowest byte, so the block holds r, g, b, a in that
                // order. "255 128 0 255" gives 0xFF0080FF, written as FF 80 00 FF. A negative
                // Int32 keeps its two's complement pattern: -1 becomes 0xFFFFFFFF.
                if (field->type == FieldType::Color)
                    bits |= static_cast<std::uint32_t>(v) << (8 * i);
                else
                    bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
            }
        }
        WriteFieldBits(block, *field, bits);
    }
    // Reports the first absent field in table order. There is no line to name, so the message has
    // no line number.
    for (const ParticleField& f : kParticleFields)
        if (!given.count(f.name)) {
            error = std::string(f.name) + " is missing";
            return false;
        }
    return true;
}

// Builds one record per text file and stops at the first failure. Records added before it stay in
// the archive.
bool RunParticles(const BuildContext& ctx, std::string& error) {
    const auto dir = ctx.dataDir / "particles";
    std::vector<std::filesystem::path> files;
    // Without the directory the list stays empty and the step succeeds with nothing added.
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the records go in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string text, block;
        if (!ReadWholeFile(path, text, error)) return false;
        if (!ParseParticleTemplate(text, block, error)) {
            error = ShowPath(path) + ": " + error;
            return false;
        }
        // The stem drops ".txt", so "smoke.txt" becomes the record "smoke.pss".
        OutputArchive("data").Add(path.stem().string() + ".pss", RecordKind::Particle, block);
    }
    return true;
}

const StepRegistrar kParticles({300, "particles", RunParticles});

}  // namespace
}  // namespace rz::mkdata
