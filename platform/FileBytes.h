#pragma once
// Whole files read in one go, with every way of failing told apart and reported in words.

#include <string>

namespace rz {

enum class FileRead { Ok, Missing, Failed };

// The file's bytes. Missing when nothing is there; Failed when something is there but cannot
// be read (a directory in the file's place, no permission, an input/output error), with why
// saying what went wrong. Never throws.
FileRead ReadFileBytes(const std::string& path, std::string& bytes, std::string& why);
// The bytes of a file the caller cannot do without. False when they cannot be had, with error
// naming the file and then saying missing when nothing is there, or why it failed.
bool ReadNeededFile(const std::string& path, std::string& bytes, const std::string& missing,
                    std::string& error);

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
