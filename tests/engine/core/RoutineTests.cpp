/*
 * Checks when routines resume, what ends them and what they may touch after their owner is gone.
 * The fixture owns an engine and one actor; its routines append notes stamped with the frame
 * number, so one string shows both the order and the timing of what ran. A routine runs at once up
 * to its first real wait, and later parts run as the tests step the engine. The last test leaves
 * routines aside and checks events whose listeners change the list while it is being called.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Strings.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class Actor final : public Component {
public:
    Routine CountFrames(int* total) {
        while (true) {
            co_await NextFrame();
            *total = ++frames;
        }
    }

    int frames = 0;
};

struct RoutineFixture {
    static Handle<Actor> NewActor() { return Node::Create()->AddComponent<Actor>(); }

    // Both parameters are taken by value, so they live in the coroutine's own frame; a reference
    // to the caller's temporary would be dangling after the first wait.
    Routine NoteAfter(Wait wait, std::string note) {
        co_await wait;
        notes.push_back(note + '@' + std::to_string(Time::FrameCount()));
    }
    std::string Notes() const { return Join(notes, " "); }

    // Declared before the engine and so destroyed after it: a routine that is still held when the
    // engine goes down refers to notes that exist.
    std::vector<std::string> notes;
    TestEngine game;
    Handle<Actor> actor = NewActor();
};

}  // namespace

TEST_CASE_FIXTURE(RoutineFixture, "each kind of wait ends on its exact frame") {
    Time::SetScale(0.5f);
    actor->StartRoutine(NoteAfter(Seconds(0.1f), "game"));
    actor->StartRoutine(NoteAfter(RealSeconds(0.1f), "real"));
    actor->StartRoutine(NoteAfter(Frames(3), "frames"));
    actor->StartRoutine(NoteAfter(EndOfFrame(), "end"));
    actor->StartRoutine(NoteAfter(Seconds(0), "zero"));
    actor->StartRoutine(NoteAfter(Until([] { return Time::FrameCount() == 4; }), "until"));
    actor->StartRoutine(NoteAfter(Until([] { return true; }), "already"));
    game.Step(20);
    // Steps are a sixtieth of a second, so 0.1 real seconds end on frame 6, and at half speed 0.1
    // game seconds take 12. A condition that is already true does not wait at all, whereas zero
    // seconds still cost a frame. The end-of-frame note follows "zero" although its routine was
    // started earlier.
    CHECK(Notes() == "already@0 zero@1 end@1 frames@3 until@4 real@6 game@12");
}

TEST_CASE_FIXTURE(RoutineFixture, "stopping a routine ends its inner routines but not those that it started") {
    // A coroutine lambda reaches its captures through the closure object, so this one is a named
    // local that outlives the routines made from it. The name is a parameter and is kept in each
    // routine's frame.
    const auto flow = [&](std::string name) -> Routine {
        co_await actor->StartRoutine(NoteAfter(Frames(2), name + "-started"));
        co_await NoteAfter(Frames(2), name + "-inner");
    };
    actor->StartRoutine(flow("a"), "early");
    actor->StartRoutine(flow("b"), "late");
    actor->StartRoutine(flow("c"));
    actor->StopRoutine("early");
    game.Step(3);
    actor->StopRoutine("late");
    game.Step(3);
    // The started routines run on their own and report on frame 2 even for "a", which was stopped
    // on frame 0. The inner ones begin on frame 2 and are due on frame 4; "b" is stopped after
    // frame 3 and loses its inner note, so only "c" gets there.
    CHECK(Notes() == "a-started@2 b-started@2 c-started@2 c-inner@4");
}

TEST_CASE_FIXTURE(RoutineFixture, "deactivating a node stops its routines and spares its timers") {
    actor->StartRoutine(NoteAfter(NextFrame(), "routine"));
    actor->CallAfter(NextFrame(), [&] { notes.emplace_back("timer"); });
    // Switching off and on again within the same frame is enough to end the routine; becoming
    // active again does not bring it back.
    actor->GetNode().SetActive(false);
    actor->GetNode().SetActive(true);
    game.Step(2);
    CHECK(Notes() == "timer");
}

TEST_CASE_FIXTURE(RoutineFixture, "a routine that destroys its own owner runs on to its next wait and no further") {
    const auto captured = std::make_shared<int>();
    actor->StartRoutine([this, self = actor.Get(), captured]() -> Routine {
        co_await NextFrame();
        self->GetNode().DestroyNow();
        *captured = ++self->frames;
        co_await NoteAfter(NextFrame(), "too far");
    });
    game.Step(3);
    // The use count is back to 1 when both the routine's frame and the stored lambda have let go
    // of their copies.
    CHECK((*captured == 1 && notes.empty() && captured.use_count() == 1));
}

TEST_CASE_FIXTURE(RoutineFixture, "a routine on another owner can still use the fields of its destroyed object") {
    int total = 0;
    const Handle<Actor> window = NewActor();
    // The coroutine belongs to the window by its this pointer but is run by the actor, so
    // destroying the window does not stop it and its frame counter must stay usable.
    const RoutineHandle routine = actor->StartRoutine(window->CountFrames(&total));
    window->GetNode().DestroyNow();
    game.Step(3);
    routine.Stop();
    game.Step();
    CHECK(total == 3);
}

TEST_CASE_FIXTURE(RoutineFixture, "an exception ends only its own routine, and an outer routine can catch it") {
    const ExpectedError error("boom");
    const auto fail = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    actor->StartRoutine([&]() -> Routine {
        // Waiting on a separately started routine does not pass its exception on: the error is
        // reported and this routine continues. The direct wait in the try block below does rethrow
        // here.
        co_await actor->StartRoutine(fail());
        try {
            co_await fail();
        } catch (const std::runtime_error&) {
            notes.emplace_back("caught");
        }
    });
    // The condition holds back on frame 0 and throws from frame 1 on, so the exception comes out
    // of the wait itself. That is the second reported error; the one that is caught is not
    // counted.
    actor->StartRoutine(
        NoteAfter(Until([] { return Time::FrameCount() > 0 ? throw std::runtime_error("boom") : false; }), "x"));
    game.Step(3);
    CHECK(Notes() == "caught");
    CHECK(error.Count() == 2);
}

TEST_CASE_FIXTURE(RoutineFixture, "a scene change ends the pending routines of the scene and frees what they hold") {
    game.AddFile("Scenes/Next.xml", "<Node/>");
    const auto captured = std::make_shared<int>();
    const Handle<Actor> kept = NewActor();
    kept->GetNode().KeepAcrossScenes();
    const RoutineHandle doomed = actor->StartRoutine([this, captured]() -> Routine {
        // This part runs at once, in frame 0. The scene change then comes before the five frames
        // of the wait are over.
        Scenes::Load("Next");
        co_await NoteAfter(Frames(5), "old scene");
    });
    kept->StartRoutine([&]() -> Routine {
        // A wait on a routine that is ended from outside must also end. The note on frame 3 shows
        // that this one gave way on frame 2, since a wait of one frame follows it.
        co_await doomed;
        co_await NoteAfter(NextFrame(), "kept");
        co_await Seconds(100);
    });
    game.Step(10);
    CHECK(Notes() == "kept@3");
    CHECK(captured.use_count() == 1);
}

TEST_CASE_FIXTURE(RoutineFixture, "an event can be changed or destroyed by its own listeners") {
    auto event = std::make_unique<Event<int>>();
    const auto noting = [&](std::string name) {
        return [&, name](int n) { notes.push_back(name + std::to_string(n)); };
    };
    // Declared ahead of the listeners, as the first one captures these ids by reference and reads
    // them when it is called, after both have been filled in.
    ListenerId first{}, second{};
    first = event->Add([&, note = noting("a")](int n) {
        event->Remove(first);
        event->Remove(second);
        event->Add(noting("new"));
        // The listener has already removed itself here, so its closure must stay alive until the
        // call returns.
        note(n);
    });
    second = event->Add(noting("removed"));
    event->Add(actor.Get(), noting("owned"));
    (*event)(1);

    actor->DestroyComponentNow();
    event->Add([&](int) { event.reset(); });
    event->Add(noting("after the end"));
    (*event)(2);
    // A listener added during a call waits for the next one, so "new" hears 2 but not 1. One
    // removed during a call is skipped, the owned one goes with its component, and nothing is
    // called after the event has been destroyed.
    CHECK(Notes() == "a1 owned1 new2");
}
