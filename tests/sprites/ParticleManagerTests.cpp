// The particle manager: templates from the archives, spawning by name, the cap of 100
// systems, freeing finished ones, drawing; and its wiring into the main form.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/fake/FakeCanvas.h"
#include "platform/fake/FakeImages.h"
#include "platform/fake/FakePlatform.h"
#include "shell/Form1.h"
#include "shell/ParticleInstall.h"
#include "sprites/ParticleManager.h"
#include "tests/sprites/ParticleTestKit.h"

namespace rz::test {
namespace {

using rz::testing::MakeArchive;
using rz::testing::StillParams;
using rz::testing::TemplateBytes;

// A template entry whose pattern says which one it is.
std::string Entry(std::int32_t pattern, float emitDuration = 5) {
    TemplateBytes t;
    // Byte offsets as in the template block: pattern start and end, effect, emit rate, emit
    // duration. The end pattern of -1 means the pattern never changes, so a drawn pattern number
    // still names its entry. The rate of 100 gives one particle per 0.01 s update.
    t.I32(0, pattern).I32(4, -1).I32(12, 0x504).I32(16, 100).F32(20, emitDuration);
    // Life 1 to 1, the three scales at 1, and mid-life at half the life.
    t.F32(24, 1).F32(28, 1).F32(76, 1).F32(80, 1).F32(84, 1).F32(128, 0.5f);
    t.U32(108, 0xFFFFFFFF).U32(112, 0xFFFFFFFF).U32(116, 0xFFFFFFFF);
    return t.bytes;
}

// The extension must match in lower case and stand at the very end, so "b.PSS", "d.pssx" and
// "e.pss\readme" are left out. The case of the rest of the name doesn't matter: "Smoke.pss" is
// taken and stored in lower case.
TEST(ParticleManager, LoadsOnlyLowerCasePssEntries) {
    Archive archive = MakeArchive("load", {{"a.pss", Entry(1)},
                                           {"b.PSS", Entry(2)},
                                           {"dir\\c.pss", Entry(3)},
                                           {"d.pssx", Entry(4)},
                                           {"e.pss\\readme", Entry(5)},
                                           {"drive:f.pss", Entry(6)},
                                           {"cursor", Entry(7)},
                                           {"Smoke.pss", ""}});
    TXParticleManager m;
    EXPECT_EQ(m.LoadFromArchive(archive), 4);
    EXPECT_EQ(m.TemplateNames,
              (std::vector<std::string>{"a.pss", "dir\\c.pss", "drive:f.pss", "smoke.pss"}));
    // Names and templates run in parallel, in archive order, so the skipped "b.PSS" leaves no gap
    // and pattern 3 sits at index 1.
    ASSERT_EQ(m.Templates.size(), 4u);
    EXPECT_EQ(m.Templates[0].PatternStart, 1);
    EXPECT_EQ(m.Templates[1].PatternStart, 3);
    EXPECT_EQ(m.Templates[1].EmitDuration, 5);
    EXPECT_EQ(m.Templates[3].LifeMax, 0);  // an empty entry registers all zero
}

TEST(ParticleManager, NamesAreLowerCasedCutAndFoundFirstComeFirst) {
    TXParticleManager m;
    TParticleParams first = StillParams(), second = StillParams();
    first.PatternStart = 1;
    second.PatternStart = 2;
    EXPECT_EQ(m.AddTemplate(first, "Cursor.pss"), 0);
    // A name that is already there is added again under a new index, not replaced; lookups go on
    // finding the first.
    EXPECT_EQ(m.AddTemplate(second, "CURSOR.PSS"), 1);
    const std::string longName = std::string(300, 'X');
    EXPECT_EQ(m.AddTemplate(second, longName), 2);
    EXPECT_EQ(m.TemplateNames[2], std::string(255, 'x'));

    struct Case {
        std::string name;
        std::int32_t index;
    };
    // The name asked for is lower-cased but not cut: 255 letters match the stored name, while the
    // 300 it was cut from no longer do.
    const Case cases[] = {
        {"cursor.pss", 0}, {"CURSOR.PSS", 0},          {"Cursor.pss", 0},          {"cursor", -1},
        {"", -1},          {std::string(255, 'X'), 2}, {std::string(300, 'x'), -1}};
    for (const Case& c : cases) EXPECT_EQ(m.IndexOf(c.name), c.index) << c.name;

    FakeImageList images;
    images.Add("sparks", 8, 8);
    // Set before the spawn, because the new system takes its image from the manager.
    m.Image = images.At(0);
    TXParticleSystem* s = m.Spawn("CURSOR.PSS", 120, 80);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Params.PatternStart, 1);
    EXPECT_EQ(s->Image, images.At(0));
    EXPECT_EQ(s->Capacity, 5000);
    EXPECT_EQ(s->X, 120);
    EXPECT_EQ(s->Y, 80);
    EXPECT_EQ(s->PrevX, 120);  // no streak from (0, 0)
    EXPECT_EQ(s->PrevY, 80);
    EXPECT_TRUE(s->Emitting());
    EXPECT_EQ(m.GetItem(0), s);

