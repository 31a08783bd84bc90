#pragma once
// The wiring of the particle effects into the main form: the manager made at start-up and the
// frame drawing's particle items.

namespace rz {

class TForm1;

void InstallParticles(TForm1& form);

}  // namespace rz
