#include "screens/Cursor.h"

#include "platform/Window.h"
#include "screens/PictureSize.h"
#include "shell/Form1.h"
#include "sprites/ParticleManager.h"
#include "sprites/SpriteEngine.h"

namespace rz {

namespace {

constexpr const char* kCursorImage = "cursor";
constexpr const char* kTrailTemplate = "Cursor.pss";
// The frame drawing leaves systems with this tag to their owner.
constexpr const char* kOwnerDrawnTag = "dontpaint";

}  // namespace

TCursor::TCursor(TSpriteEngine* engine) : TAnimatedSprite(engine) {
    SetName(kCursorImage);
    SetImageName(kCursorImage);
    MousePoint(X, Y);
    SetZ(1000);
    CanCollision = false;
    TForm1* form = Engine ? Engine->Form : nullptr;
    if (form && form->G.ParticleManager) {
        float x = 0, y = 0;
        TrailAnchor(x, y);
        Trail = form->G.ParticleManager->Spawn(kTrailTemplate, x, y);
        if (Trail) Trail->Name = kOwnerDrawnTag;
    }
    SetAnim(kCursorImage, 0, 1, 0, true, false, false, 0);
}

void TCursor::MousePoint(float& x, float& y) const {
    // The window reports the pointer in playfield pixels, windowed or full screen alike.
    int mx = 0, my = 0;
    if (Engine && Engine->Form && Engine->Form->P.window)
        Engine->Form->P.window->MousePosition(mx, my);
    x = static_cast<float>(mx);
    y = static_cast<float>(my);
}

void TCursor::TrailAnchor(float& x, float& y) const {
    // The middle of the whole picture, not of one pattern.
    const Image* image = FindImage();
    const float w = SheetWidth(image), h = SheetHeight(image);
    x = X + w / 2;
    y = Y + h / 2;
}

TXParticleSystem* TCursor::LiveTrail() const {
    if (!Trail || !Engine || !Engine->Form) return nullptr;
    // The manager frees a system that has stopped and emptied; never reach a freed one.
    const TXParticleManager* manager = Engine->Form->G.ParticleManager.get();
    if (!manager) return nullptr;
    for (std::int32_t i = 0; i < manager->SystemCount; ++i)
        if (manager->GetItem(i) == Trail) return Trail;
    return nullptr;
}

void TCursor::Dead() {
    if (TXParticleSystem* trail = LiveTrail()) trail->Stop(true);
    Trail = nullptr;
    TAnimatedSprite::Dead();
}

void TCursor::DoMove(float Delta) {
    TAnimatedSprite::DoMove(Delta);
    MousePoint(X, Y);
    if (TXParticleSystem* trail = LiveTrail()) TrailAnchor(trail->X, trail->Y);
}

void TCursor::DoDraw() {
    if (Visible && Engine && Engine->Canvas)
        if (TXParticleSystem* trail = LiveTrail()) trail->Draw(*Engine->Canvas, 0, 0);
    TAnimatedSprite::DoDraw();
}

}  // namespace rz
