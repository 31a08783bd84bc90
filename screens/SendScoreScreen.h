#pragma once
// The send-score question (state gsSendScore): both answers put the score into the local
// table; "yes" also sends it to the score server.

namespace rz {

class TForm1;

void EnterSendScore(TForm1& form);
void UpdateSendScore(TForm1& form);
void LeaveSendScore(TForm1& form);
void b_sendscore_yesClick(TForm1& form);
void b_sendscore_noClick(TForm1& form);

// The "no" ending: the menu music, the score into the table of the difficulty played, then
// that difficulty's high-score page when it entered the table, else the main menu.
void InsertHighScore(TForm1& form);
// The "yes" ending: as InsertHighScore, then the score goes to the server.
void SendAndInsertHighScore(TForm1& form);

}  // namespace rz
