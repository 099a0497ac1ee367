#include <doctest/doctest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/runtime/FileWriter.h"
#include "support/HeldWriter.h"
#include "support/TestEngine.h"

using namespace engine;

TEST_CASE("the file writer runs its jobs in order off the main thread, and the end of the run finishes them") {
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
    writer.Queue(job(1, std::chrono::milliseconds(20)));
    writer.Queue(job(2, std::chrono::milliseconds(0)));
    writer.Finish();
    CHECK(done == std::vector{1, 2});

    writer.Queue(job(3, std::chrono::milliseconds(20)));
    writer.Queue(job(4, std::chrono::milliseconds(0)));
    engine.reset();
    CHECK(done == std::vector{1, 2, 3, 4});
    CHECK(offTheMainThread);
    FileWriter::FinishRunning();
}

TEST_CASE(
    "a job that writes a whole file drops the one still waiting for that file, and keeps its place after others") {
    TestEngine engine;
    FileWriter& writer = Use<FileWriter>();
    HeldWriter busy;
    std::vector<std::string> done;  // Only the writer's thread touches it until Finish.
    const auto job = [&](std::string name) { return [&, name] { done.push_back(name); }; };
    const auto held = std::make_shared<int>();
    writer.QueueReplacing("a", [&, held] { done.push_back("a1"); });
    writer.Queue(job("line"));
    writer.QueueReplacing("b", job("b1"));
    for (int i = 2; i <= 100; ++i) writer.QueueReplacing("a", job("a" + std::to_string(i)));
    // What the dropped job held is let go at once, not when the writer comes to it.
    CHECK(held.use_count() == 1);
    CHECK(writer.Waiting() == 3);
    busy.Release();
    writer.Finish();
    CHECK(done == std::vector<std::string>{"line", "b1", "a100"});
}
