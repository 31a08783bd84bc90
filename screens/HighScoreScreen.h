#pragma once
// The high-score screen (gsHighScore): the local table of one difficulty at a time, tabs for
// the three, the online table in the browser, and the way to the clear-table question.

#include <cstdint>
#include <string>

namespace rz {

class TForm1;

void EnterHighScore(TForm1& f);
void UpdateHighScore(TForm1& f);
void LeaveHighScore(TForm1& f);
void b_highscore_backClick(TForm1& f);
void b_highscore_clearClick(TForm1& f);
void b_highscore_viewClick(TForm1& f);
void b_highscore_easyClick(TForm1& f);
void b_highscore_mediumClick(TForm1& f);
void b_highscore_hardClick(TForm1& f);

// Tabs, column titles and rows of the table of that difficulty (0 easy, 1 medium, 2 hard).
void ShowHighScorePage(TForm1& f, std::uint8_t page);
// Asks the desktop to open the web address; what becomes of it is not reported.
void OpenURL(TForm1& f, const std::string& url);

}  // namespace rz
