/*
 * Plays a timed briefing in which FrameCounter is the clock: the phase, the speaker and the text
 * of the bubble are worked out from it. UpdateCutScene advances the counter and renders, and
 * DrawCutScene, installed as a render hook, turns the counter into a picture. The next button
 * moves the counter forward instead of keeping a phase of its own. Skip, Return and the end of the
 * clock all lead to the game state. InstallCutScene has to run first, as it connects these
 * functions to the form.
 */
#include "screens/CutScene.h"

#include <array>
#include <cstdint>
#include <string>

#include "gameplay/GProc.h"
#include "platform/Text.h"
#include "platform/gui/GuiClasses.h"
#include "screens/MenuCursorSwitch.h"
#include "screens/ScreenFrame.h"
#include "shell/Form1.h"

namespace rz {

namespace {

constexpr const char* kPanel = "scr_scene_zastavka";
constexpr const char* kNext = "b_zastavka_next";
constexpr const char* kSkip = "b_zastavka_skip";
constexpr std::array<const char*, 6> kLabels = {"Dl_1", "Dl_2", "Dl_3", "Dl_4", "Dl_5", "Dl_6"};

constexpr int kVkReturn = 13;
constexpr std::int32_t kPhaseLength = 5000;
constexpr std::int32_t kLastTick = 20000;
// The next button goes, and skip becomes "play", from this tick on.
constexpr std::int32_t kLastPhaseShown = 15002;
constexpr Color kClearColour = 0xFFFFFF;

// One phase of a briefing: who speaks and the lines of the bubble. The hero's lines go to
// Dl_1..Dl_3, the general's to Dl_4..Dl_6.
struct TBriefingPhase {
    std::int32_t Level;
    std::int32_t Phase;
    bool General;
    std::array<const char*, 3> Lines;
};

// Rows are found by Level and Phase, not by position, so their order is free. A level needs a row
// for each of the phases 0 to 3, or the speaker is missing for that stretch. The array size is
// written out and has to change with the number of rows.
constexpr std::array<TBriefingPhase, 12> kBriefings = {{
    {1, 0, true, {"Солдат! Доложите о ", "ситуации на поле боя!", ""}},
    {1,
     1,
     false,
     {"Наши войска высадились на", "побережье и заняли позиции", "недалеко от врага."}},
    {1, 2, true, {"Установите заградительные", "редуты и окопайтесь на", "занятой территории."}},
    {1, 3, false, {"Есть, генерал! Мы ожидаем", "контратаки немцев!", ""}},
    {6,
     0,
     false,
     {"Мы удержали позиции на берегу", "и продвинулись вглубь", "вражеской территории."}},
    {6,
     1,
     true,
     {"Будьте осторожны! Наш шпион", "сообщил, что немцы готовят", "поддержку с воздуха!"}},
    {6, 2, false, {"Наша пехота укрылась в", "лесу, неподалеку от города.", ""}},
    {6, 3, true, {"Будьте готовы к атаке", "немцев.", ""}},
    {11, 0, true, {"Какие новости с", "поля боя?", ""}},
    {11, 1, false, {"Наша пехота уже вплотную", "подобралась к городу и", "готова к штурму!"}},
    {11,
     2,
     true,
     {"В этом городе располагаются", "большие силы неприятеля!",
      "Они будут биться до последнего!"}},
    {11, 3, true, {"Враг окружен со всех сторон!", "Мы атакуем их на рассвете!", ""}},
}};

// The phase of a tick of the briefing; -1 past its end.
int PhaseAt(std::int32_t counter) {
    if (counter < 0 || counter > kLastTick) return -1;
    if (counter <= kPhaseLength) return 0;
    // Subtracting 1 makes a phase include its closing multiple of 5000. Tick 5000 is still phase
    // 0, 5001 is phase 1, 10000 gives 9999 / 5000 = 1, and the last tick, 20000, gives 3.
    return (counter - 1) / kPhaseLength;
}

const TBriefingPhase* FindPhase(std::int32_t level, int phase) {
    for (const TBriefingPhase& p : kBriefings)
        if (p.Level == level && p.Phase == phase) return &p;
    // Levels without a briefing end up here, and DrawCutScene then stops after the scenery.
    return nullptr;
}

void DrawImage(TForm1& form, const char* name, int pattern, float x, float y) {
    form.MyCanvas.Draw(form.Images.Find(name), pattern, x, y, fxBlend);
}

float PatternWidth(TForm1& form, const char* name) {
    const Image* image = form.Images.Find(name);
    // A picture that is not found counts as zero wide, so the layout code can subtract the result
    // without a null test of its own.
    return image ? static_cast<float>(image->cellWidth) : 0;
}

float PatternHeight(TForm1& form, const char* name) {
    const Image* image = form.Images.Find(name);
    return image ? static_cast<float>(image->cellHeight) : 0;
}

}  // namespace

void EnterCutScene(TForm1& form) {
    TGameVars& g = form.G;
    // The animation state lives in the shared game variables and would otherwise carry over from
    // the previous briefing.
    g.HeroEyeShift = 0;
    g.HeroMouthFrame = 0;
    g.GeneralMouthFrame = 0;
    g.HeroMouthOpening = true;
    form.FrameCounter = 0;
    g.GameState = gsCutScene;
    TGuiControl& panel = Control(form, kPanel);
    panel.Visible = true;
    panel.BringToFront();
    // The last phase hides this button and turns skip into a wider-placed "play" button.
    // Visibility, caption and position are therefore all put back before the next briefing.
    Control(form, kNext).Visible = true;
    auto& skip = ControlAs<TGuiButton>(form, kSkip, "TGuiButton");
    skip.Caption = cp1251("Пропустить");
    skip.Left = 400;
}

void UpdateCutScene(TForm1& form) {
    ++form.FrameCounter;
    if (form.KeyReleased[kVkReturn]) b_zastavka_skipClick(form);
    form.RenderFrame(kClearColour);
    // The Return key above may already have left the scene, so the state is checked again to keep
    // the transition from running twice.
    if (form.G.GameState == gsCutScene && form.FrameCounter >= kLastTick) {
        form.LeaveState(gsCutScene);
        form.EnterState(gsGame);
    }
    TGuiControl& next = Control(form, kNext);
    // Testing Visible makes the switch happen once, not on every tick of the last phase.
    if (form.FrameCounter >= kLastPhaseShown && next.Visible) {
        next.Visible = false;
        auto& skip = ControlAs<TGuiButton>(form, kSkip, "TGuiButton");
        skip.Caption = cp1251("Играть");
        skip.Left = 584;
    }
}

// Hands over from briefing to play: the game song replaces the intro song, the menu cursor goes
// and the level is started. Both exits call LeaveState before EnterState, so StartLevel comes
// ahead of entering the game state.
void LeaveCutScene(TForm1& form) {
    TGuiControl& panel = Control(form, kPanel);
    panel.Visible = false;
    panel.SendToBack();
    form.P.audio->StopSong(form.G.IntroSong);
    form.P.audio->PlaySong(form.G.GameSong);
    form.Mouse.Finalize();
    SetMenuCursorVisible(form, false);
    if (form.G.GProc) form.G.GProc->StartLevel();
}

// Jumps the clock to the next phase. Tick 3000 goes to 5001 (phase 1), 7000 to 10001 (phase 2) and
// 12000 to 15002 (phase 3), where the next update also swaps the buttons. Beyond 15000 only the
// sound is played.
void b_zastavka_nextClick(TForm1& form) {
    form.PlaySound("check");
    std::int32_t& n = form.FrameCounter;
    if (n < 5001)
        n = 5001;
    else if (n <= 10000)
        n = 10001;
    else if (n <= 15000)
        n = kLastPhaseShown;
}

void b_zastavka_skipClick(TForm1& form) {
    form.PlaySound("check");
    form.LeaveState(gsCutScene);
    form.EnterState(gsGame);
}

void DrawCutScene(TForm1& form) {
    DrawBackgroundLayers(form);
    if (form.G.GProc) form.G.GProc->DrawScenery();
    const TBriefingPhase* phase = FindPhase(form.G.CurrentLevel, PhaseAt(form.FrameCounter));
    if (!phase) return;
    if (phase->General)
        DrawGeneral(form);
    else
        DrawHero(form);
    const std::size_t first = phase->General ? 3 : 0;
    // All six labels are written on each draw, which blanks the bubble of whoever is silent. For
    // the general first is 3, so label index 4 takes Lines[1].
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        const bool spoken = i >= first && i < first + 3;
        ControlAs<TGuiLabel>(form, kLabels[i], "TGuiLabel")
            .SetText(spoken ? cp1251(phase->Lines[i - first]) : std::string());
    }
}

