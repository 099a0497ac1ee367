/*
 * Checks that task queues keep order and limits, and that routines can wait for tasks and for
 * time. The queue tests use real threads and meet them through latches or Wait(), never through
 * sleeping. The routine tests step a TestEngine by hand, so their timing does not depend on the
 * machine.
 */
#include <doctest/doctest.h>

#include <latch>
#include <numeric>

#include "framework/tasks/TaskQueue.h"
#include "framework/tasks/Yields.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

class RoutineHost final : public Component {};

}  // namespace

TEST_CASE("a serial queue runs its actions in order, past a failing one") {
    const TaskQueue queue = TaskQueue::CreateSerialQueue();
    std::vector<int> order;
    // The exception stays in the task, where Failure() reports it, and the queue goes on.
    const auto failed = queue.RunAsync([] { throw std::runtime_error("broken"); });
    for (int i = 0; i < 10; ++i) queue.RunAsync([&order, i] { order.push_back(i); });
    // The inner call comes from an action of the same serial queue, so it has to run in place;
    // waiting for its turn would block forever.
    queue.RunSync([&] { queue.RunSync([&] { order.push_back(10); }); });
    // The queue is serial, so once this last action is done order is complete and can be read
    // without a lock.
    queue.RunAsync([&] { order.push_back(11); }, -1.f)->Result()->Wait();

    std::vector<int> expected(12);
    std::iota(expected.begin(), expected.end(), 0);
    CHECK(order == expected);
    CHECK(failed->Failure());
}

TEST_CASE("a queue runs as many actions at once as its limit, and no more") {
    const TaskQueue queue(2);
    std::latch started(2);
    std::latch release(1);
    std::vector<std::shared_ptr<QueuedTask>> tasks;
    for (int i = 0; i < 2; ++i) {
        tasks.push_back(queue.RunAsync([&] {
            started.count_down();
            release.wait();
        }));
    }
    tasks.push_back(queue.RunAsync([] {}));
    // Returns once both actions are running. They hold the two places until release opens, so the
    // third task must still be scheduled.
    started.wait();
    CHECK(queue.Scheduler().GetScheduledTasks().size() == 1);
    release.count_down();
    // The actions use the latches by reference, so they must finish before the latches go out of
    // scope.
    for (const auto& task : tasks) task->Wait();
}

TEST_CASE("a global queue keeps the limit of its first request") {
    const TaskQueue first = TaskQueue::CreateGlobalQueue("limits", 4);
    CHECK(TaskQueue::CreateGlobalQueue("limits", 8) == first);
    CHECK(first.Scheduler().MaximumConcurrencyLevel() == 4);
    CHECK_THROWS_WITH(TaskQueue::CreateGlobalSerialQueue(""), "tag");
    CHECK_THROWS_WITH(TaskQueue(0), "maxDegreeOfParallelism");
}

TEST_CASE("a routine that waits for a task fails with it") {
    TestEngine game;
    const auto task = std::make_shared<QueuedTask>([] { throw std::runtime_error("broken task"); });
    const RoutineHandle routine =
        Node::Create()->AddComponent<RoutineHost>()->StartRoutine(TaskExtension::AsIEnumerator(task));
    game.Step(2);
    CHECK(routine.IsRunning());

    const ExpectedError error("broken task");
    // Runs the task on this thread. The failure is kept until the next step, when the routine sees
    // it and ends.
    task->Execute();
    game.Step();
    CHECK_FALSE(routine.IsRunning());
}

TEST_CASE("a timed wait is handed out again once it has ended") {
    TestEngine game;
    const Yields::TimedWait first = Yields::WaitForSeconds(0.5f);
    const RoutineHandle routine =
        Node::Create()->AddComponent<RoutineHost>()->StartRoutine([first]() -> Routine { co_await first; });
    game.RunSeconds(0.4);
    CHECK(routine.IsRunning());
    // The first wait is still in use at 0.4 s, so another object is given out; at 0.6 s it has
    // ended and can be used again.
    CHECK(Yields::WaitForSeconds(0.5f) != first);
    game.RunSeconds(0.2);
    CHECK_FALSE(routine.IsRunning());
    CHECK(Yields::WaitForSeconds(0.5f) == first);
}
