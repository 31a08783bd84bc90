/*
 * Stands in for the platform in tests by writing calls down and answering from values the test
 * sets beforehand. The audio fake hands out handles that are indexes into its lists of opened
 * paths, and later calls turn a handle back into its path for the log. The HTTP fake takes a
 * scripted reply and poll count when a request starts; the request object then counts down its
 * polls and keeps the fake's open and cancelled counters current. The constructor at the end
 * points one Platform at the fakes.
 */
#include "platform/fake/FakePlatform.h"

#include <algorithm>
#include <utility>

namespace rz {

bool FakeDevice::Initialize() {
    log.push_back("Initialize");
    if (failCreate) {
        error = "no device (test)";
        return false;
    }
    bool success = true;
    if (OnInitialize) OnInitialize(success);
    return success;
}

void FakeDevice::Render(Color clearColor, bool clear) {
    log.push_back("Render");
    if (clear) clearColors.push_back(clearColor);
    if (OnRender) OnRender();
}

void FakeWindow::Close() {
    // Starts false, so with no OnCloseQuery handler the window stays open.
    bool canClose = false;
    if (Events.OnCloseQuery) Events.OnCloseQuery(canClose);
    if (canClose) closed = true;
}

int FakeAudio::OpenSample(const std::string& path) {
    if (std::find(missing.begin(), missing.end(), path) != missing.end()) return -1;
    samples.push_back(path);
    return static_cast<int>(samples.size()) - 1;
}

int FakeAudio::PlaySample(int sample) {
    if (sample < 0 || sample >= static_cast<int>(samples.size())) return -1;
    log.push_back("play " + samples[static_cast<std::size_t>(sample)]);
    return nextChannel++;
}

void FakeAudio::StopSample(int sample) {
    if (sample < 0 || sample >= static_cast<int>(samples.size())) return;
    log.push_back("stop " + samples[static_cast<std::size_t>(sample)]);
}

void FakeAudio::SetChannelVolume(int channel, int volume) {
    channelVolume[channel] = volume;
}

int FakeAudio::LoadSong(const std::string& path) {
    if (std::find(missing.begin(), missing.end(), path) != missing.end()) return -1;
    songs.push_back(path);
    return static_cast<int>(songs.size()) - 1;
}

namespace {
// An out-of-range handle, such as the -1 of a failed load, is logged under a placeholder name
// instead of indexing outside the list.
std::string SongName(const std::vector<std::string>& songs, int song) {
    if (song < 0 || song >= static_cast<int>(songs.size())) return "<none>";
    return songs[static_cast<std::size_t>(song)];
}
}  // namespace

void FakeAudio::FreeSong(int song) {
    log.push_back("free " + SongName(songs, song));
}
void FakeAudio::PlaySong(int song) {
    log.push_back("song " + SongName(songs, song));
}
void FakeAudio::StopSong(int song) {
    log.push_back("stopsong " + SongName(songs, song));
}
void FakeAudio::SetSongLooping(int song, bool loop) {
    log.push_back(std::string(loop ? "loop " : "noloop ") + SongName(songs, song));
}
void FakeAudio::SetSongVolume(int song, int volume) {
    log.push_back("volume " + SongName(songs, song) + " " + std::to_string(volume));
}

namespace {

class FakeHttpRequest : public IHttpRequest {
  public:
    FakeHttpRequest(FakeHttp& http, HttpResult result, int polls)
        : http_(http), result_(std::move(result)), polls_(polls) {
        ++http_.open;
    }
    ~FakeHttpRequest() override {
        --http_.open;
        // A request dropped after its reply was delivered leaves the open count but is not counted
        // as cancelled.
        if (!ended_) ++http_.cancelled;
    }
    std::optional<HttpResult> Poll() override {
        if (!ended_) {
            // Must be tested before the countdown: -1 > 0 is false, so the reply would come at
            // once. A count of 2 gives two empty polls and the reply on the third; later polls
            // return the same reply.
            if (polls_ == FakeHttp::kNever) return std::nullopt;
            if (polls_-- > 0) return std::nullopt;
            ended_ = true;
        }
        return result_;
    }

  private:
    FakeHttp& http_;
    HttpResult result_;
    int polls_;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<IHttpRequest> FakeHttp::Start(const std::string& url, std::uint32_t timeoutMs) {
    requests.push_back(url);
    timeouts.push_back(timeoutMs);
    HttpResult r{false, 0, {}, "no reply (test)"};
    if (!replies.empty()) {
        r = replies.front();
        replies.pop_front();
    }
    int polls = 0;
    if (!pollsBeforeReply.empty()) {
        polls = pollsBeforeReply.front();
        pollsBeforeReply.pop_front();
    }
    return std::make_unique<FakeHttpRequest>(*this, std::move(r), polls);
}

// The pointers are to this object's own members, so they hold only while it stays alive at the
// same address.
FakePlatform::FakePlatform() {
    platform.window = &window;
    platform.device = &device;
    platform.canvas = &canvas;
    platform.images = &images;
    platform.fonts = &fonts;
    platform.keyboard = &keyboard;
    platform.mouse = &mouse;
    platform.audio = &audio;
    platform.clock = &clock;
    platform.random = &random;
    platform.shell = &shell;
    platform.messageBox = &messageBox;
    platform.http = &http;
    platform.frameTimer = &frameTimer;
    platform.windowTimer = &windowTimer;
}

}  // namespace rz
