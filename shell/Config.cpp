// The form's configuration file and the default high-score table.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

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

std::string TForm1::ConfigPath() const {
    return WritablePath(kConfigName);
}

bool TForm1::SaveConfig() {
    G.FullScreen = !Device.Windowed();
    G.Antialias = MyCanvas.Antialias();
    const std::string bytes = WriteConfig({G, Players, HighScores});

    // Written beside the old file and renamed over it, so a failed write never leaves the
    // player with half a configuration.
    const std::string path = ConfigPath();
    const std::string temp = path + ".tmp";
    std::error_code ec;
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out.is_open()) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out.fail()) {
            std::filesystem::rename(temp, path, ec);
            if (!ec) return true;
        }
        std::filesystem::remove(temp, ec);
    }
    std::cerr << "Рубежан: could not save the settings to " << path
              << "; the previous file is kept\n";
    return false;
}

void TForm1::LoadConfig() {
    std::string path = ConfigPath();
    std::error_code ec;
    // An installed copy may ship a configuration of its own in the read-only game directory.
    if (!std::filesystem::exists(path, ec) && path != kConfigName) path = kConfigName;
    if (!std::filesystem::exists(path, ec)) return;

    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in.is_open())
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        std::cerr << "Рубежан: could not read " << path << "; using the default settings\n";
        return;
    }
    const ConfigProblem problem = ReadConfig(bytes, {G, Players, HighScores});
    if (!problem.damaged) return;

    // The player's file is kept as it was before the next save replaces it.
    const std::string bad = path + ".bad";
    std::filesystem::copy_file(path, bad, std::filesystem::copy_options::overwrite_existing, ec);
    std::cerr << "Рубежан: " << path << " is damaged (line " << problem.line << ": " << problem.what
              << "); the rest of the settings are the defaults";
    if (ec)
        std::cerr << "; could not keep a copy as " << bad << '\n';
    else
        std::cerr << "; the damaged file is kept as " << bad << '\n';
}

}  // namespace rz