    // An unknown name and an index outside 0 to 2 give null and add no system, so the count below
    // stays at 1.
    EXPECT_EQ(m.Spawn("smoke.pss", 0, 0), nullptr);
    EXPECT_EQ(m.SpawnByIndex(-1, 0, 0), nullptr);
    EXPECT_EQ(m.SpawnByIndex(3, 0, 0), nullptr);
    EXPECT_EQ(m.SystemCount, 1);
    EXPECT_EQ(m.GetItem(1), nullptr);
    EXPECT_EQ(m.GetItem(-1), nullptr);
}

TEST(ParticleManager, AtMostAHundredSystems) {
    TXParticleManager m;
    m.AddTemplate(StillParams(), "trail.pss");
    for (int i = 0; i < 100; ++i) ASSERT_NE(m.Spawn("trail.pss", 0, 0), nullptr) << i;
    EXPECT_EQ(m.Spawn("trail.pss", 0, 0), nullptr);
    EXPECT_EQ(m.SystemCount, 100);

    // Stopping with true also drops the live particles, so the system counts as finished. Its
    // place comes free in the next Update.
    m.GetItem(42)->Stop(true);
    m.Update(0.01f);
    EXPECT_EQ(m.SystemCount, 99);
    EXPECT_NE(m.Spawn("trail.pss", 0, 0), nullptr);
    EXPECT_EQ(m.SystemCount, 100);

    // Clearing removes the systems but keeps the templates, as the spawn by name below still
    // works.
    m.Clear();
    EXPECT_EQ(m.SystemCount, 0);
    EXPECT_EQ(m.GetItem(0), nullptr);
    EXPECT_NE(m.Spawn("trail.pss", 0, 0), nullptr);
}

TEST(ParticleManager, UpdateFreesFinishedSystemsSwappingTheLastIn) {
    TXParticleManager m;
    TParticleParams never = StillParams();
    // With no emit duration the system is spawned but doesn't start emitting.
    never.EmitDuration = 0;
    m.AddTemplate(StillParams(), "trail.pss");
    m.AddTemplate(never, "never.pss");

    // A system that never emits is freed by the next update.
    ASSERT_NE(m.Spawn("never.pss", 0, 0), nullptr);
    EXPECT_FALSE(m.GetItem(0)->Emitting());
    m.Update(0.01f);
    EXPECT_EQ(m.SystemCount, 0);

    // A, B, C, D with B finishing: A, D, C, and D still updated in that pass.
    std::vector<TXParticleSystem*> abcd;
    for (const char* tag : {"A", "B", "C", "D"}) {
        abcd.push_back(m.Spawn("trail.pss", 0, 0));
        abcd.back()->Name = tag;
    }
    // The update below frees B, so abcd[1] must not be used after it; the order is read back
    // through GetItem.
    abcd[1]->Stop(true);
    m.Update(0.01f);
    std::vector<std::string> order;
    for (std::int32_t i = 0; i < m.SystemCount; ++i) order.push_back(m.GetItem(i)->Name);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "D", "C"}));
    // D moves into the slot the pass is standing on, so that slot has to be visited again. A
    // skipped D would still show 0 on its timer, and one updated twice 0.02.
    for (std::int32_t i = 0; i < m.SystemCount; ++i)
        EXPECT_FLOAT_EQ(m.GetItem(i)->EmitTimer, 0.01f) << m.GetItem(i)->Name;

    // A stopped system with particles left lives on until they have died.
    m.Clear();
    TXParticleSystem* s = m.Spawn("trail.pss", 0, 0);
    // 100 a second over 0.01 s is one particle, enough to keep the system alive.
    s->Params.EmitRate = 100;
    s->Params.LifeMin = s->Params.LifeMax = 0.05f;
    s->Update(0.01f);
    ASSERT_GT(s->LiveCount, 0);
    // Stopping with false ends the emission but leaves the live particles to run out their life.
    s->Stop(false);
    m.Update(0.01f);
    EXPECT_EQ(m.SystemCount, 1);
    // With the update above this makes 0.06 s, past the particle's life of 0.05.
    for (int i = 0; i < 5; ++i) m.Update(0.01f);
    EXPECT_EQ(m.SystemCount, 0);
}

