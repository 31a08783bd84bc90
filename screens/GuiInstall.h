#pragma once
// Start-up of the GUI: the root on the form's canvas, fonts and images, and the layout.

namespace rz {

class TForm1;

void InstallGui(TForm1& form);

}  // namespace rz
