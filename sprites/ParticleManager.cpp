/*
 * Keeps the registered particle templates and runs the systems spawned from them. The spawn calls
 * all end in SpawnFromParams, which copies a template into a new system and puts it in the next
 * slot. Running systems stay packed in slots 0 to SystemCount - 1, and Update, Draw and GetItem
 * rely on that. Image and GeneralRandom are handed over at spawn, so they have to be set before it
 * and a later change reaches only later systems.
 */
#include "sprites/ParticleManager.h"

#include "platform/Archive.h"

namespace rz {

namespace {

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The extension as the data archives' keys carry it: from the last dot after the last
// backslash or colon.
std::string Extension(const std::string& key) {
    // Backslash and colon are searched along with the dot so that a dot in a folder name does not
    // count: "v1.2\fire" stops at the backslash and has no extension, while "fx\fire.pss" gives
    // ".pss".
    const std::size_t dot = key.find_last_of(".\\:");
    if (dot == std::string::npos || key[dot] != '.') return {};
    return key.substr(dot);
}

}  // namespace

std::int32_t TXParticleManager::LoadFromArchive(Archive& archive) {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < archive.Count(); ++i) {
        const std::string key = archive.Record(i).key;
        if (Extension(key) != ".pss") continue;
        LoadTemplate(archive, key);
        ++count;
    }
    return count;
}

void TXParticleManager::LoadTemplate(Archive& archive, const std::string& entry) {
    // Capacity 0 is enough, as this system only decodes the entry and never emits.
    TXParticleSystem scratch(0);
    scratch.LoadParamsFromArchive(archive, entry);
    AddTemplate(scratch.Params, entry);
}

std::int32_t TXParticleManager::AddTemplate(const TParticleParams& params,
                                            const std::string& name) {
    Templates.push_back(params);
    TemplateNames.push_back(LowerAscii(name.substr(0, kMaxNameLength)));
    return static_cast<std::int32_t>(Templates.size()) - 1;
}

std::int32_t TXParticleManager::IndexOf(const std::string& name) const {
    const std::string wanted = LowerAscii(name);
    // With duplicate names the template registered first wins, so a later archive cannot replace
    // an earlier one's entry.
    for (std::size_t i = 0; i < TemplateNames.size(); ++i)
        if (TemplateNames[i] == wanted) return static_cast<std::int32_t>(i);
    return -1;
}

TXParticleSystem* TXParticleManager::Spawn(const std::string& name, float x, float y) {
    const std::int32_t index = IndexOf(name);
    if (index < 0) return nullptr;
    return SpawnByIndex(index, x, y);
}

TXParticleSystem* TXParticleManager::SpawnByIndex(std::int32_t index, float x, float y) {
    if (index < 0 || index >= static_cast<std::int32_t>(Templates.size())) return nullptr;
    return SpawnFromParams(Templates[std::size_t(index)], Image, x, y);
}

TXParticleSystem* TXParticleManager::SpawnFromParams(const TParticleParams& params,
                                                     const rz::Image* image, float x, float y) {
    if (SystemCount > kMaxSystems - 1) return nullptr;
    auto system = std::make_unique<TXParticleSystem>(kSystemCapacity);
    system->SetParams(params);
    system->Image = image;
    system->GeneralRandom = GeneralRandom;
    // The system keeps a pointer into this manager, so the manager must stay at its address while
    // systems run.
    system->Rand = &rand_;
    // Not emitting yet, so its previous position comes along and the first burst does not
    // streak from the origin.
    system->MoveTo(x, y, false);
    // Start reads EmitDuration, so it has to follow SetParams. A template with no duration leaves
    // the system stopped and empty, and the next Update frees it.
    system->Start();
    // The caller's pointer survives moves between slots, since only the owning pointer moves, but
    // it dangles once Update or Clear frees the system.
    TXParticleSystem* out = system.get();
    Systems[std::size_t(SystemCount)] = std::move(system);
    ++SystemCount;
    return out;
}

void TXParticleManager::Update(float Delta) {
    std::int32_t i = 0;
    while (i <= SystemCount - 1) {
        TXParticleSystem& system = *Systems[std::size_t(i)];
        system.Update(Delta);
        // Both conditions are needed: a stopped system stays until its last particle has died.
        if (system.EmitTimer < 0 && system.LiveCount == 0) {
            // The last system takes the freed slot and is updated in this same pass.
            const std::size_t last = std::size_t(SystemCount - 1);
            // The reference taken above is dead from here on. With five systems, freeing slot 1
            // gives the order 0, 4, 2, 3, so slot numbers and drawing order can change in an
            // update.
            Systems[std::size_t(i)].reset();
            if (std::size_t(i) != last) Systems[std::size_t(i)] = std::move(Systems[last]);
            --SystemCount;
            continue;
        }
        ++i;
    }
}

void TXParticleManager::Draw(std::int32_t offsetX, std::int32_t offsetY) {
    if (!Canvas) return;
    for (std::int32_t i = 0; i < SystemCount; ++i)
        Systems[std::size_t(i)]->Draw(*Canvas, offsetX, offsetY);
}

TXParticleSystem* TXParticleManager::GetItem(std::int32_t index) const {
    if (index < 0 || index >= SystemCount) return nullptr;
    return Systems[std::size_t(index)].get();
}

void TXParticleManager::Clear() {
    for (auto& system : Systems) system.reset();
    SystemCount = 0;
}

}  // namespace rz