TEST(ParticleManager, SystemsShareOneGeneratorInUpdateOrder) {
    // Two managers doing the same work draw the same sequence; the second system of a pair
    // does not repeat the first.
    auto run = [] {
        // A new manager in each run starts its generator afresh, which is why both runs must
        // agree.
        TXParticleManager m;
        TParticleParams p = StillParams();
        // One particle per system in the single update below, so Particles[0] is filled in both.
        p.EmitRate = 100;
        p.LifeMin = 1;
        p.LifeMax = 2;
        m.AddTemplate(p, "t.pss");
        m.Spawn("t.pss", 0, 0);
        m.Spawn("t.pss", 0, 0);
        m.Update(0.01f);
        return std::vector<float>{m.GetItem(0)->Particles[0].Life, m.GetItem(1)->Particles[0].Life};
    };
    const std::vector<float> a = run(), b = run();
    EXPECT_EQ(a, b);
    // Generators of their own, started from the same seed, would give both systems the same life.
    EXPECT_NE(a[0], a[1]);
}

// The form's particle items: the manager made at start-up from both archives, the update,
// the filtered draw that leaves out owner-drawn systems, and the full draw.
struct FormRig {
    FormRig() {
        // Ten images, because the manager takes the one at index 9.
        for (int i = 0; i < 10; ++i) fp.images.Add("image" + std::to_string(i), 16, 16, 4);
        fp.random.SetFallback(0);
        form = std::make_unique<TForm1>(fp.platform);
        InstallParticles(*form);
    }
    // Declared before the form, so it is destroyed after it; the form is built on this platform.
    FakePlatform fp;
    std::unique_ptr<TForm1> form;
};

