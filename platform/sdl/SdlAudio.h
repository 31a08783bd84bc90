#pragma once
// Effects through SDL2_mixer, one mixer channel per effect so that playing an effect again
// restarts it; XM songs rendered by libxmp into SDL2_mixer's music hook, one at a time.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace rz {

class SdlAudio : public IAudio {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Init(int rate, int channels) override;
    void Close() override;

    // The sample's handle is also its channel.
    int OpenSample(const std::string& path) override;
    int PlaySample(int sample) override;
    void StopSample(int sample) override;
    // 0..250 from the game, scaled to the mixer's 0..128; channel -1 (a failed start) is ignored.
    void SetChannelVolume(int channel, int volume) override;

    int LoadSong(const std::string& path) override;
    void FreeSong(int song) override;
    // Stops whatever song plays and starts this one from its beginning.
    void PlaySong(int song) override;
    void StopSong(int song) override;
    void SetSongLooping(int song, bool loop) override;
    // 0..250 from the game, applied inside libxmp since hooked music bypasses the mixer's
    // music volume.
    void SetSongVolume(int song, int volume) override;

    // The music hook's work: fills len bytes of signed 16-bit stereo at the output rate with
    // the current song, or silence. Runs on the audio thread once Init has succeeded.
    void RenderMusic(std::uint8_t* stream, int len);
    bool Initialized() const { return initialized_; }
    // Mixer volume (0..128) for a game volume (0..250).
    static int MixerVolume(int volume);
    // libxmp player volume (0..100) for a game volume (0..250).
    static int PlayerVolume(int volume);

  private:
    struct Song {
        void* context = nullptr;  // xmp_context
        bool looping = false;
        int volume = 250;
        bool ended = false;
    };
    static void MusicHook(void* self, std::uint8_t* stream, int len);
    void StopCurrentLocked();
    bool ValidSongLocked(int song) const;

    bool initialized_ = false;
    bool ownsSubsystem_ = false;
    int rate_ = 44100;
    int channelsAllocated_ = 0;
    std::vector<Mix_Chunk*> samples_;

    // Guards the songs: the hook renders them on the audio thread.
    std::mutex mutex_;
    std::vector<Song> songs_;
    int current_ = -1;
};

}  // namespace rz
