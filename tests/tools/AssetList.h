#pragma once
// Every asset name the game's code relies on, with the shapes it relies on. The data tests
// check the built game directory against this list, so a missing or misshaped asset fails
// the build instead of the player.

#include <array>

namespace rz::assets {

// The art engineer sets this once every image below exists; from then on a missing image
// fails the test instead of being reported.
inline constexpr bool kArtComplete = true;

struct ImageNeed {
    const char* name;
    int minPatterns;  // the code draws patterns 0 .. minPatterns - 1
    int maxPatterns;  // 0: any number
    int width = 0;    // pattern size when the code relies on it; 0: any
    int height = 0;
};

inline constexpr ImageNeed kImages[] = {
    {"fon_1", 1, 0, 800, 600},
    {"fon_2", 1, 0, 800, 600},
    {"fon_3", 1, 0, 800, 600},
    {"redut_1", 2, 2},
    {"redut_2", 2, 2},
    {"redut_3", 2, 2},
    {"tree_1", 2, 2},
    {"tree_2", 2, 2},
    {"tree_3", 2, 2},
    {"tree_4", 2, 2},
    {"pen_1", 2, 2},
    {"pen_2", 2, 2},
    {"elka_0", 2, 2},
    {"elka_1", 2, 2},
    {"fonar", 2, 2},
    {"golova_vostrika", 1, 0},
    {"golova_nemca", 1, 0},
    {"bonus_label", 6, 6},
    {"kaska", 2, 2},
    {"nemec_1", 1, 0},
    {"nemec_1_left", 1, 0},
    {"nemec_1_right", 1, 0},
    {"nemec_2", 1, 0},
    {"nemec_2_left", 1, 0},
    {"nemec_2_right", 1, 0},
    {"nemec_5", 1, 0},
    {"nemec_5_left", 1, 0},
    {"nemec_5_right", 1, 0},
    {"nemec_3", 1, 0},
    {"nemec_3_bomba", 1, 0},
    {"nemec_4", 1, 0},
    {"nemec_4_left", 1, 0},
    {"nemec_4_right", 1, 0},
    {"nemec_4_strelba", 1, 0},
    {"nemec_7", 1, 0},
    {"nemec_7_ogon", 1, 0},
    {"nemec_6", 1, 0},
    {"parawyt", 2, 2},
    {"vostrik", 2, 0},
    {"vostrik_diwet", 1, 0},
    {"vostrik_strelba", 1, 0},
    {"vostrik_priz", 3, 0},
    {"vostrik_dead", 1, 0},
    {"vostrik_bullet", 1, 0},
    {"raketa", 1, 0},
    {"bomba", 1, 0},
    {"granata", 1, 0},
    {"avia_bomb", 1, 0},
    {"dust_1", 1, 0},
    {"dust_2", 1, 0},
    {"dust_3", 1, 0},
    {"plane_rus", 1, 0},
    {"plane_nem", 1, 0},
    {"grib_1", 2, 0},
    {"grib_2", 2, 0},
    {"grib_3", 2, 0},
    {"grib_4", 2, 0},
    {"grib_5", 2, 0},
    {"grib_mazyt", 1, 0},
    {"grib_priz", 1, 0},
    {"bonus_gun", 1, 0},
    {"bonus_magnit", 1, 0},
    {"bonus_rocket", 1, 0},
    {"bonus_zamedl", 1, 0},
    {"bonus_4", 1, 0},
    {"bonus_x5", 1, 0},
    {"bonus_7", 1, 0},
    {"bonus_lopata", 1, 0},
    {"bonus_gr_plus", 1, 0},
    {"text", 1, 0},
    {"zvezda", 1, 0},
    {"gszast_general", 1, 0},
    {"gszast_general_rot", 2, 2},
    {"gszast_vostrik", 1, 0},
    {"gszast_vostrik_rot", 3, 3},
    {"gszast_vostrik_glaz", 1, 0},
    {"gszast_oblaco", 1, 0},
    {"gszast_oblaco_2", 1, 0},
    {"back", 1, 0},
    {"logo", 1, 0},
    {"cursor", 1, 0},
    {"scr_scene_game_over", 1, 0},
    {"scr_scene_victory", 1, 0},
};

// The particle manager takes the tenth image the game loads, the first ten being data.vrk's.
inline constexpr int kParticleImageIndex = 9;

struct FontNeed {
    const char* archive;  // "data", "gdata" or "data1"
    const char* name;
};
inline constexpr FontNeed kFonts[] = {
    {"data", "PauseText"},
    {"data", "PumpDemiBoldLet"},
    {"data", "PumpDemiBoldLet-30"},
    {"data1", "sharetext"},
};

inline constexpr const char* kParticleTemplate = "Cursor.pss";  // in data.vrk

inline constexpr std::array<const char*, 10> kSounds = {
    "check",       "lostlife",  "startlevel", "gameover",      "stagecomplete",
    "grib_effect", "Explosion", "AIRPLANE",   "granat_effect", "shoot"};

inline constexpr std::array<const char*, 4> kSongs = {"1.xm", "2.xm", "3.xm", "4.xm"};

}  // namespace rz::assets
