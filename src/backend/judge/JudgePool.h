#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/judge/BattleJudge.h"

namespace backend {

struct JudgePoolOptions {
    /// The judge program: the game with no window, which reads battles on its standard input and writes their
    /// verdicts on its standard output, each a frame of a 4-byte little-endian length and the message's bytes.
    std::filesystem::path program;
    std::vector<std::string> arguments;
    /// How many battles are flown at once, each by a process of its own.
    int size = 0;
    /// A battle that its process has not answered by then is judged FAILED, and the process is replaced.
    std::chrono::milliseconds patience{20'000};
    /// The battles that the program flies, by name; none named, every one.
    std::vector<std::string> battles;
};

/// A judge made of judge processes, each flying one battle at a time. The processes start with the pool, so that they
/// have loaded their assets and tables by the time a battle comes, and are kept from battle to battle; one that
/// crashes, ends, or answers nothing in time is killed, and replaced when the next battle needs it, and its battle
/// is judged FAILED.
class JudgePool final : public BattleJudge {
public:
    /// A size of 0 takes `DefaultSize()`.
    explicit JudgePool(JudgePoolOptions options);
    ~JudgePool() override;
    JudgePool(const JudgePool&) = delete;
    JudgePool& operator=(const JudgePool&) = delete;

    void Fly(const ::Judge::BattleCase& battle, std::function<void(::Judge::Verdict)> done) override;
    bool Flies(std::string_view battle) const override;

    /// One for each of the machine's processors, from one to sixteen.
    static int DefaultSize();
    /// The judge program beside the running one, by its name.
    static std::filesystem::path ProgramBeside(const std::filesystem::path& running);
    static std::filesystem::path RunningProgram();
    /// A pool of `size` processes of the game's judge program, for the battles that it flies, or none when the program
    /// is not there: the server then books reports within their battles' bounds only, and says so in its log.
    static std::shared_ptr<BattleJudge> Start(const std::filesystem::path& program, int size = 0);

private:
    struct Job {
        std::string battle;
        std::function<void(::Judge::Verdict)> done;
    };
    struct Process;

    void Work(Process& process);
    /// Flies one battle in the process, starting it first if it is not running; replaces it on any fault.
    ::Judge::Verdict FlyIn(Process& process, const std::string& battle);

    JudgePoolOptions mOptions_;
    std::mutex mMutex_;
    std::condition_variable mWork_;
    std::deque<Job> mJobs_;
    bool mStopping_ = false;
    std::vector<std::unique_ptr<Process>> mProcesses_;
    std::vector<std::thread> mThreads_;
};

}  // namespace backend
