#pragma once
// The finished frame, drawn at its own size, shown on a window of another size: scaled once
// into the largest box of the frame's shape that fits the window, centred, with black bars
// beside or above and below it, where SDL's renderer with a logical size would put it.
// Nearest picks the source pixel under each window pixel's centre; smooth blends the four
// around it (bilinear, in fixed point). Only the rows that changed since the last frame shown
// on the same window surface are scaled again.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace rz {

// Where the frame lies in the window, and how many window pixels a frame pixel takes.
struct Letterbox {
    SDL_Rect box{0, 0, 0, 0};
    float scale = 1;

    static Letterbox For(int frameWidth, int frameHeight, int windowWidth, int windowHeight);
    // A window pixel's frame pixel, truncated toward zero as SDL's renderer maps mouse
    // positions (a position in a bar lies outside the frame).
    void ToFrame(int windowX, int windowY, int& frameX, int& frameY) const;
    // A movement in window pixels in frame pixels; the fraction left over is kept in carry
    // for the next one, as SDL does.
    int MoveToFrame(int windowDelta, float& carry) const;
};

class FrameScaler {
  public:
    // Shows the frame in the window's surface: both 32-bit in one format (else SDL scales and
    // converts it, nearest).
    void Present(const SDL_Surface* frame, SDL_Surface* window, bool smooth);
    // The next frame is scaled whole.
    void Forget() { shownPixels_ = nullptr; }
    // Every frame scaled whole, as for a bench of the scaling itself.
    void SetWholeFrames(bool on) { wholeFrames_ = on; }

  private:
    // A run of changed pixels in a row, [begin, end); empty when begin == end.
    struct Span {
        int begin = 0, end = 0;
    };
    void Layout(const SDL_Surface* frame, SDL_Surface* window, bool smooth);
    // Which rows of the frame changed since the last one, and where; copies them into last_.
    void FindChanges(const SDL_Surface* frame);
    void ScaleNearest(const SDL_Surface* frame, SDL_Surface* window);
    void ScaleSmooth(const SDL_Surface* frame, SDL_Surface* window);

    // What the window surface shows now.
    const void* shownPixels_ = nullptr;
    const SDL_Surface* shownSurface_ = nullptr;
    int shownW_ = 0, shownH_ = 0, frameW_ = 0, frameH_ = 0;
    Uint32 shownFormat_ = 0;
    bool shownSmooth_ = false;
    bool wholeFrames_ = false;
    bool whole_ = true;  // this frame is scaled whole

    Letterbox layout_;
    std::vector<Uint32> last_;   // the frame last shown
    std::vector<Span> changed_;  // per frame row
    // Nearest: the source column of each window column, the source row of each window row,
    // and for each source column the first window column that shows it.
    std::vector<int> column_, row_, firstColumn_;
    // Smooth: for each window column the left source column of its pair and its weight out
    // of 128, four times over (one per byte); for each row the upper source row and weight;
    // for each source column the first window column whose pair starts at or after it.
    std::vector<int> pairColumn_, pairRow_, rowWeight_, firstPair_;
    std::vector<std::int16_t> columnWeight_;
    // Each source row scaled across, to the window's width.
    std::vector<Uint32> across_;
};

}  // namespace rz