void DrawGeneral(TForm1& form) {
    TGameVars& g = form.G;
    const float h = static_cast<float>(form.Device.Height());
    DrawImage(form, "gszast_general", 0, 0, h - PatternHeight(form, "gszast_general"));
    DrawImage(form, "gszast_general_rot", g.GeneralMouthFrame, 191, 300);
    // The mouth is advanced by the drawing itself, so this relies on one draw per tick. A second
    // draw at tick 50 would flip it straight back.
    if (form.FrameCounter % 50 == 0) g.GeneralMouthFrame = g.GeneralMouthFrame == 0 ? 1 : 0;
    DrawImage(form, "gszast_oblaco_2", 0, 300, 0);
}

void DrawHero(TForm1& form) {
    TGameVars& g = form.G;
    const float w = static_cast<float>(form.Device.Width());
    const float h = static_cast<float>(form.Device.Height());
    DrawImage(form, "gszast_vostrik", 0, w - PatternWidth(form, "gszast_vostrik"),
              h - PatternHeight(form, "gszast_vostrik"));
    DrawImage(form, "gszast_vostrik_glaz", 0, 492, static_cast<float>(288 - g.HeroEyeShift));
    DrawImage(form, "gszast_vostrik_rot", g.HeroMouthFrame, 506, 362);
    // The frame steps once every 30 ticks through 0, 1, 2, 1, 0. The direction turns at both ends,
    // which keeps the index within 0 to 2.
    if (form.FrameCounter % 30 == 0) {
        g.HeroMouthFrame += g.HeroMouthOpening ? 1 : -1;
        if (g.HeroMouthFrame >= 2) g.HeroMouthOpening = false;
        if (g.HeroMouthFrame <= 0) g.HeroMouthOpening = true;
    }
    DrawImage(form, "gszast_oblaco", 0, 0, 0);
    // The eye has already been drawn above, so a new shift shows from the next draw on. A shift of
    // 5 puts it at y 283 instead of 288.
    if (form.FrameCounter % 50 == 0) g.HeroEyeShift = form.P.random->Random(2) == 0 ? 5 : 0;
}

void InstallCutScene(TForm1& form) {
    // The handlers copy this pointer, not a reference to the local variable, so they stay usable
    // after the function returns. The form itself has to outlive them.
    TForm1* f = &form;
    form.StateHandlers[gsCutScene] = {[f] { EnterCutScene(*f); }, [f] { UpdateCutScene(*f); },
                                      [f] { LeaveCutScene(*f); }};
    form.ButtonHandlers[kNext] = [f] { b_zastavka_nextClick(*f); };
    form.ButtonHandlers[kSkip] = [f] { b_zastavka_skipClick(*f); };
    form.Render.DrawCutScene = [f] { DrawCutScene(*f); };
}

}  // namespace rz
