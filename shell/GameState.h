#pragma once
// What the program is doing: one byte, with an enter, update and leave handler per value.

#include <cstdint>

namespace rz {

enum TGameState : std::uint8_t {
    gsExitToMenu = 0,
    gsNameEntry = 1,
    gsIntro = 3,
    gsMainMenu = 4,
    gsHelp = 6,
    gsOptions = 7,
    gsHighScore = 8,
    gsClearScores = 9,
    gsExitGame = 10,
    gsGame = 12,
    gsGameOver = 13,
    gsChooseDifficulty = 14,
    gsStageComplete = 15,
    gsPause = 17,
    gsCreatePlayer = 18,
    gsChangePlayer = 19,
    gsDeletePlayer = 20,
    gsYourScore = 22,
    gsSendScore = 23,
    gsSoundOptions = 25,
    gsGraphicsOptions = 26,
    gsControlsOptions = 27,
    gsCountry = 30,
    gsShareScreen = 31,
    gsVictory = 32,
    gsCutScene = 33,
};

constexpr int kGameStateCount = 34;

}  // namespace rz
