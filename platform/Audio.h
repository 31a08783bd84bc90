#pragma once
// Sampled effects and tracker songs.

#include <string>

namespace rz {

class IAudio {
  public:
    virtual ~IAudio() = default;

    virtual bool Init(int rate, int channels) = 0;
    virtual void Close() = 0;

    // Effects. A sample that did not load is -1 and plays nothing.
    virtual int OpenSample(const std::string& path) = 0;
    // Starts the sample from its beginning on a free channel at volume 0..255; the channel,
    // or -1 when it could not start.
    virtual int PlaySample(int sample) = 0;
    virtual void StopSample(int sample) = 0;
    virtual void SetChannelVolume(int channel, int volume) = 0;

    // Songs. A song that did not load is -1 and plays nothing.
    virtual int LoadSong(const std::string& path) = 0;
    virtual void FreeSong(int song) = 0;
    virtual void PlaySong(int song) = 0;
    virtual void StopSong(int song) = 0;
    virtual void SetSongLooping(int song, bool loop) = 0;
    // 0..256 as the game passes it (0..250 in practice).
    virtual void SetSongVolume(int song, int volume) = 0;
};

}  // namespace rz
