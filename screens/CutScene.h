#pragma once
// The briefing before levels 1, 6 and 11: the general and Vostrik talk in four phases over
// the battlefield; the next button shortens a phase, skip (or Return) starts the level.

namespace rz {

class TForm1;

void EnterCutScene(TForm1& form);
void UpdateCutScene(TForm1& form);
void LeaveCutScene(TForm1& form);
void b_zastavka_nextClick(TForm1& form);
void b_zastavka_skipClick(TForm1& form);

// The render pass's part: background, scenery, the speaker and the speech labels.
void DrawCutScene(TForm1& form);
void DrawGeneral(TForm1& form);
void DrawHero(TForm1& form);

void InstallCutScene(TForm1& form);

}  // namespace rz
