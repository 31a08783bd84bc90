/*
 * Checks which calls the form makes to the audio layer, using a fake that logs them. A full
 * start-up loads songs and effects; after that PlaySound finds an effect's slot by name, starts it
 * and sets the volume of its channel. Slots are addressed by their place in the loading order, so
 * the order checked at start-up is what the numbers in the other tests rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ConfigFile.h"
#include "tests/shell/ShellFixture.h"

namespace rz {
namespace {

using Log = std::vector<std::string>;

// Runs the whole start-up first and skips the test body if that fails. The log already holds the
// start-up calls by then, so a test that compares the log later clears it first.
class SoundTest : public testing::FormTest {
  protected:
    void SetUp() override { ASSERT_TRUE(Create()); }
};

// All volumes are set and all songs are looped before the first one starts. The order of the
// effects gives the slots used below: check is 0, grib_effect is 5 and shoot is 9.
TEST_F(SoundTest, StartUpLoadsSongsThenEffects) {
    EXPECT_TRUE(fake.audio.initialized);
    EXPECT_EQ(fake.audio.songs, (Log{"Sounds/1.xm", "Sounds/2.xm", "Sounds/3.xm", "Sounds/4.xm"}));
    EXPECT_EQ(fake.audio.log,
              (Log{"volume Sounds/1.xm 250", "volume Sounds/2.xm 250", "volume Sounds/3.xm 250",
                   "volume Sounds/4.xm 250", "loop Sounds/1.xm", "loop Sounds/2.xm",
                   "loop Sounds/3.xm", "loop Sounds/4.xm", "song Sounds/1.xm"}));
    EXPECT_EQ(fake.audio.samples,
              (Log{"Sounds/check.wav", "Sounds/lostlife.wav", "Sounds/startlevel.wav",
                   "Sounds/gameover.wav", "Sounds/stagecomplete.wav", "Sounds/grib_effect.wav",
                   "Sounds/Explosion.wav", "Sounds/AIRPLANE.wav", "Sounds/granat_effect.wav",
                   "Sounds/shoot.wav"}));
    for (const TSoundSlot& s : form->Sounds) EXPECT_FALSE(s.Playing);
}

TEST_F(SoundTest, EffectsPlayByExactNameOneVoiceEach) {
    struct Case {
        std::vector<std::string> names;
        Log played;
    };
    // Names are compared with their case, and an unknown one plays the first effect, check.
    // Starting an effect that is still playing stops it first, while different effects sound
    // together.
    const std::vector<Case> cases = {
        {{"Explosion"}, {"play Sounds/Explosion.wav"}},
        {{"explosion"}, {"play Sounds/check.wav"}},
        {{"no such effect"}, {"play Sounds/check.wav"}},
        {{""}, {"play Sounds/check.wav"}},
        {{"shoot", "shoot"},
         {"play Sounds/shoot.wav", "stop Sounds/shoot.wav", "play Sounds/shoot.wav"}},
        {{"shoot", "Explosion"}, {"play Sounds/shoot.wav", "play Sounds/Explosion.wav"}},
        {{"AIRPLANE", "airplane"}, {"play Sounds/AIRPLANE.wav", "play Sounds/check.wav"}},
    };
    for (const Case& c : cases) {
        // Marks every slot as free, or a sound left over from the previous row would add a "stop"
        // line to this one.
        for (TSoundSlot& s : form->Sounds) s.Playing = false;
        fake.audio.log.clear();
        for (const std::string& name : c.names) form->PlaySound(name);
        EXPECT_EQ(fake.audio.log, c.played) << c.names.front();
    }
}

// The volume is read when an effect starts. A later change reaches the next start and leaves a
// running channel alone, so shoot stays at 0 after check starts at 175.
TEST_F(SoundTest, EachStartTakesTheEffectsVolume) {
    form->G.EffectsVolume = 0;
    form->PlaySound("shoot");
    const int silent = form->Sounds[9].Channel;
    EXPECT_TRUE(form->Sounds[9].Playing);  // it still starts
    EXPECT_EQ(fake.audio.channelVolume[silent], 0);
    form->G.EffectsVolume = 175;
    form->PlaySound("check");
    EXPECT_EQ(fake.audio.channelVolume[form->Sounds[0].Channel], 175);
    EXPECT_EQ(fake.audio.channelVolume[silent], 0);
}

TEST_F(SoundTest, MissingEffectStaysSilentButTheVolumeIsStillSet) {
    FakePlatform f;
    f.audio.missing = {"Sounds/grib_effect.wav"};
    TForm1 other(f.platform);
    // Only the sounds are loaded, on a second form with its own fake; the fixture's form plays no
    // part.
    other.LoadSounds();
    other.G.EffectsVolume = 50;
    other.PlaySound("grib_effect");
    EXPECT_FALSE(other.Sounds[5].Playing);
    EXPECT_EQ(other.Sounds[5].Channel, -1);
    // The volume is set without looking at whether the start worked, so it lands on channel -1.
    EXPECT_EQ(f.audio.channelVolume[-1], 50);
}

TEST_F(SoundTest, SongsSwitchAndTakeTheMusicVolume) {
    fake.audio.log.clear();
    // The first song is stopped before the second starts. The volume is then applied to all four
    // songs, including those not playing.
    form->SwitchSong(form->G.MenuSong, form->G.IntroSong);
    form->G.MusicVolume = 0;
    form->ApplyMusicVolume();
    EXPECT_EQ(fake.audio.log,
              (Log{"stopsong Sounds/1.xm", "song Sounds/4.xm", "volume Sounds/1.xm 0",
                   "volume Sounds/2.xm 0", "volume Sounds/3.xm 0", "volume Sounds/4.xm 0"}));
}

// The volumes of Config.cfg reach the songs and the effects at start-up as the file gives
// them; the sound layer scales and clamps them.
TEST(SoundStartUp, StoredVolumesReachTheSongsAndTheEffects) {
    const struct {
        int music, effects;
    } cases[] = {{100, 75}, {0, 250}, {250, 0}, {1000000000, -5}};
    // The last row is far out of range on both sides and must arrive unchanged.
    for (const auto& c : cases) {
        testing::TempGameDir dir;
        testing::WriteEmptyArchives();
        TGameVars g;
        g.MusicVolume = c.music;
        g.EffectsVolume = c.effects;
        std::array<std::string, 10> players;
        std::array<THighScoreEntry, 11> scores;
        // The file has to be there before FormCreate, which reads the volumes and sets them on the
        // songs as they are loaded.
        testing::WriteFile("Config.cfg", WriteConfig({g, players, scores}));
        FakePlatform fake;
        fake.random.SetFallback(0);
        TForm1 form(fake.platform);
        ASSERT_TRUE(form.FormCreate());
        const std::string v = " " + std::to_string(c.music);
        EXPECT_EQ(fake.audio.log,
                  (Log{"volume Sounds/1.xm" + v, "volume Sounds/2.xm" + v, "volume Sounds/3.xm" + v,
                       "volume Sounds/4.xm" + v, "loop Sounds/1.xm", "loop Sounds/2.xm",
                       "loop Sounds/3.xm", "loop Sounds/4.xm", "song Sounds/1.xm"}))
            << c.music;
        form.PlaySound("shoot");
        EXPECT_EQ(fake.audio.channelVolume[form.Sounds[9].Channel], c.effects) << c.effects;
    }
}

}  // namespace
}  // namespace rz
