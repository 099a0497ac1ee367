#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Journey;

/// One player's device: the real game with no window in the scripted player's hands, in a process of its own, on a
/// data folder of its own and a server that runs elsewhere. The test leads it a step at a time over a pair of pipes,
/// and between two steps the game plays on at the wall clock's pace, as a game left alone does.
///
/// The process is killed when this ends, or when the test's process dies.
class PlayerProcess {
public:
    /// What a step does: it gets the rest of the line that named it and gives the answer's text, on one line, or
    /// throws with what went wrong. A logged error fails it too.
    using Step = std::function<std::string(Journey& game, const std::string& words)>;
    using Steps = std::map<std::string, Step, std::less<>>;

    struct Device {
        std::string name;
        std::filesystem::path dataFolder;
        /// What the server wrote for its clients.
        std::filesystem::path serverSettings;
        uint64_t seed = 1;
    };

    /// Forks the process, which launches the game and waits for its first step. The test's process must have no
    /// other thread then, as it has when CTest runs the test alone.
    PlayerProcess(Device device, const Steps& steps);
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    /// Starts a step, "name words...". The step named "quit" quits the game as a player does and ends the process.
    void Send(const std::string& line);
    /// The answer of the step sent last; throws with the player's name and the step when it failed, when the process
    /// died, or when no answer came within the seconds given.
    std::string Answer(std::chrono::seconds limit);
    std::string Do(const std::string& line, std::chrono::seconds limit) {
        Send(line);
        return Answer(limit);
    }
    /// Quits by the step "quit" and waits for the process to end.
    void Quit(std::chrono::seconds limit);
    /// As a device that dies: the process ends at once, with nothing that quitting would have saved.
    void Kill();

    const std::string& Name() const { return mDevice_.name; }

private:
    [[noreturn]] void Fail(const std::string& reason);

    Device mDevice_;
    pid_t mPid_ = -1;
    int mToChild_ = -1;
    int mFromChild_ = -1;
    std::string mStep_;
    std::chrono::steady_clock::time_point mSent_;
    std::string mPending_;
};

/// The words of a step's line, split at blanks.
std::vector<std::string> Words(const std::string& line);
