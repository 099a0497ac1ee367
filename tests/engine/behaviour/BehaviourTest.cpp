/*
 * Runs small behaviour trees written as XML, one engine step at a time, and compares what they
 * raise with an expected string in which a dot ends each frame. The Trees fixture spawns the tree,
 * listens to its owner and turns events into that string, so both the order of events and the
 * frame they fall in are checked. A step is a sixtieth of a second, so a wait of 0.05 s takes
 * three frames.
 */
#include <doctest/doctest.h>

#include "engine/behaviour/BehaviourOwner.h"
#include "engine/behaviour/Task.h"
#include "engine/core/data/Register.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

using namespace engine;

/// Stands for an action that waits for a tween.
struct AwaitTimer final : ActionFor<BehaviourTreeOwner> {
    // The timer belongs to the agent, not to this action, so it can still fire after the tree has
    // been restarted. The callback carries "!" as its event, which shows in the log when the
    // action ends.
    void OnExecute() override { Agent()->CallAfter(Frames(Read(frames)), EndActionLater("!")); }
    Parameter<int> frames;
};
REGISTER_CLASS(AwaitTimer, ActionTask, frames);

namespace {

/// In a tree, "[a]" is short for raising the event "a". Run gives the events, with a dot after each frame.
struct Trees {
    // Brackets are replaced wherever they stand, so the nodes can use them for nothing else. The
    // listener is added after the spawn, which loses nothing as the tree first runs in the next
    // step.
    void Load(std::string nodes) {
        nodes = ReplaceAll(ReplaceAll(nodes, "[", "<RaiseEvent name='"), "]", "'/>");
        const std::string tree = "<variables><Item key='n'>2</Item></variables><root>" + nodes + "</root>";
        node = engine.Spawn("<Node><BehaviourTreeOwner repeat='false'><tree>" + tree +
                            "</tree></BehaviourTreeOwner></Node>");
        owner = node->GetComponent<BehaviourTreeOwner>();
        owner->onEvent.Add([this](const std::string& name) { log += name; });
    }
    std::string Run(int frames) {
        // The dot is added in the loop's increment, after the step, so a frame's events stand
        // before its dot.
        for (int i = 0; i < frames; ++i, log += '.') engine.Step();
        return std::exchange(log, {});
    }

    // Declared before the engine, so that it is destroyed after it: the listener writes here for
    // as long as the owner lives.
    std::string log;
    TestEngine engine;
    Handle<Node> node;
    Handle<BehaviourTreeOwner> owner;
};

}  // namespace

TEST_CASE_FIXTURE(Trees, "nodes run their children as they should") {
    // Some cases by frame: Not turns the success of c into a failure, so d is never reached. A
    // Repeat takes one round a frame, and its last round lets b follow in the same frame. The
    // WaitUntil looks before a is raised, so b comes a frame later. In the reactive Sequence n
    // goes 2, 3, 4, and the check that n is less than 4 then cuts the Repeat off.
    const std::pair<std::string, std::string> cases[] = {
        {"<Sequence>[a]<Wait seconds='0.05'/>[b]<Not>[c]</Not>[d]</Sequence>", "a...bc..."},
        {"<Selector><CheckVariable name='n' is='eGreater' value='2'/>[a][b]</Selector>", "a......"},
        {"<Sequence><Repeat times='$n'>[a]</Repeat>[b]</Sequence>", "a.ab....."},
        {"<Parallel><WaitUntil><Sequence><CheckEvent name='a'/>[b]</Sequence></WaitUntil>[a]</Parallel>", "a.b....."},
        {"<Parallel until='eOneEnds'><Repeat>[a]</Repeat><Wait seconds='0.03'/></Parallel>", "a.a.a...."},
        {"<Sequence reactive='true'><CheckVariable name='n' is='eLess' value='4'/>"
         "<Repeat><Sequence>[a]<AddToVariable name='n'/></Sequence></Repeat></Sequence>",
         "a.a....."},
        {"<StateMachine><State name='A'>[a]<Transition to='B'/></State>"
         "<State name='B'><Repeat>[b]</Repeat><Transition to='A'><CheckEvent name='b'/></Transition></State>"
         "</StateMachine>",
         "a.b.b.a.b.b."},
    };
    for (const auto& [nodes, events] : cases) {
        CAPTURE(nodes);
        Load(nodes);
        CHECK(Run(6) == events);
        // The next case shares the log, and a tree such as the state machine would go on writing
        // to it.
        node->DestroyNow();
    }
}

TEST_CASE_FIXTURE(Trees, "a disabled tree resumes where it was, and a deactivated one begins again") {
    Load("<Sequence>[a]<Wait seconds='0.05'/>[b]</Sequence>");
    CHECK(Run(2) == "a..");
    owner->SetEnabled(false);
    CHECK(Run(5) == ".....");
    // Two of the wait's frames had gone by; the five disabled ones do not count, so b comes in the
    // second frame from here.
    owner->SetEnabled(true);
    CHECK(Run(2) == ".b.");

    owner->StartBehaviour();
    CHECK(Run(2) == "a..");
    node->SetActive(false);
    node->SetActive(true);
    CHECK(Run(4) == "a...b.");
}

TEST_CASE_FIXTURE(Trees, "what an earlier run waited for does not end the action after a restart") {
    Load("<Sequence><AwaitTimer frames='4'/>[a]</Sequence>");
    Run(2);
    owner->RestartBehaviour();
    // The first run's timer would fire in the third of these frames. The "!" comes in the fifth,
    // from the second run's own timer.
    CHECK(Run(6) == "....!.a.");
}

TEST_CASE_FIXTURE(Trees, "a task may restart, pause or destroy its own owner") {
    Load("<Sequence>[a][b][c]</Sequence>");
    std::function<void()> atB;
    owner->onEvent.Add([&](const std::string& name) {
        // The action is taken out before it is called, so the b of a restarted tree does not
        // restart it again without end.
        if (name == "b" && atB) std::exchange(atB, {})();
    });

    atB = [&] { owner->RestartBehaviour(); };
    CHECK(Run(2) == "ab.abc.");

    atB = [&] { owner->PauseBehaviour(); };
    owner->StartBehaviour();
    CHECK(Run(2) == "ab..");
    // On a paused tree this goes on after b, while on one that has ended, as below, it begins
    // again at a.
    owner->StartBehaviour();
    CHECK(Run(1) == "c.");

    atB = [&] { node->DestroyNow(); };
    owner->StartBehaviour();
    CHECK(Run(2) == "ab..");
}

TEST_CASE_FIXTURE(Trees, "a tree that cannot work is refused") {
    const std::pair<std::string, std::string> cases[] = {
        {"<Dance/>", "Dance"},
        {"<Repeat>[a][b]</Repeat>", "exactly one child"},
        {"<StateMachine><State name='A'><Transition to='B'/></State></StateMachine>", "no state"},
    };
    for (const auto& [nodes, reason] : cases) {
        // Made before the load, so that it is in place when the error comes.
        const ExpectedError error(reason);
        CHECK_THROWS(Load(nodes));
    }
}
