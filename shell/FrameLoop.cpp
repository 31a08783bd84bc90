// The frame tick, the frame time, the drawing of each frame by state, the device's loading
// of images and fonts, and the exit screen's countdown.

#include <filesystem>
#include <system_error>

#include "platform/Text.h"
#include "shell/Form1.h"
#include "shell/UserFiles.h"
#include "sprites/SpriteEngine.h"

namespace rz {

namespace {

constexpr float kMillisecond = 0.001f;
constexpr float kFrameStep = 1.0f;  // play is frame-locked: one step per tick
// Ten times kMillisecond, the same step as FrameDelta * 10 gives, except that this one does not
// drop to 0 when the clock has not advanced.
constexpr float kParticleStep = 0.01f;

}  // namespace

// The released keys are cleared last, so the state's update can still see them; cleared first, a
// key let go between two ticks would be lost.
void TForm1::TimerTimer() {
    UpdateState(G.GameState);
    if (ScoreExchange && !ScoreExchange()) ScoreExchange = nullptr;
    ClearReleasedKeys();
}

void TForm1::RenderFrame(Color clearColor) {
    Device.Render(clearColor, true);
    // The GUI is updated after the drawing, so a change made here to a control shows in the next
    // frame.
    if (G.GameState != gsIntro && G.GameState != gsGame && GuiBase) GuiBase->Update();
    Device.Flip();
}

// Dead comes first so that freed sprites are not drawn. Draw comes before Move, so a frame shows
// the positions reached in the previous one, and a sprite that dies while moving stays until the
// next call.
void TForm1::EnginePasses(float delta) {
    if (!SpriteEngine) return;
    SpriteEngine->Dead();
    SpriteEngine->Draw();
    SpriteEngine->Move(delta);
}

void TForm1::DrawPicture(const char* name, std::uint32_t effect) {
    MyCanvas.Draw(Images.Find(name), 0, 0, 0, effect);
}

void TForm1::DrawGui() {
    if (GuiBase) GuiBase->Draw();
}

void TForm1::ParticleUpdate(float delta) {
    if (Render.ParticleUpdate) Render.ParticleUpdate(delta);
}

void TForm1::ParticleDrawFiltered() {
    if (Render.ParticleDrawFiltered) Render.ParticleDrawFiltered();
}

void TForm1::CursorMove() {
    // The step is fixed and does not use FrameDelta, so the cursor gets it even in a frame where
    // the clock stood still.
    if (Render.CursorMove) Render.CursorMove(kMillisecond);
}

void TForm1::CursorDraw() {
    if (Render.CursorDraw) Render.CursorDraw();
}

// The end screens' picture with what goes over it, when there is no battlefield to show.
void TForm1::DrawEndPicture(const char* name) {
    // No engine pass is made here, so the sprites are neither drawn nor moved behind the picture.
    DrawPicture(name, fxCopy);
    DrawGui();
    CursorMove();
    ParticleUpdate(kParticleStep);
    CursorDraw();
}

// Within each case the calls go from back to front: what is drawn later covers what came before,
// so reordering them changes the picture. Hooks that are not set are skipped.
void TForm1::DeviceRender() {
    const auto call = [](const std::function<void()>& f) {
        if (f) f();
    };

    // Zero means that no frame has been drawn yet; the first one gets the normal step, as there is
    // no earlier tick to measure from.
    if (LastRenderTick == 0) {
        LastRenderTick = P.clock->GetTickCount();
        FrameDelta = kMillisecond;
    } else {
        // Unsigned, so the counter's wrap-around still gives a small step.
        const std::uint32_t elapsed = P.clock->GetTickCount() - LastRenderTick;
        // The time only decides between a step and none: 16 ms and 40 ms both give 0.001, and 0 ms
        // gives 0. Across the wrap, from 4294967290 to 10, elapsed is 16.
        FrameDelta = elapsed > 0 ? kMillisecond : 0.0f;
        LastRenderTick = P.clock->GetTickCount();
    }
    const float delta = FrameDelta;
    const float particles = FrameDelta * 10;

    switch (G.GameState) {
        case gsGame:
            EnginePasses(kFrameStep);
            ParticleUpdate(particles);
            ParticleDrawFiltered();
            call(Render.DrawHud);
            break;
        case gsPause: {
            // The engine still moves by a full step during the pause; the pause is not made by
            // holding back Move here.
            EnginePasses(kFrameStep);
            CursorMove();
            DrawGui();
            ParticleUpdate(kParticleStep);
            if (IFont* font = Fonts.Find("PauseText")) {
                const std::string text = cp1251("Пауза");
                // Centred on x = 400: a text 90 wide starts at 355. Without the font only the word
                // is left out.
                font->TextOut(text, 400 - font->TextWidth(text) / 2, 280, 0xFF1721FC);
            }
            call(Render.DrawHud);
            CursorDraw();
            break;
        }
        case gsExitToMenu:
            // The layers lie behind the sprites and the scenery in front of them, hence the two
            // calls on either side of the engine passes.
            call(Render.DrawBackgroundLayers);
            EnginePasses(kFrameStep);
            CursorMove();
            call(Render.DrawScenery);
            call(Render.DrawHud);
            DrawGui();
            ParticleUpdate(kParticleStep);
            CursorDraw();
            break;
        case gsStageComplete:
            call(Render.DrawLevelBackground);
            EnginePasses(kFrameStep);
            call(Render.DrawHud);
            DrawGui();
            ParticleUpdate(kParticleStep);
            ParticleDrawFiltered();
            if (Render.CursorVisible && Render.CursorVisible()) CursorDraw();
            break;
        case gsGameOver:
            // The sprites go on with a step of 0.001 instead of 1, and the picture drawn next
            // covers them where it lies.
            EnginePasses(kMillisecond);
            DrawPicture("scr_scene_game_over", fxCopy);
            DrawGui();
            ParticleUpdate(kParticleStep);
            ParticleDrawFiltered();
            break;
        case gsYourScore:
        case gsSendScore:
        case gsCountry:
            // These screens can follow an end screen or stand over the battlefield, and the two
            // flags tell which. If both are set, the victory picture is drawn last and ends up on
            // top.
            if (!GameOverShown && !VictoryShown) {
                call(Render.DrawBackgroundLayers);
                EnginePasses(kFrameStep);
                call(Render.DrawScenery);
                DrawGui();
                ParticleUpdate(kParticleStep);
                CursorDraw();
            } else {
                if (GameOverShown) DrawEndPicture("scr_scene_game_over");
                if (VictoryShown) DrawEndPicture("scr_scene_victory");
            }
            break;
        case gsCutScene:
            EnginePasses(kFrameStep);
            ParticleUpdate(particles);
            call(Render.DrawCutScene);
            DrawGui();
            CursorDraw();
            break;
        case gsShareScreen:
            // Nothing of the sprite engine is drawn or freed behind the exit screen.
            if (SpriteEngine) SpriteEngine->Move(delta);
            ParticleUpdate(particles);
            call(Render.ShareScreenHover);
            call(Render.ShareScreenDraw);
            CursorDraw();
            break;
        case gsMainMenu:
            DrawPicture("back", fxBlend);
            // Collisions are tested before the passes, so a sprite that one of them marks dead is
            // freed before the drawing.
            if (SpriteEngine) SpriteEngine->Collision();
            EnginePasses(delta);
            DrawGui();
            ParticleUpdate(particles);
            call(Render.ParticleDrawAll);
            CursorDraw();
            break;
        case gsHighScore:
            DrawPicture("back", fxCopy);
            EnginePasses(delta);
            DrawGui();
            ParticleUpdate(particles);
            ParticleDrawFiltered();
            CursorDraw();
            break;
        case gsHelp:
            // Here the GUI is drawn before the sprites, the reverse of the other states, so
            // sprites appear over the controls.
            DrawGui();
            EnginePasses(kFrameStep);
            ParticleUpdate(kParticleStep);
            ParticleDrawFiltered();
            CursorDraw();
            break;
        // The intro and the options screens land here too; no background picture is drawn for them
        // at this point.
        default:
            EnginePasses(delta);
            DrawGui();
            ParticleUpdate(particles);
            ParticleDrawFiltered();
            CursorDraw();
            break;
    }
}

void TForm1::DeviceInitialize(bool& success) {
    std::string error;
    const auto open = [&error](Archive& archive, const std::string& path, bool forUpdate) {
        if (archive.Open(path, forUpdate)) return true;
        error = archive.Error().empty() ? path + ": cannot open the file" : archive.Error();
        return false;
    };
    // The update archive is created empty when missing; an installed game keeps it in the
    // user's directory.
    std::string updatePath = "Data/data1.vrk", elsewhere;
    std::error_code ec;
    if (!std::filesystem::exists(updatePath, ec)) updatePath = WritableFile(updatePath, &elsewhere);

    // The chain stops at the first failure, so error describes that step. Each archive has to be
    // open before its images and fonts are read.
    success = open(Archive1, "Data/data.vrk", false) && Images.LoadFromArchive(Archive1, error) &&
              Fonts.LoadFromArchive(Archive1, error) && open(Archive2, "Data/gdata.vrk", false) &&
              Images.LoadFromArchive(Archive2, error) && Fonts.LoadFromArchive(Archive2, error);
    // Tried only after the read-only archives have loaded, so a start that fails on them does not
    // leave a new empty update archive behind.
    if (success && !open(Archive3, updatePath, true)) {
        // Why it was not made elsewhere belongs with why it could not be made here.
        if (!elsewhere.empty()) error += "; " + elsewhere;
        success = false;
    }
    success = success && Fonts.LoadFromArchive(Archive3, error);
    DeviceError = success ? std::string() : error;
    Timer0.Enabled = success;
}

void TForm1::Timer1Timer() {
    // The ticking stops once the countdown reaches 0, the value from which FormCloseQuery lets the
    // window close.
    if (G.GameState != gsShareScreen || !Render.ShareScreenCountdown) return;
    if (Render.ShareScreenCountdown() > 0 && Render.ShareScreenCountdownTick)
        Render.ShareScreenCountdownTick();
}

}  // namespace rz
