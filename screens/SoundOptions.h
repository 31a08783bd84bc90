#pragma once
// The sound page: music and effects volumes, 0 to 250 in steps of 25.

namespace rz {

class TForm1;

void EnterSoundOptions(TForm1& f);
void UpdateSoundOptions(TForm1& f);
void LeaveSoundOptions(TForm1& f);
void b_sound_backClick(TForm1& f);
void b_sound_musicminClick(TForm1& f);
void b_sound_musicmaxClick(TForm1& f);
void b_sound_fxminClick(TForm1& f);
void b_sound_fxmaxClick(TForm1& f);

}  // namespace rz
