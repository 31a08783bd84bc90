// The data builder: turns data/ into the game directory.
#include <filesystem>
#include <iostream>

#include "platform/Archive.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: mkdata <data dir> <game dir>\n";
        return 2;
    }
    std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out / "Data");
    for (const char* name : {"data.vrk", "gdata.vrk", "data1.vrk"}) {
        rz::Archive a;
        if (!a.Save((out / "Data" / name).string())) {
            std::cerr << a.Error() << "\n";
            return 1;
        }
    }
    return 0;
}
