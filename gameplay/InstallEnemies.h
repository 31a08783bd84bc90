#pragma once
// Sets the controller's makers of the sappers, riflemen, flamethrowers, planes and bonus
// items, now and whenever the controller is made anew.

namespace rz {

class TForm1;
struct TLaterObjects;

void InstallEnemies(TForm1& form);
void SetEnemyMakers(TLaterObjects& later);

}  // namespace rz
