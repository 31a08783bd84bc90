#pragma once
// Whole files read in one go, with every way of failing told apart and reported in words.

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
// Where ReplaceFileBytes writes the new file before it takes the old one's place.
std::string TempFileOf(const std::string& path);
// Replaces the file (the target of a link) by the bytes, all or nothing: they go to a new
// temporary beside it (a stale one is removed first, never written through), reach the disk,
// then are renamed over the old file. Only a regular file is replaced, or one made where there
// is none: a directory, device, pipe or socket in its place is left as it is, and so is a file
// without write permission. False with why when nothing was replaced.
bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& why);

}  // namespace rz
