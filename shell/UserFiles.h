#pragma once
// Where the files the game writes live. The game directory is the current directory; when it
// is not writable (an installed copy), they go to $XDG_CONFIG_HOME/rubezhan (by default
// ~/.config/rubezhan). The game directory's copy wins when it is writable.

#include <string>

namespace rz {

// $XDG_CONFIG_HOME/rubezhan, or ~/.config/rubezhan; empty when neither can be told.
std::string UserDataDir();
// 0 when the directory can be written to, else why not (an errno).
int DirectoryUnwritable(const std::string& dir);
// The path to write the game-directory file rel to: rel itself when its directory is
// writable, else the file of that name in UserDataDir(), whose directories are created. When
// rel's directory cannot be written, elsewhere says why and where the file goes instead, or why
// it has nowhere else to go (rel is then given back); else it is empty.
std::string WritablePath(const std::string& rel, std::string& elsewhere);

}  // namespace rz
