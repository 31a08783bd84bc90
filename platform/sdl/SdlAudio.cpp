#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <xmp.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/AudioVolume.h"
#include "platform/FileBytes.h"

namespace rz {

namespace {

// Told once, when the sound is loaded; the game plays on without it.
void TellSilent(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "Sound: %s: %s; it stays silent\n", path.c_str(), why.c_str());
}

// The file's bytes, or false: silence for a missing one, as the game always had; anything else
// in its place (a pipe, a device, a file far too large) is told by name.
bool ReadSoundFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    std::string why;
    switch (ReadFileBytes(path, maxBytes, bytes, why)) {
        case FileRead::Missing:
            return false;
        case FileRead::Failed:
            TellSilent(path, why);
            return false;
        case FileRead::Ok:
            break;
    }
    // Told as it is, not by what a decoder makes of no bytes at all.
    if (bytes.empty()) {
        TellSilent(path, "is empty");
        return false;
    }
    return true;
}

// What a failure code of the song player means, for a message.
std::string SongLoadError(int code) {
    switch (-code) {
        case XMP_ERROR_FORMAT:
            return "not a song the player knows";
        case XMP_ERROR_LOAD:
            return "a damaged song";
        case XMP_ERROR_DEPACK:
            return "a packed song that does not unpack";
        case XMP_ERROR_SYSTEM:
            return "the song player failed: " + std::string(std::strerror(errno));
        default:
            return "the song player refuses it (error " + std::to_string(code) + ")";
    }
}

}  // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
    Close();
}

// The game's own constant must match the mixer's, or effect volumes would be scaled to the wrong
// top; a mismatch stops the build.
static_assert(kMixerFullVolume == MIX_MAX_VOLUME);

int SdlAudio::MixerVolume(int volume) {
    return ScaleGameVolume(volume, kMixerFullVolume);
}

int SdlAudio::PlayerVolume(int volume) {
    return ScaleGameVolume(volume, kSongPlayerFullVolume);
}

// A second call while the device is open succeeds at once and ignores its arguments.
bool SdlAudio::Init(int rate, int channels) {
    if (initialized_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "Sound: %s\n", SDL_GetError());
            return false;
        }
        // Remembered so that Close, or a failure below, shuts down the audio subsystem only if it
        // was started here.
        ownsSubsystem_ = true;
    }
    // No format changes allowed: SDL converts, so the hook always gets 16-bit stereo.
    if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::fprintf(stderr, "Sound: %s\n", Mix_GetError());
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    int freq = rate;
    Uint16 format = 0;
    int outChannels = 0;
    if (Mix_QuerySpec(&freq, &format, &outChannels) != 0) {
        // PlaySong hands this rate to libxmp, so that songs are rendered at the speed the device
        // plays them. The lock ends with this block, before the hook is installed.
        std::lock_guard lock(mutex_);
        rate_ = freq;
    }
    channelsAllocated_ = Mix_AllocateChannels(std::max(channels, int(samples_.size())));
    initialized_ = true;
    Mix_HookMusic(&SdlAudio::MusicHook, this);
    return true;
}

// The hook is removed before mutex_ is taken, and that order matters: Mix_HookMusic waits for the
// audio lock, which the audio thread holds while RenderMusic waits for mutex_. Taking mutex_ first
// could leave both waiting for ever. All sample and song handles are void afterwards, and
// numbering starts again from 0.
void SdlAudio::Close() {
    if (initialized_) {
        // Unhooked before the songs go, so the audio thread no longer reaches them.
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
    }
    for (Mix_Chunk* chunk : samples_)
        if (chunk) Mix_FreeChunk(chunk);
    samples_.clear();
    {
        std::lock_guard lock(mutex_);
        StopCurrentLocked();
        for (Song& song : songs_) {
            if (!song.context) continue;
            xmp_release_module(static_cast<xmp_context>(song.context));
            xmp_free_context(static_cast<xmp_context>(song.context));
            song.context = nullptr;
        }
        songs_.clear();
    }
    if (initialized_) Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialized_ = false;
    ownsSubsystem_ = false;
    channelsAllocated_ = 0;
}

int SdlAudio::OpenSample(const std::string& path) {
    if (!initialized_) return -1;
    // Read here, within the limit, so that nothing but a file of a sound's size reaches the mixer.
    std::string bytes;
    if (!ReadSoundFile(path, kMaxSoundFileBytes, bytes)) return -1;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        const char* why = Mix_GetError();
        TellSilent(path, why && *why ? std::string("does not decode: ") + why
                                     : std::string("does not decode"));
        return -1;
    }
    const int handle = int(samples_.size());
    samples_.push_back(chunk);
    if (handle >= channelsAllocated_) channelsAllocated_ = Mix_AllocateChannels(handle + 1);
    return handle;
}

