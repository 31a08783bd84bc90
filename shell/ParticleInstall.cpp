#include "shell/ParticleInstall.h"

#include <memory>

#include "shell/Form1.h"
#include "sprites/ParticleManager.h"

namespace rz {

namespace {

// The particle image is the tenth the device loads (data.vrk's images come first).
constexpr int kParticleImageIndex = 9;
// Systems with this tag are drawn by their owner, not by the filtered frame drawing.
constexpr const char* kOwnerDrawnTag = "dontpaint";

}  // namespace

void InstallParticles(TForm1& form) {
    form.Hooks.CreateParticleManager = [&form] {
        auto manager = std::make_shared<TXParticleManager>();
        manager->Canvas = &form.MyCanvas;
        manager->Image = form.Images.At(kParticleImageIndex);
        manager->GeneralRandom = form.P.random;
        manager->LoadFromArchive(form.Archive1);
        manager->LoadFromArchive(form.Archive2);
        form.G.ParticleManager = std::move(manager);
    };
    form.Render.ParticleUpdate = [&form](float delta) {
        if (form.G.ParticleManager) form.G.ParticleManager->Update(delta);
    };
    form.Render.ParticleDrawFiltered = [&form] {
        const TXParticleManager* manager = form.G.ParticleManager.get();
        if (!manager) return;
        for (std::int32_t i = 0; i < manager->SystemCount; ++i) {
            TXParticleSystem* system = manager->GetItem(i);
            if (system && system->Name != kOwnerDrawnTag) system->Draw(form.MyCanvas, 0, 0);
        }
    };
    form.Render.ParticleDrawAll = [&form] {
        if (form.G.ParticleManager) form.G.ParticleManager->Draw(0, 0);
    };
}

}  // namespace rz
