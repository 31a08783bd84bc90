#pragma once
// A directory of the test's own in the temporary directory: made new under a name nobody could
// have chosen first (so no link or file of someone else's stands where the test, or the game
// under test, writes), and removed with all it holds at the end.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace rz::testing {

// A new directory "<prefix>_XXXXXX" in the temporary directory; the caller removes it.
inline std::filesystem::path MakeOwnTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
        std::abort();
    }
    return pattern;
}

class OwnTempDir {
  public:
    explicit OwnTempDir(const std::string& prefix = "rz") : path_(MakeOwnTempDir(prefix)) {}
    ~OwnTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    OwnTempDir(const OwnTempDir&) = delete;
    OwnTempDir& operator=(const OwnTempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace rz::testing
