/*
 * Hands serialized battles to a fixed set of worker threads, one child process to a thread, and
 * gives back a verdict or a FAILED one. Fly queues a job, a free worker in Work takes it, and
 * FlyIn exchanges one length-prefixed frame each way with its process under a single deadline.
 * mMutex_ guards the queue, the stop flag and the starting and ending of processes while the
 * workers run. A fault in the exchange ends the process, and the worker's next battle starts
 * another. The destructor joins the workers before it answers the jobs still queued.
 */
#include "backend/judge/JudgePool.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "backend/judge/JudgedBattles.h"
#include "engine/core/base/Log.h"
#include "protocol/judge/Judge.pb.h"

extern char** environ;

namespace backend {
namespace {

using engine::Log;
using Clock = std::chrono::steady_clock;

/// A verdict holds one report: far less than this, which bounds what a faulty judge can make the server hold.
constexpr uint32_t kMostVerdictBytes = 16u << 20;
// Caps the default size; a size given in the options may reach twice this, 32.
constexpr int kMostProcesses = 16;

::Judge::Verdict Failed(std::string reason) {
    ::Judge::Verdict verdict;
    verdict.set_outcome(::Judge::Verdict::FAILED);
    verdict.set_reason(std::move(reason));
    return verdict;
}

// Puts the length before the bytes, lowest byte first whatever the machine's own order: 300 bytes
// (0x12C) give the header 2C 01 00 00. FlyIn reads the answer's header the same way.
std::string Frame(const std::string& bytes) {
    const auto length = static_cast<uint32_t>(bytes.size());
    std::string frame(4, '\0');
    for (int index = 0; index < 4; ++index) frame[index] = static_cast<char>((length >> (8 * index)) & 0xFF);
    return frame + bytes;
}

}  // namespace

/// One judge process, spoken to over a socket pair that is its standard input and output.
struct JudgePool::Process {
    pid_t pid = -1;
    // This end of the socket pair. It changes under the pool's mutex while the workers run,
    // because the destructor reads it from another thread.
    int link = -1;

    // Tells that a process was started and not yet ended here. One that has exited by itself still
    // counts as running until a failed Send or Receive leads to End.
    bool Running() const { return pid > 0; }

    /// Ends the process, if it runs, and waits for it: a judge holds no state that a battle needs.
    void End() {
        // Each step checks its own field and resets it, so a second End, or one on a process that
        // never started, does nothing.
        if (link >= 0) ::close(link);
        link = -1;
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status = 0;
            // The wait reaps the killed child, which would otherwise stay a zombie; a signal that
            // interrupts it only repeats it.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        pid = -1;
    }

