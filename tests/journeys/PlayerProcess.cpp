/*
 * Runs a game in a forked child and leads it over a socket pair, with one line of text for each
 * step and one for each answer. The constructor forks: the child goes into ServeSteps and never
 * comes back, while the parent talks to it through Send and Answer. The child serves lines as they
 * come and steps the game while none is waiting. Answers begin with "ok" or "fail", which Answer
 * turns into a returned text or an exception. A positive mPid_ means a child that still has to be
 * reaped, so whoever reaps it sets the field to -1.
 */
#include "journeys/PlayerProcess.h"

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/base/Strings.h"
#include "support/LogWatch.h"
#include "support/player/Journey.h"

namespace {

using WallClock = std::chrono::steady_clock;

/// How long a process that was asked to end has before it is killed.
constexpr std::chrono::seconds kEndingLimit(20);
// How long Quit sleeps between two looks at whether the child has ended.
constexpr std::chrono::milliseconds kReapPoll(20);

/// An answer is one line.
std::string OneLine(std::string text) {
    // A line break inside an error's text would split one answer in two, and the rest would be
    // taken for the answer to the next step. "a\nb" goes out as "a|b" with a single newline at its
    // end.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = '|';
    return text + '\n';
}

// Goes on after a partial send until the line is out. MSG_NOSIGNAL turns a closed peer into an
// error instead of a SIGPIPE, which would end this process. An error ends the sending without a
// word; the caller learns of the closed end when it next reads.
void WriteLine(int socket, const std::string& text) {
    const std::string line = OneLine(text);
    for (size_t sent = 0; sent < line.size();) {
        const ssize_t now = ::send(socket, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (now <= 0) return;
        sent += static_cast<size_t>(now);
    }
}

/// Takes a whole line out of the bytes read so far.
std::optional<std::string> TakeLine(std::string& pending) {
    // Bytes after the newline stay for the next call, and an unfinished line is left as it is: "ok
    // 1\nok" gives "ok 1" and leaves "ok".
    const size_t end = pending.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = pending.substr(0, end);
    pending.erase(0, end + 1);
    return line;
}

// eNothing covers a wait that ran out and a failed poll, after which the callers try again.
// eClosed covers a closed peer and a failed recv, after which they stop.
enum class Read { eData, eNothing, eClosed };

/// Reads what has come, waiting at most that long for it.
Read ReadSome(int socket, std::string& pending, int waitMillis) {
    pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
    if (::poll(&ready, 1, waitMillis) <= 0) return Read::eNothing;
    char bytes[4096];
    const ssize_t got = ::recv(socket, bytes, sizeof bytes, 0);
    if (got <= 0) return Read::eClosed;
    pending.append(bytes, static_cast<size_t>(got));
    return Read::eData;
}

// Linux shows each thread of a process as one entry in this folder. If the folder cannot be read
// the count is 0, which the constructor refuses too, as it wants exactly 1.
int ThreadCount() {
    int count = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

// Splits the line at its first blank: "tap Btn_Count twice" runs the step "tap" with the words
// "Btn_Count twice", and a line without a blank is all name. An exception becomes a "fail" answer,
// so the child lives on and can take further steps.
std::string RunStep(Journey& game, const PlayerProcess::Steps& steps, const std::string& line) {
    const size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank);
    const std::string words = blank == std::string::npos ? "" : line.substr(blank + 1);
    try {
        const auto step = steps.find(name);
        if (step == steps.end()) throw JourneyError("there is no step " + name);
        // Whatever the game has opened by itself in the meantime, the player closes before going on.
        game.CloseInterruptions();
        std::string answer = step->second(game, words);
        if (const auto failures = LogWatch::TakeFailures(); !failures.empty())
            return "fail logged: " + Join(failures, " / ");
        return "ok " + answer;
    } catch (const std::exception& error) {
        return std::string("fail ") + error.what();
    }
}

/// The child's whole life: the game, played on between the steps that the test sends.
[[noreturn]] void ServeSteps(const PlayerProcess::Device& device, const PlayerProcess::Steps& steps, int socket) {
    int status = EXIT_SUCCESS;
    try {
        Journey game(device.seed, device.dataFolder);
        game.KeepWallPace();
        game.Begin({.serverSettings = device.serverSettings.string()});
        std::string pending;
        for (bool serving = true; serving;) {
            // Complete lines are served before anything else. Only when there is none does the
            // loop look at the socket, without waiting, and step the game once.
            if (const std::optional<std::string> line = TakeLine(pending)) {
                if (*line == "quit") {
                    // Quitting comes before the answer, so an "ok" tells the parent that the game
                    // has finished quitting.
                    game.Quit();
                    WriteLine(socket, "ok");
                    break;
                }
                WriteLine(socket, RunStep(game, steps, *line));
                continue;
            }
            serving = ReadSome(socket, pending, 0) != Read::eClosed;
            game.Step();
        }
    } catch (const std::exception& error) {
        // Reached by what goes wrong outside a step, such as a game that fails to begin. The
        // parent reads it as the answer to whichever step it sent.
        WriteLine(socket, std::string("fail ") + error.what());
        status = EXIT_FAILURE;
    }
    // Only what the game made is taken down: the test's own state, copied into this process, is left alone.
    std::cout.flush();
    // _exit does not flush the streams as a normal exit does, so buffered output would be lost
    // without this.
    std::fflush(nullptr);
    ::_exit(status);
}

}  // namespace

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    // Extraction skips runs of blanks, so " a  b " gives "a" and "b", and an empty line gives no
    // words.
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

PlayerProcess::PlayerProcess(Device device, const Steps& steps) : mDevice_(std::move(device)) {
    // A fork copies only the thread that calls it: a lock that another thread held would stay held for ever.
    if (const int threads = ThreadCount(); threads != 1)
        throw std::runtime_error(fmt::format(
            "player {}: the test's process has {} threads; it must run alone, as CTest runs it", Name(), threads));
    int sockets[2];
    // The fork copies both ends, and each process closes the one it does not use. A spare copy
    // left open would keep the other side from ever seeing the connection close.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw std::runtime_error("player " + Name() + ": no socket pair");
    // Text still in the buffers would be copied by the fork and could be printed by both
    // processes.
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    mPid_ = ::fork();
    if (mPid_ < 0) throw std::runtime_error("player " + Name() + ": cannot fork");
    if (mPid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no signal would come. A
        // changed parent id shows that.
        if (::getppid() != parent) ::_exit(EXIT_FAILURE);
        ::close(sockets[0]);
        ServeSteps(mDevice_, steps, sockets[1]);
    }
    ::close(sockets[1]);
    // One socket carries both directions, so both fields hold the same descriptor and the
    // destructor closes it once.
    mToChild_ = mFromChild_ = sockets[0];
}

PlayerProcess::~PlayerProcess() {
    if (mPid_ > 0) Kill();
    if (mToChild_ >= 0) ::close(mToChild_);
}

void PlayerProcess::Send(const std::string& line) {
    // Set before the check below, so that a failure names this step and not the one before.
    mStep_ = line;
    mSent_ = WallClock::now();
    if (mPid_ <= 0) Fail("the process has ended");
    WriteLine(mToChild_, line);
}

std::string PlayerProcess::Answer(std::chrono::seconds limit) {
    const auto deadline = WallClock::now() + limit;
    while (true) {
        // Lines are looked for before the deadline is, so an answer that has already been read
        // counts even when the time is just up.
        if (const std::optional<std::string> line = TakeLine(mPending_)) {
            if (line->starts_with("ok")) {
                // What each step took, for a failure's output and for the journey's run time.
                fmt::print("player {}: {} took {:.1f} s\n", Name(), mStep_,
                           std::chrono::duration<double>(WallClock::now() - mSent_).count());
                std::fflush(stdout);
                // The text starts after "ok ": "ok done" gives "done", while "ok" and "ok " give
                // an empty text.
                return line->size() > 3 ? line->substr(3) : "";
            }
            Fail(line->starts_with("fail ") ? line->substr(5) : *line);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WallClock::now());
        if (left.count() <= 0) Fail(fmt::format("no answer within {} s", limit.count()));
        // Waits for a second at most and then works out the rest anew: 2500 ms left become waits
        // of about 1000, 1000 and 500.
        if (ReadSome(mFromChild_, mPending_, static_cast<int>(std::min<int64_t>(left.count(), 1000))) ==
            Read::eClosed) {
            int status = 0;
            ::waitpid(mPid_, &status, 0);
            // Cleared before Fail throws: the child is reaped, and the destructor must not signal
            // a process id that the system may have given to another process.
            mPid_ = -1;
            Fail(WIFSIGNALED(status) ? fmt::format("the process was ended by signal {}", WTERMSIG(status))
                                     : fmt::format("the process ended with status {}", WEXITSTATUS(status)));
        }
    }
}

void PlayerProcess::Quit(std::chrono::seconds limit) {
    Do("quit", limit);
    const auto deadline = WallClock::now() + kEndingLimit;
    int status = 0;
    // The answer to "quit" comes before the child's exit, so its end is polled for. With WNOHANG,
    // waitpid gives 0 as long as the child still runs.
    while (::waitpid(mPid_, &status, WNOHANG) == 0) {
        if (WallClock::now() > deadline) Fail("the process did not end after quitting");
        std::this_thread::sleep_for(kReapPoll);
    }
    mPid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS) Fail("the process ended badly after quitting");
}

void PlayerProcess::Kill() {
    if (mPid_ <= 0) return;
    ::kill(mPid_, SIGKILL);
    ::waitpid(mPid_, nullptr, 0);
    mPid_ = -1;
}

void PlayerProcess::Fail(const std::string& reason) {
    throw std::runtime_error(fmt::format("player {}, step \"{}\": {}", Name(), mStep_, reason));
}