int SdlAudio::PlaySample(int sample) {
    if (!initialized_ || sample < 0 || sample >= int(samples_.size()) || !samples_[sample])
        return -1;
    // Playing on the sample's own channel cuts off its previous start.
    return Mix_PlayChannel(sample, samples_[std::size_t(sample)], 0);
}

void SdlAudio::StopSample(int sample) {
    if (!initialized_ || sample < 0 || sample >= int(samples_.size())) return;
    Mix_HaltChannel(sample);
}

void SdlAudio::SetChannelVolume(int channel, int volume) {
    // Mix_Volume(-1, ...) would set every channel.
    if (!initialized_ || channel < 0 || channel >= channelsAllocated_) return;
    Mix_Volume(channel, MixerVolume(volume));
}

int SdlAudio::LoadSong(const std::string& path) {
    std::string bytes;
    if (!ReadSoundFile(path, kMaxSongFileBytes, bytes)) return -1;
    xmp_context context = xmp_create_context();
    if (!context) return -1;
    // The player keeps its own copy of the module.
    if (const int code = xmp_load_module_from_memory(context, bytes.data(), long(bytes.size()));
        code != 0) {
        xmp_free_context(context);
        TellSilent(path, "does not decode: " + SongLoadError(code));
        return -1;
    }
    std::lock_guard lock(mutex_);
    Song song;
    song.context = context;
    songs_.push_back(song);
    return int(songs_.size()) - 1;
}

bool SdlAudio::ValidSongLocked(int song) const {
    return song >= 0 && song < int(songs_.size()) && songs_[std::size_t(song)].context;
}

// Ends the libxmp player but keeps the module loaded, so PlaySong can start it again. Does nothing
// when no song is current.
void SdlAudio::StopCurrentLocked() {
    if (current_ >= 0 && ValidSongLocked(current_))
        xmp_end_player(static_cast<xmp_context>(songs_[std::size_t(current_)].context));
    current_ = -1;
}

void SdlAudio::FreeSong(int song) {
    std::lock_guard lock(mutex_);
    if (!ValidSongLocked(song)) return;
    if (current_ == song) StopCurrentLocked();
    Song& s = songs_[std::size_t(song)];
    xmp_release_module(static_cast<xmp_context>(s.context));
    xmp_free_context(static_cast<xmp_context>(s.context));
    // The empty slot stays in the list, so the handles of later songs do not shift;
    // ValidSongLocked refuses this one from now on.
    s.context = nullptr;
}

void SdlAudio::PlaySong(int song) {
    std::lock_guard lock(mutex_);
    if (!ValidSongLocked(song)) return;
    // The old song ends before the new one is tried, so if the start fails current_ stays -1 and
    // the hook gives silence.
    StopCurrentLocked();
    Song& s = songs_[std::size_t(song)];
    auto context = static_cast<xmp_context>(s.context);
    if (xmp_start_player(context, rate_, 0) != 0) return;
    // A volume set while the song was not current was only stored; it takes effect here.
    xmp_set_player(context, XMP_PLAYER_VOLUME, PlayerVolume(s.volume));
    s.ended = false;
    current_ = song;
}

void SdlAudio::StopSong(int song) {
    std::lock_guard lock(mutex_);
    if (song == current_) StopCurrentLocked();
}

void SdlAudio::SetSongLooping(int song, bool loop) {
    std::lock_guard lock(mutex_);
    if (ValidSongLocked(song)) songs_[std::size_t(song)].looping = loop;
}

void SdlAudio::SetSongVolume(int song, int volume) {
    std::lock_guard lock(mutex_);
    if (!ValidSongLocked(song)) return;
    Song& s = songs_[std::size_t(song)];
    s.volume = volume;
    if (song == current_)
        xmp_set_player(static_cast<xmp_context>(s.context), XMP_PLAYER_VOLUME,
                       PlayerVolume(volume));
}

void SdlAudio::RenderMusic(std::uint8_t* stream, int len) {
    // Clearing first makes every early return below leave silence in the buffer.
    std::memset(stream, 0, std::size_t(std::max(len, 0)));
    std::lock_guard lock(mutex_);
    if (current_ < 0 || !ValidSongLocked(current_)) return;
    Song& s = songs_[std::size_t(current_)];
    if (s.ended) return;
    // Loop count 0 repeats for ever; 1 ends after the first pass.
    if (xmp_play_buffer(static_cast<xmp_context>(s.context), stream, len, s.looping ? 0 : 1) != 0) {
        std::memset(stream, 0, std::size_t(len));
        // The song stays current but silent until PlaySong starts it again; its player is still
        // ended by StopCurrentLocked.
        s.ended = true;
    }
}

void SdlAudio::MusicHook(void* self, std::uint8_t* stream, int len) {
    static_cast<SdlAudio*>(self)->RenderMusic(stream, len);
}

}  // namespace rz
