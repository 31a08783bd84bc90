#pragma once
// Runs a piece of a test inside the game's fsync of a regular file: at that moment a save has
// written its temporary and not yet renamed it. Every fsync of the test program goes through
// here; with no WhileSyncing alive (and for anything but a regular file) it is the system's own.

#include <functional>

namespace rz::testing {

class WhileSyncing {
  public:
    explicit WhileSyncing(std::function<void(int fd)> run);
    ~WhileSyncing();
    WhileSyncing(const WhileSyncing&) = delete;
    WhileSyncing& operator=(const WhileSyncing&) = delete;
};

}  // namespace rz::testing
