#pragma once
// Whole files read in one go, with every way of failing told apart and reported in words.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace rz {

enum class FileRead { Ok, Missing, Failed };

// The most the game reads of a file of each kind: far above anything it ships, low enough that
// a runaway file in its place is refused before it costs the machine its memory.
inline constexpr std::size_t kMaxArchiveFileBytes = std::size_t{256} << 20;  // and the layout
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t{32} << 20;  // an effect
inline constexpr std::size_t kMaxSongFileBytes = std::size_t{32} << 20;
// Config.cfg, Data/setting.txt, wdata/config.ini, a web shortcut.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{4} << 20;

// What stands in a file's place, by its mode, as what a message says it "is"; empty for a
// regular file.
std::string NotAFile(mode_t mode);

// The file's bytes. Missing when nothing is there; Failed when something is there but cannot
// be read, with why saying what went wrong: anything but a regular file in its place (opened
// without waiting, so a named pipe never blocks), more than maxBytes, no permission, an
// input/output error. Never throws.
FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes,
                       std::string& why);
// The bytes of a file the caller cannot do without. False when they cannot be had, with error
// naming the file and then saying missing when nothing is there, or why it failed.
bool ReadNeededFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                    const std::string& missing, std::string& error);

// The file a path finally names after every symbolic link (itself when it is none).
std::string LinkTarget(const std::string& path);
// Replaces the file (the target of a link) by the bytes, all or nothing: they go to a new
// temporary of this save's own beside it ("<name>.tmp.<pid>.<random>", made new, so never a
// link or a pipe that stood there), are synced to the disk, and the temporary is renamed over
// the old file and the directory synced. Only a regular file is replaced, or one made where
// there is none: a directory, device, pipe, socket or loop of links in its place is left as it
// is, and so is a file without write permission. False with why when nothing was replaced; the
// old file (or none) is then as it was and no temporary is left.
bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& why);
// Removes the temporaries that saves of the file killed before their rename left beside it:
// those of a process that has ended and that nobody holds locked, so a save another copy of
// the game is making at that moment is never disturbed.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace rz
