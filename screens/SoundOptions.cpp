/*
 * Runs the sound page, from showing its panel to returning to the options. EnterSoundOptions sets
 * gauges and buttons from the stored volumes; the click handlers then go through StepMusic or
 * StepEffects to StepVolume, which changes the volume in place. Going back only starts a choice,
 * and UpdateSoundOptions changes state once ChoiceDone reports it finished.
 */
#include "screens/SoundOptions.h"

#include <cstdint>

#include "platform/gui/GuiClasses.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"
#include "shell/Slides.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_sound";
constexpr float kOutX = -500, kOutY = 300;
// Ten steps lead from silence to the loudest volume.
constexpr std::int32_t kStep = 25, kLoudest = 250;

// One volume with its gauge and its two buttons.
struct Volume {
    const char* gauge;
    const char* down;
    const char* up;
};
constexpr Volume kMusic{"bar_music", "b_sound_musicmin", "b_sound_musicmax"};
constexpr Volume kEffects{"bar_fx", "b_sound_fxmin", "b_sound_fxmax"};

void ShowVolume(TForm1& f, const Volume& v, std::int32_t volume) {
    ControlAs<TGuiGauge>(f, v.gauge, "TGuiGauge").Theta = volume;
}

// A step of 25 in the direction given; the button at the end of the range is disabled.
void StepVolume(TForm1& f, const Volume& v, std::int32_t& volume, int direction) {
    TGuiControl& down = Control(f, v.down);
    TGuiControl& up = Control(f, v.up);
    if (direction < 0) {
        if (volume > 0) {
            volume -= kStep;
            // Any step away from an end must free the button disabled there, so both are enabled
            // first and the end test follows. From 25 down: the volume becomes 0, both go on, then
            // down goes off.
            down.Enabled = up.Enabled = true;
        }
        if (volume <= 0) down.Enabled = false;
    } else {
        if (volume < kLoudest) {
            volume += kStep;
            down.Enabled = up.Enabled = true;
        }
        if (volume >= kLoudest) up.Enabled = false;
    }
}

void StepMusic(TForm1& f, int direction) {
    StepVolume(f, kMusic, f.G.MusicVolume, direction);
    // StepVolume only changes the stored number; this call puts the new music volume into force.
    f.ApplyMusicVolume();
    ShowVolume(f, kMusic, f.G.MusicVolume);
    // Last, so the click sounds at the effects volume now in force.
    f.PlaySound("check");
}

void StepEffects(TForm1& f, int direction) {
    StepVolume(f, kEffects, f.G.EffectsVolume, direction);
    ShowVolume(f, kEffects, f.G.EffectsVolume);
    f.PlaySound("check");
}

}  // namespace

void EnterSoundOptions(TForm1& f) {
    ShowScreen(f, gsSoundOptions, kPanel);
    ShowVolume(f, kMusic, f.G.MusicVolume);
    ShowVolume(f, kEffects, f.G.EffectsVolume);
    // The volumes may already stand at an end on entry, before StepVolume has had a chance to
    // disable a button.
    Control(f, kMusic.up).Enabled = f.G.MusicVolume < kLoudest;
    Control(f, kMusic.down).Enabled = f.G.MusicVolume > 0;
    Control(f, kEffects.up).Enabled = f.G.EffectsVolume < kLoudest;
    Control(f, kEffects.down).Enabled = f.G.EffectsVolume > 0;
    SlideIn(f, kPanel, 300, -500);
}

void UpdateSoundOptions(TForm1& f) {
    SlideStep(f, kPanel);
    // Esc takes the same path as the back button, slide included.
    if (f.KeyReleased[27]) b_sound_backClick(f);
    RenderScreen(f, gsSoundOptions);
    if (ChoiceDone(f, kPanel, 1)) {
        f.LeaveState(gsSoundOptions);
        f.EnterState(gsOptions);
    }
}

void LeaveSoundOptions(TForm1& f) {
    HideScreen(f, kPanel);
}

void b_sound_backClick(TForm1& f) {
    ChoiceClick(f, kPanel, 1, kOutX, kOutY);
}

void b_sound_musicminClick(TForm1& f) {
    StepMusic(f, -1);
}

void b_sound_musicmaxClick(TForm1& f) {
    StepMusic(f, +1);
}

void b_sound_fxminClick(TForm1& f) {
    StepEffects(f, -1);
}

void b_sound_fxmaxClick(TForm1& f) {
    StepEffects(f, +1);
}

}  // namespace rz
