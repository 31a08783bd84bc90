#include "shell/Install.h"

#include "shell/Form1.h"

namespace rz {

void InstallGame(TForm1& /*form*/) {}

}  // namespace rz
