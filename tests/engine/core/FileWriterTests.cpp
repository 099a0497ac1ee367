/*
 * Checks the writer that runs queued jobs on a thread of its own: their order, the replacing of a
 * waiting job by a newer one for the same file, and where a dropped job's captures are destroyed.
 * Jobs write to locals of the test, so a test reads these after Finish, under a lock, or through a
 * shared count. HeldWriter keeps the writer from moving on until Release, so that the queue can be
 * looked at while it stands still.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/runtime/FileWriter.h"
#include "support/HeldWriter.h"
#include "support/TestEngine.h"

using namespace engine;

TEST_CASE("the file writer runs its jobs in order off the main thread, and the end of the run finishes them") {
    // Optional, so that the test can end the run itself and still look at what the jobs left.
    std::optional<TestEngine> engine(std::in_place);
    std::mutex mutex;
    std::vector<int> done;
    std::atomic<bool> offTheMainThread = true;
    const std::thread::id main = std::this_thread::get_id();
    const auto job = [&](int number, std::chrono::milliseconds takes) {
        return [&, number, takes] {
            std::this_thread::sleep_for(takes);
            if (std::this_thread::get_id() == main) offTheMainThread = false;
            const std::scoped_lock lock(mutex);
            done.push_back(number);
        };
    };
    FileWriter& writer = Use<FileWriter>();
    // The first job is the slow one: if the two ran side by side, 2 would be noted before 1.
    writer.Queue(job(1, std::chrono::milliseconds(20)));
    writer.Queue(job(2, std::chrono::milliseconds(0)));
    writer.Finish();
    CHECK(done == std::vector{1, 2});

    writer.Queue(job(3, std::chrono::milliseconds(20)));
    writer.Queue(job(4, std::chrono::milliseconds(0)));
    // Nothing waits for jobs 3 and 4 except the end of the run. The writer reference must not be
    // used after this.
    engine.reset();
    CHECK(done == std::vector{1, 2, 3, 4});
    CHECK(offTheMainThread);
    // With no engine left, this has to return without a writer to wait for.
    FileWriter::FinishRunning();
}

TEST_CASE(
    "a job that writes a whole file drops the one still waiting for that file, and keeps its place after others") {
    TestEngine engine;
    FileWriter& writer = Use<FileWriter>();
    HeldWriter busy;
    std::vector<std::string> done;  // Only the writer's thread touches it until Finish.
    const auto job = [&](std::string name) { return [&, name] { done.push_back(name); }; };
    writer.QueueReplacing("a", job("a1"));
    writer.Queue(job("line"));
    writer.QueueReplacing("b", job("b1"));
    // Each new job drops the one waiting under "a" and joins the end of the queue, so a100 runs
    // after "line" and "b1", though a1 was queued first.
    for (int i = 2; i <= 100; ++i) writer.QueueReplacing("a", job("a" + std::to_string(i)));
    CHECK(writer.Waiting() == 3);
    busy.Release();
    writer.Finish();
    CHECK(done == std::vector<std::string>{"line", "b1", "a100"});
}

/// Holds a count, and tells on which thread it is let go of.
struct LetGo {
    struct Heard {
        std::mutex mutex;
        std::vector<std::thread::id> threads;

        std::vector<std::thread::id> Threads() {
            const std::scoped_lock lock(mutex);
            return threads;
        }
    };

    LetGo(Heard& heard, std::shared_ptr<int> held) : heard(&heard), held(std::move(held)) {}
    // The moved-from object is left with no Heard, so one that is passed on is reported once.
    LetGo(LetGo&& other) noexcept : heard(std::exchange(other.heard, nullptr)), held(std::move(other.held)) {}
    LetGo(const LetGo&) = delete;
    ~LetGo() {
        if (!heard) return;
        // Noted in the destructor's body, which runs before the members go. Once the count of held
        // has fallen, the entry is therefore already there.
        const std::scoped_lock lock(heard->mutex);
        heard->threads.push_back(std::this_thread::get_id());
    }

    Heard* heard;
    /// Let go after the thread is told.
    std::shared_ptr<int> held;
};

TEST_CASE("what a dropped job holds is let go on the writer's thread, and at once beyond a few dropped jobs") {
    TestEngine engine;
    FileWriter& writer = Use<FileWriter>();
    HeldWriter busy;
    LetGo::Heard heard;
    const auto held = std::make_shared<int>();
    const auto onMainThread = [&] { return std::ranges::count(heard.Threads(), std::this_thread::get_id()); };
    // The capture is a shared pointer because LetGo cannot be copied: copies of the job then share
    // one LetGo, which reports when the last of them goes.
    const auto queueHolding = [&] { writer.QueueReplacing("a", [letGo = std::make_shared<LetGo>(heard, held)] {}); };
    // This queues kDroppedHeld + 1 jobs: the last one waits its turn and the others are dropped
    // but kept. With the test's own pointer that makes 2 + kDroppedHeld owners.
    for (size_t i = 0; i <= FileWriter::kDroppedHeld; ++i) queueHolding();
    // Each dropped job waits for the writer, which gets no processor.
    CHECK(held.use_count() == 2 + long(FileWriter::kDroppedHeld));
    CHECK(heard.Threads().empty());
    for (int i = 0; i < 100; ++i) queueHolding();
    // However long it waits, no more than a few do: the oldest go here.
    CHECK(held.use_count() == 2 + long(FileWriter::kDroppedHeld));
    // The store of dropped jobs was full, so each of the 100 calls pushed one out on the calling
    // thread.
    CHECK(onMainThread() == 100);
    busy.Release();
    writer.Finish();
    // The last dropped jobs may still be going on the writer's thread.
    for (int wait = 0; held.use_count() > 1 && wait < 1000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    CHECK(held.use_count() == 1);
    // All the jobs queued: kDroppedHeld + 1 at first and 100 after them.
    CHECK(heard.Threads().size() == 101 + FileWriter::kDroppedHeld);
    CHECK(onMainThread() == 100);
}
