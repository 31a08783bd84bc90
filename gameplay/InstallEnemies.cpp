/*
 * Fills the controller's Later table with functions that construct the bonus items, soldiers and
 * planes. InstallEnemies wraps the CreateGProc hook, so a rebuilt controller gets its makers
 * straight after it is made. It has to run after InstallGameplay, which assigns that hook outright
 * and would discard the wrapper.
 */
#include "gameplay/InstallEnemies.h"

#include "gameplay/GProc.h"
#include "gameplay/Nemec_3.h"
#include "gameplay/Nemec_4.h"
#include "gameplay/Nemec_7.h"
#include "gameplay/Plane_nem.h"
#include "gameplay/Plane_rus.h"
#include "gameplay/Priz.h"
#include "shell/Form1.h"

namespace rz {

void SetEnemyMakers(TLaterObjects& later) {
    // The engine owns what these make.
    later.Priz = [](TSpriteEngine* e, float x, float y, std::int32_t n) { new TPriz(e, x, y, n); };
    later.Nemec3 = [](TSpriteEngine* e, float x, float y, float tx, float ty) {
        new TNemec_3(e, x, y, tx, ty);
    };
    later.Nemec4 = [](TSpriteEngine* e, float x, float y, float tx, float ty) {
        new TNemec_4(e, x, y, tx, ty);
    };
    later.Nemec7 = [](TSpriteEngine* e, float x, float y, float tx, float ty) {
        new TNemec_7(e, x, y, tx, ty);
    };
    later.PlaneNem = [](TSpriteEngine* e, float x, float y, float tx, float ty) {
        new TPlane_nem(e, x, y, tx, ty);
    };
    later.PlaneRus = [](TSpriteEngine* e, float x, float y, float tx, float ty,
                        std::int32_t level) { new TPlane_rus(e, x, y, tx, ty, level); };
}

void InstallEnemies(TForm1& form) {
    TForm1* f = &form;
    // Copied before the hook is replaced, so the new function calls the earlier one and not
    // itself.
    auto makeGProc = form.Hooks.CreateGProc;
    form.Hooks.CreateGProc = [f, makeGProc] {
        if (makeGProc) makeGProc();
        if (f->G.GProc) SetEnemyMakers(f->G.GProc->Later);
    };
    // A controller that already exists will not pass through the hook, so it is filled here.
    if (form.G.GProc) SetEnemyMakers(form.G.GProc->Later);
}

}  // namespace rz