TEST(ParticleWiring, StartUpUpdateAndBothDraws) {
    FormRig rig;
    TForm1& form = *rig.form;
    // The archives must be in place before the hook runs, since it loads the templates from them.
    // Archive1 is read first, so its cursor entry comes ahead of the one in Archive2.
    form.Archive1 = MakeArchive("data", {{"Cursor.pss", Entry(1)}, {"back", "x"}});
    form.Archive2 = MakeArchive("gdata", {{"cursor.pss", Entry(2)}, {"boom.pss", Entry(3)}});
    ASSERT_TRUE(form.Hooks.CreateParticleManager);
    form.Hooks.CreateParticleManager();
    TXParticleManager* m = form.G.ParticleManager.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Canvas, &form.MyCanvas);
    EXPECT_EQ(m->Image, form.Images.At(9));
    EXPECT_EQ(m->TemplateNames, (std::vector<std::string>{"cursor.pss", "cursor.pss", "boom.pss"}));

    TXParticleSystem* trail = m->Spawn("Cursor.pss", 400, 300);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Params.PatternStart, 1);  // data.vrk's wins
    // This name marks a system as drawn by its owner, and the filtered draw passes over it.
    trail->Name = "dontpaint";
    ASSERT_NE(m->Spawn("boom.pss", 100, 100), nullptr);

    form.Render.ParticleUpdate(0.01f);
    form.Render.ParticleUpdate(0.01f);
    // Two updates at one particle each. The patterns then tell the systems apart: 1 for the trail,
    // 3 for the boom.
    ASSERT_EQ(m->GetItem(0)->LiveCount, 2);
    ASSERT_EQ(m->GetItem(1)->LiveCount, 2);

    // Empties the call list after reading it, so each check sees just the draw before it.
    auto drawn = [&] {
        std::vector<int> patterns;
        for (const CanvasCall& c : rig.fp.canvas.calls) patterns.push_back(c.pattern);
        rig.fp.canvas.calls.clear();
        return patterns;
    };
    form.Render.ParticleDrawFiltered();
    EXPECT_EQ(drawn(), (std::vector<int>{3, 3}));
    form.Render.ParticleDrawAll();
    EXPECT_EQ(drawn(), (std::vector<int>{1, 1, 3, 3}));
    EXPECT_EQ(rig.fp.canvas.calls.size(), 0u);

    // Destroys the manager along with its systems, so m and trail must not be used from here on.
    form.FormDestroy();
    EXPECT_FALSE(form.G.ParticleManager);
}

// With no image at index 9 the manager is still made, but with a null image, and with no archives
// opened it has no templates.
TEST(ParticleWiring, FewerThanTenImagesLeaveTheManagerWithoutOne) {
    FakePlatform fp;
    TForm1 form(fp.platform);
    InstallParticles(form);
    form.Hooks.CreateParticleManager();
    ASSERT_TRUE(form.G.ParticleManager);
    EXPECT_EQ(form.G.ParticleManager->Image, nullptr);
    EXPECT_TRUE(form.G.ParticleManager->Templates.empty());
    // Without a manager the frame items do nothing.
    form.G.ParticleManager.reset();
    form.Render.ParticleUpdate(0.01f);
    form.Render.ParticleDrawFiltered();
    form.Render.ParticleDrawAll();
    EXPECT_TRUE(fp.canvas.calls.empty());
}

// The built game's data archive carries the cursor's trail, and it emits.
TEST(ParticleWiring, GameDataHasTheCursorTrail) {
    const std::filesystem::path data = std::filesystem::path(RZ_GAME_DIR) / "Data" / "data.vrk";
    Archive archive;
    // The order matters: the archive is opened once the file is known to exist, and searched once
    // it is open. Where the game data isn't built the test is skipped rather than failed.
    if (!std::filesystem::exists(data) || !archive.Open(data.string()) ||
        archive.Find("Cursor.pss") < 0)
        GTEST_SKIP() << "no Cursor.pss in " << data;
    TXParticleManager m;
    EXPECT_GE(m.LoadFromArchive(archive), 1);
    ASSERT_GE(m.IndexOf("Cursor.pss"), 0);
    TXParticleSystem* trail = m.Spawn("Cursor.pss", 400, 300);
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->Emitting());
    // A single update may emit nothing at a low rate, as the fraction is carried over, so the
    // trail gets 0.2 s.
    for (int i = 0; i < 20; ++i) m.Update(0.01f);
    EXPECT_GT(trail->LiveCount, 0);
}

}  // namespace
}  // namespace rz::test
