#pragma once
// The first profile's name, asked for after the intro when there is no profile yet.

namespace rz {

class TForm1;

void EnterNameEntry(TForm1& f);
void UpdateNameEntry(TForm1& f);
void LeaveNameEntry(TForm1& f);
void b_entername_createClick(TForm1& f);

}  // namespace rz
