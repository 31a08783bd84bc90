#pragma once
// The help screen (gsHelp): 19 pages, each with its title, text and animated example.

namespace rz {

class TForm1;

void EnterHelp(TForm1& f);
void UpdateHelp(TForm1& f);
void LeaveHelp(TForm1& f);
void b_help_backClick(TForm1& f);
void b_help_previousClick(TForm1& f);
void b_help_nextClick(TForm1& f);

}  // namespace rz
