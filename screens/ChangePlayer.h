#pragma once
// The profile list: pick the current profile, or go on to create or delete one.

namespace rz {

class TForm1;

void EnterChangePlayer(TForm1& f);
void UpdateChangePlayer(TForm1& f);
void LeaveChangePlayer(TForm1& f);
void b_change_backClick(TForm1& f);
void b_change_deleteClick(TForm1& f);
void b_change_createClick(TForm1& f);

}  // namespace rz
