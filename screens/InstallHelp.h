#pragma once
// The help pages, the high-score table and its clear question: their lists, states and
// buttons.

namespace rz {

class TForm1;

void InstallHelp(TForm1& form);

}  // namespace rz
