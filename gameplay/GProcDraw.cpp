/*
 * Draws the backgrounds, the act's scenery pictures and the head-up display straight to the form's
 * canvas, finding images and fonts by name on each call. DrawHud does more than draw: it counts
 * the bonus timers down, switches off spent bonuses and, when the level title runs out, sets
 * LevelRunning. Game time therefore depends on how often it is called, and an extra call per frame
 * would shorten both bonuses and title.
 */
#include <algorithm>
#include <string>

#include "gameplay/GProc.h"
#include "gameplay/GameAccess.h"
#include "platform/Canvas.h"
#include "platform/Text.h"
#include "sprites/SafeConvert.h"

namespace rz {

namespace {

constexpr Color kHudColor = MakeColor(189, 221, 16, 255);

// Stretches to a fixed 800 by 600, whatever size the device reports.
void DrawBackground(TForm1& form, const std::string& name) {
    const ColorQuad corners = ColorQuad::All(MakeColor(255, 255, 255, 0));
    form.MyCanvas.DrawStretch(form.Images.Find(name), 0, 0, 0, 800, 600, false, false, corners,
                              fxCopy);
}

// A missing image counts as 0 wide, so the layout sums in DrawHud still work.
int CellWidth(const Image* image) {
    return image ? image->cellWidth : 0;
}

// Pattern of an image scaled from its top-left corner, with one alpha.
void DrawScaledAlpha(ICanvas& canvas, const Image* image, int pattern, float x, float y,
                     float scale, int alpha) {
    if (!image) return;
    canvas.DrawColorARGB(image, pattern, x, y, static_cast<float>(image->visibleWidth) * scale,
                         static_cast<float>(image->visibleHeight) * scale, false, false,
                         MakeColor(255, 255, 255, static_cast<std::uint32_t>(alpha)), fxBlend);
}

// A missing font draws nothing here and measures 0 in TextWidth, so callers need no check of their
// own.
void TextAt(IFont* font, const std::string& text, float x, float y) {
    if (font) font->TextOut(text, x, y, kHudColor);
}

float TextWidth(IFont* font, const std::string& text) {
    return font ? font->TextWidth(text) : 0;
}

// The act's pictures of levels 1-5, 6-10, 11-15; nullptr for any other level.
const char* const* ActPictures(std::int32_t level) {
    // Each row pairs a background with its redoubt picture; the table is static, so the returned
    // pointer stays valid.
    static constexpr const char* kActs[3][2] = {
        {"fon_1", "redut_1"}, {"fon_2", "redut_2"}, {"fon_3", "redut_3"}};
    if (level >= 1 && level <= 5) return kActs[0];
    if (level >= 6 && level <= 10) return kActs[1];
    if (level >= 11 && level <= 15) return kActs[2];
    return nullptr;
}

}  // namespace

// Takes the picture from the level's settings, whereas DrawBackgroundLayers goes by the level
// number.
void TGProc::DrawLevelBackground() {
    DrawBackground(Form, CurrentLevelSetting(Form).BackgroundImage);
}

void DrawBackgroundLayers(TForm1& form) {
    const char* const* pictures = ActPictures(form.G.CurrentLevel);
    if (!pictures) return;
    // The background goes first, because the redoubt is blended over it.
    DrawBackground(form, pictures[0]);
    form.MyCanvas.Draw(form.Images.Find(pictures[1]), 1, 0, 435, fxBlend);
}

void TGProc::DrawScenery() {
    struct Picture {
        const char* name;
        float x, y;
    };
    static constexpr Picture kAct1[] = {
        {"tree_1", 152, 244}, {"tree_2", 288, 109}, {"tree_3", 674, 156}, {"tree_4", 474.5f, 288}};
    static constexpr Picture kAct2[] = {
        {"elka_1", 547, 200}, {"pen_1", 195, 150}, {"pen_2", 401, 390}, {"pen_2", 650, 125}};
    static constexpr Picture kAct3[] = {{"fonar", 234, 187}};
    const std::int32_t level = Form.G.CurrentLevel;
    // The table holds centres while Draw is given a corner: a 100 wide image at X 152 is drawn
    // from 102. A missing image is skipped.
    auto drawCentred = [this](const Picture& p) {
        const Image* image = Form.Images.Find(p.name);
        if (!image) return;
        Form.MyCanvas.Draw(image, 1, p.x - static_cast<float>(image->cellWidth) / 2,
                           p.y - static_cast<float>(image->cellHeight) / 2, fxBlend);
    };
    if (level >= 1 && level <= 5) {
        for (const Picture& p : kAct1) drawCentred(p);
    } else if (level >= 6 && level <= 10) {
        // The fir touches the left edge and is centred on Y 273, where TElka puts its sprite.
        // Drawn first, it lies under the other pictures of the act.
        if (const Image* elka = Form.Images.Find("elka_0"))
            Form.MyCanvas.Draw(elka, 1, 0, 273 - static_cast<float>(elka->cellHeight) / 2, fxBlend);
        for (const Picture& p : kAct2) drawCentred(p);
    } else if (level >= 11 && level <= 15) {
        for (const Picture& p : kAct3) drawCentred(p);
    }
}

void TGProc::DrawHud() {
    TGameVars& g = Form.G;
    TBattlefield& battle = g.Battle;
    ICanvas& canvas = Form.MyCanvas;
    const float width = static_cast<float>(Form.Device.Width());
    const float height = static_cast<float>(Form.Device.Height());

    const Image* heroHead = Form.Images.Find("golova_vostrika");
    const Image* enemyHead = Form.Images.Find("golova_nemca");
    canvas.DrawScaled(heroHead, 0, 10, 20, 0.7f, fxBlend);
    // Aligned to the right: a 100 wide head on an 800 wide screen starts at 800 - 10 - 70 = 720.
    canvas.DrawScaled(enemyHead, 0, width - 10 - 0.7f * static_cast<float>(CellWidth(enemyHead)), 5,
                      0.7f, fxBlend);

    IFont* big = Form.Fonts.Find("PumpDemiBoldLet-30");
    const std::string score = std::to_string(Form.GetScore());
    TextAt(big, score, width / 2 - TextWidth(big, score) / 2, 25);
    TextAt(big, "x " + std::to_string(battle.Lives),
           0.7f * static_cast<float>(CellWidth(heroHead)) + 15, 25);
    const std::string enemies = std::to_string(battle.EnemiesAlive) + " x";
    TextAt(big, enemies, width - 80 - TextWidth(big, enemies), 25);

    IFont* small = Form.Fonts.Find("PumpDemiBoldLet");
    const Image* label = Form.Images.Find("bonus_label");
    // Bonus time stands still during the level title and in any state but gsGame.
    const bool counting = battle.LevelRunning && g.GameState == gsGame;
    for (int i = 0; i < 6; ++i) {
        TBonusSlot& slot = battle.BonusTable[static_cast<std::size_t>(i)];
        if (!slot.Active) continue;
        // The slot's index is also its pattern in the label image.
        canvas.DrawScaled(label, i, slot.X, slot.Y, 0.6f, fxBlend);
        switch (i) {
            case bsRateOfFire:
            case bsMagnet:
            case bsSlowDown:
                // Shows hundreds of ticks, rounded: 1234 left reads 12.
                TextAt(small, std::to_string(RoundToInt(slot.Timer / 100.0)), slot.X + 32,
                       slot.Y + 25);
                if (counting) --slot.Timer;
                // Tested after drawing, so the slot is still shown on the call that spends its
                // last tick and is gone on the next.
                if (slot.Timer <= 0) slot.Active = false;
                break;
            case bsRockets:
                TextAt(small, std::to_string(slot.Counter), slot.X + 32, slot.Y + 30);
                // A count of 0 is drawn once before the slot goes off.
                if (slot.Counter <= 0) slot.Active = false;
                break;
            // Nothing here ends this bonus; it has no timer or count to run out.
            case bsPointsX5:
                TextAt(small, "x5", slot.X + 15, slot.Y + 14);
                break;
            default:
                break;
        }
    }

    // Only 15 places exist for the helmets.
    const Image* helmet = Form.Images.Find("kaska");
    const std::int32_t helmets = std::min(CurrentLevelSetting(Form).AllowedBreakthroughs, 15);
    for (std::int32_t i = 1; i <= helmets; ++i) {
        const TFloatPoint& at = battle.HelmetPositions[static_cast<std::size_t>(i)];
        // Helmets up to the number of breakthroughs are solid and the rest faint: with 5 allowed
        // and 2 used, 2 are solid and 3 faint.
        DrawScaledAlpha(canvas, helmet, 1, at.X, at.Y, 0.4f, i <= battle.Breakthroughs ? 255 : 100);
    }

    if (g.GameState == gsGame && LevelTitleFrames > 0) {
        IFont* title = Form.Fonts.Find("PauseText");
        const std::string text = cp1251("Уровень ") + std::to_string(g.CurrentLevel);
        TextAt(title, text, width / 2 - TextWidth(title, text) / 2, height / 2 - 50);
        // InitLevel sets 300, so the title lasts 300 calls made in gsGame, and the last of them
        // starts the level. The value of counting was taken earlier in this call, so bonus timers
        // first move on the next one.
        --LevelTitleFrames;
        if (LevelTitleFrames == 0) {
            battle.LevelRunning = true;
            Form.PlaySound("startlevel");
        }
    }
}

}  // namespace rz