    /// False when the program cannot be started.
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
        std::array<int, 2> pair{-1, -1};
        // Close-on-exec keeps both ends out of other programs that the server starts, so that a
        // judge's exit is seen as a closed link. The copies that dup2 makes in the child lack the
        // flag and outlive exec.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()) != 0) return false;
        // Built before the fork, since allocating memory in the child of a threaded process could
        // block for ever on a lock that another thread held.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            // Only what is safe after a fork, until exec. The judge ends with the thread that started it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // A parent that died before prctl took effect would send no signal, so the child
            // checks that its parent is still the same one.
            if (::getppid() != parent) ::_exit(1);
            ::dup2(pair[1], STDIN_FILENO);
            ::dup2(pair[1], STDOUT_FILENO);
            ::execve(program.c_str(), argv.data(), environ);
            ::_exit(127);
        }
        ::close(pair[1]);
        if (child < 0) {
            ::close(pair[0]);
            return false;
        }
        pid = child;
        link = pair[0];
        // True means that the fork succeeded. A child whose exec fails exits with 127, which shows
        // as a failed exchange in FlyIn.
        return true;
    }

    /// False when the peer has gone, or the time is up.
    bool Send(const std::string& bytes, Clock::time_point deadline) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            if (!Wait(POLLOUT, deadline)) return false;
            // MSG_NOSIGNAL turns a write to a vanished judge into an error return, where SIGPIPE
            // would by default end the server. MSG_DONTWAIT leaves all waiting to Wait, which
            // knows the deadline.
            const ssize_t wrote = ::send(link, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (wrote <= 0) return false;
            sent += static_cast<size_t>(wrote);
        }
        return true;
    }

    bool Receive(char* into, size_t size, Clock::time_point deadline) {
        size_t got = 0;
        while (got < size) {
            if (!Wait(POLLIN, deadline)) return false;
            const ssize_t read = ::recv(link, into + got, size - got, MSG_DONTWAIT);
            if (read < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // Zero bytes mean that the peer closed the link, or that the destructor shut it down.
            if (read <= 0) return false;
            got += static_cast<size_t>(read);
        }
        return true;
    }

    // Waits in slices of at most a second until the link is ready or the deadline has passed; less
    // than a whole millisecond left counts as passed.
    bool Wait(short events, Clock::time_point deadline) const {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd watched{.fd = link, .events = events, .revents = 0};
            const int ready = ::poll(&watched, 1, static_cast<int>(std::min<int64_t>(left, 1000)));
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return false;
            // A hang-up with data still to read counts as ready, so a last answer is not lost; a
            // hang-up alone is a failure. An error alone also returns true, and the send or recv
            // that follows reports it.
            if (ready > 0) return (watched.revents & events) != 0 || (watched.revents & POLLHUP) == 0;
        }
    }
};

JudgePool::JudgePool(JudgePoolOptions options) : mOptions_(std::move(options)) {
    const int size = mOptions_.size > 0 ? std::min(mOptions_.size, kMostProcesses * 2) : DefaultSize();
    for (int index = 0; index < size; ++index) mProcesses_.push_back(std::make_unique<Process>());
    // Threads start once every Process exists, and each captures the Process itself, not the
    // loop's variable, so its reference holds until the pool goes.
    for (const auto& process : mProcesses_) mThreads_.emplace_back([this, &process = *process] { Work(process); });
}

JudgePool::~JudgePool() {
    std::deque<Job> left;
    {
        const std::lock_guard lock(mMutex_);
        mStopping_ = true;
        // Workers take no more jobs once the flag is set, so the queued ones are moved out here
        // and answered below, after the lock is released.
        left.swap(mJobs_);
        // A battle in flight is cut short: its process's link reads as closed.
        for (const auto& process : mProcesses_) {
            // Shut down, not closed: the worker may be polling this descriptor, and closing it
            // would free its number for reuse. The worker then fails its exchange and takes the
            // mutex to end the process, so the lock must be released before the join.
            if (process->link >= 0) ::shutdown(process->link, SHUT_RDWR);
        }
    }
    mWork_.notify_all();
    for (std::thread& thread : mThreads_) thread.join();
    for (const auto& process : mProcesses_) process->End();
    for (Job& job : left) job.done(Failed("the server stops"));
}

int JudgePool::DefaultSize() {
    // A flight is all processor, and the server's own share of a judged settlement is a hundredth of it, spent while
    // no flight of that battle runs: a burst of reports is judged soonest with a process on every processor.
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may give 0 where the count is unknown, which becomes 1; 64 processors
    // become 16.
    return std::clamp(processors, 1, kMostProcesses);
}

std::filesystem::path JudgePool::ProgramBeside(const std::filesystem::path& running) {
    return running.parent_path() / "contrail-judge";
}

