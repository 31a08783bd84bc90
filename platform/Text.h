#pragma once
// CP1251 <-> UTF-8 at the platform boundary, and the game's ASCII-only case rules.

#include <string>
#include <string_view>

namespace rz {

// UTF-8 literal to the game's CP1251 bytes; characters outside CP1251 become '?'.
std::string cp1251(std::string_view utf8);
// CP1251 bytes to UTF-8, for the window title, message boxes and stderr.
std::string Utf8FromCp1251(std::string_view cp);
// CP1251 bytes read from a file, as UTF-8 a message may quote: control bytes, DEL and the one
// byte the code page has no letter for are written \xNN, so that a NUL cannot cut the message
// short and nothing in it reaches the terminal as a command.
std::string ShownText(std::string_view cp);

// Upper-cases ASCII letters only, as the game does.
std::string UpperAscii(std::string_view s);
char UpperAscii(char c);
bool SameTextAscii(std::string_view a, std::string_view b);

}  // namespace rz
