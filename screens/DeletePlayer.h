#pragma once
// The question before a profile is deleted, and the removal itself.

namespace rz {

class TForm1;

// Removes the current profile; the one that followed it becomes current, or the one before
// it when it was the last in the list.
void RemoveCurrentPlayer(TForm1& f);

void EnterDeletePlayer(TForm1& f);
void UpdateDeletePlayer(TForm1& f);
void LeaveDeletePlayer(TForm1& f);
void b_delete_yesClick(TForm1& f);
void b_delete_noClick(TForm1& f);

}  // namespace rz