std::filesystem::path JudgePool::RunningProgram() {
    std::error_code error;
    // The error code keeps a failed read from throwing; the path is then empty.
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::shared_ptr<BattleJudge> JudgePool::Start(const std::filesystem::path& program, int size) {
    if (::access(program.c_str(), X_OK) != 0) {
        Log::Info("The battle judge {} is not there: battles are paid on their reports, within their bounds",
                  program.string());
        return nullptr;
    }
    // The game's judge flies these battles so far; the others are paid on their reports, within their bounds.
    return std::make_shared<JudgePool>(JudgePoolOptions{.program = program,
                                                        .size = size,
                                                        .battles = {
                                                            std::string(judged::kCampaign),
                                                            std::string(judged::kEndless),
                                                            std::string(judged::kActivity),
                                                            std::string(judged::kRaid),
                                                            std::string(judged::kDuel),
                                                            std::string(judged::kProvingGround),
                                                            std::string(judged::kBallGame),
                                                            std::string(judged::kExpedition),
                                                        }});
}

bool JudgePool::Flies(std::string_view battle) const {
    return mOptions_.battles.empty() || std::ranges::find(mOptions_.battles, battle) != mOptions_.battles.end();
}

void JudgePool::Fly(const ::Judge::BattleCase& battle, std::function<void(::Judge::Verdict)> done) {
    {
        const std::lock_guard lock(mMutex_);
        if (!mStopping_) {
            // The battle is serialized here, so the caller's message need not outlive the call.
            mJobs_.push_back({battle.SerializeAsString(), std::move(done)});
            mWork_.notify_one();
            return;
        }
    }
    // Reached with the lock released, and `done` runs on the caller's own thread.
    done(Failed("the server stops"));
}

void JudgePool::Work(Process& process) {
    // Started before any battle needs it, so that its loading is done by the time one comes.
    {
        const std::lock_guard lock(mMutex_);
        // A failed start is passed over here, since FlyIn tries again when a battle comes.
        if (!mStopping_ && !process.Running()) process.Start(mOptions_.program, mOptions_.arguments);
    }
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mMutex_);
            mWork_.wait(lock, [&] { return mStopping_ || !mJobs_.empty(); });
            if (mStopping_) return;
            job = std::move(mJobs_.front());
            mJobs_.pop_front();
        }
        ::Judge::Verdict verdict = FlyIn(process, job.battle);
        // Called without the lock, so `done` may itself call Fly. It holds up this worker until it
        // returns.
        job.done(std::move(verdict));
    }
}

::Judge::Verdict JudgePool::FlyIn(Process& process, const std::string& battle) {
    // One deadline covers the start, the sending and the whole answer; time spent in the queue
    // does not count.
    const Clock::time_point deadline = Clock::now() + mOptions_.patience;
    if (!process.Running()) {
        const std::lock_guard lock(mMutex_);
        if (mStopping_) return Failed("the server stops");
        if (!process.Start(mOptions_.program, mOptions_.arguments)) {
            return Failed("the judge program cannot be started: " + mOptions_.program.string());
        }
    }
    // Ending the process on a fault also discards whatever it might still write, so a late verdict
    // cannot be read as the next battle's.
    const auto fault = [&](const std::string& what) {
        Log::Warning("A battle judge {}, and is replaced", what);
        const std::lock_guard lock(mMutex_);
        process.End();
        return Failed("the judge " + what);
    };
    if (!process.Send(Frame(battle), deadline)) return fault("took no battle");
    std::array<char, 4> header{};
    if (!process.Receive(header.data(), header.size(), deadline)) {
        return fault(Clock::now() >= deadline ? "answered nothing in time" : "ended before its verdict");
    }
    uint32_t length = 0;
    // Going through uint8_t keeps bytes of 0x80 and above from being sign-extended: 2C 01 00 00
    // gives 44 + 256 = 300.
    for (int index = 0; index < 4; ++index) length |= uint32_t{static_cast<uint8_t>(header[index])} << (8 * index);
    // Checked before the buffer is allocated, as the length is whatever the process wrote.
    if (length > kMostVerdictBytes) return fault("sent a verdict past its bound");
    std::string bytes(length, '\0');
    if (!process.Receive(bytes.data(), bytes.size(), deadline)) return fault("sent part of a verdict");
    ::Judge::Verdict verdict;
    if (!verdict.ParseFromString(bytes)) return fault("sent a verdict that does not read");
    return verdict;
}

}  // namespace backend
