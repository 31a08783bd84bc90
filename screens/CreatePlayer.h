#pragma once
// The new-profile screen, and the name rule it shares with the first-name entry.

#include <string>
#include <string_view>

namespace rz {

class TForm1;

// A profile's name: the typed text without the spaces at either end.
std::string TrimName(std::string_view typed);
// Adds a profile with that name and makes it current; nothing for an empty name or when all
// ten profiles exist.
void AddPlayer(TForm1& f, const std::string& name);
// The trimmed text of the edit box; the confirming button is enabled only while it is not
// empty.
std::string TypedName(TForm1& f, const std::string& edit, const std::string& button);

void EnterCreatePlayer(TForm1& f);
void UpdateCreatePlayer(TForm1& f);
void LeaveCreatePlayer(TForm1& f);
void b_create_createClick(TForm1& f);

}  // namespace rz
