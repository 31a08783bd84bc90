// Step 400: the three archives, once images, fonts and particle templates are in.
#include "tools/mkdata/Build.h"
#include "tools/mkdata/Output.h"

namespace rz::mkdata {
namespace {

bool RunArchives(const BuildContext& ctx, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(ctx.gameDir / "Data", ec);
    for (const char* name : {"data", "gdata", "data1"}) {
        Archive& archive = OutputArchive(name);
        if (!archive.Save((ctx.gameDir / "Data" / (std::string(name) + ".vrk")).string())) {
            error = archive.Error();
            return false;
        }
    }
    return true;
}

const StepRegistrar kArchives({400, "archives", RunArchives});

}  // namespace
}  // namespace rz::mkdata
