#pragma once
// The player profiles: the first-name entry, the profile list, the new-profile screen and the
// delete question, with their buttons.

namespace rz {

class TForm1;

void InstallProfiles(TForm1& form);

}  // namespace rz
