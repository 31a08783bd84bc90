// The ten effects, one voice each, and the four looping songs.

#include <array>

#include "platform/Audio.h"
#include "shell/Form1.h"

namespace rz {

namespace {

// Slot order; any other name plays the first.
constexpr std::array<const char*, 10> kEffectNames = {
    "check",       "lostlife",  "startlevel", "gameover",      "stagecomplete",
    "grib_effect", "Explosion", "AIRPLANE",   "granat_effect", "shoot"};

}  // namespace

// Slot i holds the sample named by entry i of kEffectNames, the same index PlaySound searches for,
// so the two must stay in step. Sounds may have no more slots than there are names.
void TForm1::LoadSounds() {
    for (std::size_t i = 0; i < Sounds.size(); ++i) {
        Sounds[i].Stream = P.audio->OpenSample(std::string("Sounds/") + kEffectNames[i] + ".wav");
        Sounds[i].Playing = false;
    }
}

void TForm1::LoadSongs() {
    IAudio& audio = *P.audio;
    G.MenuSong = audio.LoadSong("Sounds/1.xm");
    G.GameSong = audio.LoadSong("Sounds/2.xm");
    G.EndSong = audio.LoadSong("Sounds/3.xm");
    G.IntroSong = audio.LoadSong("Sounds/4.xm");
    // Set before PlaySong, so that the menu song is heard at the chosen volume from its first
    // note.
    ApplyMusicVolume();
    for (int song : {G.MenuSong, G.GameSong, G.EndSong, G.IntroSong})
        audio.SetSongLooping(song, true);
    audio.PlaySong(G.MenuSong);
}

void TForm1::ApplyMusicVolume() {
    for (int song : {G.MenuSong, G.GameSong, G.EndSong, G.IntroSong})
        P.audio->SetSongVolume(song, G.MusicVolume);
}

void TForm1::SwitchSong(int from, int to) {
    P.audio->StopSong(from);
    P.audio->PlaySong(to);
}

// The comparison is exact, including case: "explosion" does not match "Explosion" and falls back
// to slot 0, "check".
void TForm1::PlaySound(const std::string& name) {
    std::size_t slot = 0;
    for (std::size_t i = 0; i < kEffectNames.size(); ++i) {
        if (name == kEffectNames[i]) {
            slot = i;
            break;
        }
    }
    TSoundSlot& s = Sounds[slot];
    // One voice per effect: a repeat cuts off the running sample and starts it again, while
    // effects in other slots play on.
    if (s.Playing) {
        P.audio->StopSample(s.Stream);
        s.Channel = -1;
        s.Playing = false;
    }
    s.Channel = P.audio->PlaySample(s.Stream);
    // A negative channel means that nothing started, so the next call has no sample to stop.
    s.Playing = s.Channel >= 0;
    // The volume belongs to the channel, which is known only once PlaySample has returned, so it
    // is set anew for every play.
    P.audio->SetChannelVolume(s.Channel, G.EffectsVolume);
}

}  // namespace rz
