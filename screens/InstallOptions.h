#pragma once
// The options hub and its sound, graphics and key-binding pages, with their buttons.

namespace rz {

class TForm1;

void InstallOptions(TForm1& form);

}  // namespace rz
