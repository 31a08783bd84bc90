/*
 * Moves whole files between disk and memory for the build steps and keeps the output archives they
 * share. The read and write helpers return false and put the path in the error text, so a step can
 * pass the failure straight up. Paths are put into shorter form for messages about sources.
 */
#include "tools/mkdata/Output.h"

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>

namespace rz::mkdata {

Archive& OutputArchive(const std::string& name) {
    // Made on first use and kept for the whole run. A std::map never moves its elements, so
    // references handed out earlier stay valid when another archive is created.
    static std::map<std::string, Archive> archives;
    if (name != "data" && name != "gdata" && name != "data1")
        throw std::logic_error("no output archive named " + name);
    return archives[name];
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = ShowPath(path) + ": cannot open the file";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = ShowPath(path) + ": read error";
        return false;
    }
    return true;
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = path.parent_path().string() + ": cannot make the directory (" + ec.message() + ")";
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        error = path.string() + ": cannot write the file";
        return false;
    }
    return true;
}

std::string ShowPath(const std::filesystem::path& path) {
    const std::string s = path.lexically_normal().generic_string();
    // The last "/data/" counts: "/home/data/x/data/art/a.svg" gives "data/art/a.svg". Without a
    // match the whole path is shown.
    const auto at = s.rfind("/data/");
    return at == std::string::npos ? s : s.substr(at + 1);
}

}  // namespace rz::mkdata
