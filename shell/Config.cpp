// The form's configuration file and the default high-score table.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/FileBytes.h"
#include "platform/Text.h"
#include "shell/ConfigFile.h"
#include "shell/Form1.h"
#include "shell/UserFiles.h"

namespace rz {

namespace {

constexpr const char* kConfigName = "Config.cfg";

}  // namespace

void TForm1::ResetHighScores() {
    const std::string name = cp1251("Ваня");
    for (std::size_t row = 1; row <= 10; ++row) {
        for (std::size_t d = 1; d <= 3; ++d) {
            HighScores[row].Place[d] = std::to_string(row);
            HighScores[row].Name[d] = name;
            HighScores[row].Score[d] = std::to_string(1100 - 100 * static_cast<int>(row));
        }
    }
}

std::string TForm1::WritableFile(const std::string& rel, std::string* elsewhere) const {
    std::string why;
    const std::string path = WritablePath(rel, why);
    if (!why.empty() && !toldWhereFilesGo_) {
        std::cerr << "Рубежан: " << why << '\n';
        toldWhereFilesGo_ = true;
    }
    if (elsewhere) *elsewhere = why;
    return path;
}

std::string TForm1::ConfigPath() const {
    return WritableFile(kConfigName);
}

bool TForm1::SaveConfig() {
    G.FullScreen = !Device.Windowed();
    G.Antialias = MyCanvas.Antialias();
    const std::string path = ConfigPath();
    if (configUnreadable_) {
        std::cerr << "Рубежан: " << path
                  << ": the settings are not saved (the file could not be read at start-up); "
                     "it is left as it is\n";
        return false;
    }
    const std::string bytes = WriteConfig({G, Players, HighScores});
    // Written beside the old file and renamed over it, so a failed write never leaves the
    // player with half a configuration.
    std::string why;
    if (ReplaceFileBytes(path, bytes, why)) return true;
    // Said as it is: a file kept, something else left alone, or nothing there still.
    std::error_code ec;
    const std::filesystem::file_status there = std::filesystem::symlink_status(path, ec);
    const char* kept = !std::filesystem::exists(there)              ? "no file is made"
                       : std::filesystem::is_regular_file(path, ec) ? "the previous file is kept"
                                                                    : "it is left as it is";
    std::cerr << "Рубежан: " << path << ": the settings are not saved (" << why << "); " << kept
              << '\n';
    return false;
}

void TForm1::LoadConfig() {
    std::string path = ConfigPath();
    std::error_code ec;
    // An installed copy may ship a configuration of its own in the read-only game directory.
    if (!std::filesystem::exists(path, ec) && path != kConfigName) path = kConfigName;

    // A save killed between writing and renaming leaves its temporary behind.
    RemoveStaleTemporaries(ConfigPath());

    std::string bytes, why;
    switch (ReadFileBytes(path, kMaxTextFileBytes, bytes, why)) {
        case FileRead::Missing:
            return;
        case FileRead::Failed:
            configUnreadable_ = true;
            std::cerr << "Рубежан: " << path << ": " << why
                      << "; the settings are the defaults, and the file is not saved over\n";
            return;
        case FileRead::Ok:
            break;
    }
    const ConfigProblem problem = ReadConfig(bytes, {G, Players, HighScores});
    if (!problem.cut.empty())
        std::cerr << "Рубежан: " << path << ": names longer than the game's boxes take are cut ("
                  << problem.cut << "): names to " << kNameLength << " characters, the country to "
                  << kCountryLength << '\n';
    if (!problem.damaged) return;

    // The player's file is kept as it was read before the next save replaces it.
    const std::string bad = path + ".bad";
    const bool kept = ReplaceFileBytes(bad, bytes, why);
    std::cerr << "Рубежан: " << path << " is damaged (line " << problem.line << ": " << problem.what
              << "); the rest of the settings are the defaults";
    if (!kept)
        std::cerr << "; could not keep a copy as " << bad << '\n';
    else
        std::cerr << "; the damaged file is kept as " << bad << '\n';
}

}  // namespace rz
