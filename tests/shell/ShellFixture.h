#pragma once
// A main form on fakes, run in a fresh temporary game directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/Archive.h"
#include "platform/fake/FakePlatform.h"
#include "shell/Form1.h"

namespace rz::testing {

// Makes a temporary directory the current one and restores the old one afterwards.
class TempGameDir {
  public:
    TempGameDir() {
        old_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "rz_shell_XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        std::filesystem::current_path(dir_);
    }
    ~TempGameDir() {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& Path() const { return dir_; }

  private:
    std::filesystem::path old_, dir_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The two read-only archives the device loads, empty.
inline void WriteEmptyArchives() {
    std::filesystem::create_directories("Data");
    Archive empty;
    empty.Save("Data/data.vrk");
    empty.Save("Data/gdata.vrk");
}

class FormTest : public ::testing::Test {
  protected:
    FormTest() {
        WriteEmptyArchives();
        fake.random.SetFallback(0);
        form = std::make_unique<TForm1>(fake.platform);
    }
    bool Create() { return form->FormCreate(); }

    TempGameDir dir;
    FakePlatform fake;
    std::unique_ptr<TForm1> form;
};

}  // namespace rz::testing
