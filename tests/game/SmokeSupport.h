#pragma once
// Running the real game in a real window: an Xvfb display of the test's own, child processes
// on it, window look-ups with xwininfo and screenshots of the display.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/PictureDecode.h"

namespace rz::test {

// Whether the program is on PATH.
bool HaveProgram(const std::string& name);

// Environment variables to add or replace, and the names to leave out.
struct ProgramEnv {
    std::map<std::string, std::string> set;
    std::vector<std::string> unset;
};

// Starts argv with the environment changed, stdout and stderr into logFile; its pid, -1 when
// it could not start.
pid_t SpawnProgram(const std::vector<std::string>& argv, const ProgramEnv& env,
                   const std::string& workDir, const std::string& logFile);

// Runs argv to its end with extra environment variables; its exit code, with stdout (and
// stderr) in output. -1 when it could not start or had to be stopped after a minute.
int RunProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               std::string* output = nullptr);
int RunProgram(const std::vector<std::string>& argv, const ProgramEnv& env, std::string* output);

class XvfbSession {
  public:
    XvfbSession() = default;
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // Starts a display (1024 x 768 x 24 unless told) on a free number that the server claims
    // itself, with a fresh key; false with why (the server's own words) when it cannot.
    bool Start(std::string& why, const std::string& screen = "1024x768x24");
    void Stop();
    // DISPLAY and XAUTHORITY for programs on the display.
    const std::map<std::string, std::string>& Env() const { return env_; }

    // Starts a program on the display without waiting (extra environment added); its pid.
    pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                const std::string& workDir, const std::string& logFile);
    // xwininfo -root -tree.
    std::string WindowTree();
    // The root window as a PNG file; false when the tools fail.
    bool Screenshot(const std::string& pngPath);
    bool Screenshot(RgbaPicture& picture);

  private:
    bool StartOnce(std::string& why, const std::string& screen);

    // Only a guard against a server that hangs: a failed one ends and says why.
    static constexpr std::chrono::seconds kStartGuard{120};

    pid_t xvfb_ = -1;
    std::string dir_;
    std::map<std::string, std::string> env_;
};

// Waits for the child up to the time; its exit code, -2 on a signal, -1 on time-out.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace rz::test
