/*
 * Checks which hooks components hear, in what order and in which frame, through creation,
 * activation, destruction, scene changes and quitting. A HookProbe writes each hook into one
 * global list, and a test steps the engine and compares the list with an expected line. Through
 * doIn a probe can also act from inside a hook, which is how the tests change the tree while it is
 * being updated or destroyed. TakeHeard empties the list, so each check sees what came since the
 * last.
 */
#include <doctest/doctest.h>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/IdleCopies.h"
#include "engine/core/scene/Scenes.h"
#include "engine/core/scene/TreeChanges.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

std::vector<std::string> gHeard;

std::string TakeHeard() {
    return Join(std::exchange(gHeard, {}), " ");
}

/// Notes every hook as "node.hook", and can be given something to do in one.
class HookProbe final : public Component {
public:
    std::map<std::string, std::function<void()>> doIn;

private:
    void Note(const std::string& hook) {
        gHeard.push_back(GetNode().Name() + '.' + hook);
        // Taken out of the map before it runs, so it runs once, and it stays alive here even if it
        // destroys this very probe.
        if (auto action = doIn.extract(hook)) action.mapped()();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnQuit() override { Note("quit"); }
};

/// Counts the copies of itself whose memory has been given back.
class FreedProbe final : public Component {
public:
    static inline int freed = 0;
    // The destructor, not OnDestroy: an object is told of its destruction some frames before its
    // memory goes.
    ~FreedProbe() override { ++freed; }
};

struct HookFixture {
    // The list is global, and the probes of the test before wrote their last hooks into it as
    // their engine shut down.
    HookFixture() { gHeard.clear(); }
    Handle<HookProbe> Probe(std::string name, Handle<Node> parent = {}) {
        return Node::Create(std::move(name), parent)->AddComponent<HookProbe>();
    }
    // Lets the starts pass, so that a test begins with probes that are already running.
    void Settle() {
        game.Step();
        gHeard.clear();
    }

    TestEngine game;
};

}  // namespace

REGISTER_CLASS(HookProbe, Component);
REGISTER_CLASS(FreedProbe, Component);

TEST_CASE_FIXTURE(HookFixture, "a tree is created and enabled at once, starts later, and ends at the frame's end") {
    const auto a = game.Spawn(R"(<Node name="a"><HookProbe/><Node name="b"><HookProbe/></Node></Node>)");
    // The whole tree is created before any of it is enabled, parents first in both passes.
    CHECK(TakeHeard() == "a.create b.create a.enable b.enable");
    game.Step();
    CHECK(TakeHeard() == "a.start b.start a.update b.update a.late b.late");
    a->Destroy();
    // Destroy waits for the end of the frame: the handle still works, and the nodes get one more
    // update.
    CHECK(a);
    game.Step();
    CHECK(TakeHeard() == "a.update b.update a.late b.late a.disable b.disable a.destroy b.destroy");
    CHECK_FALSE(a);
    CHECK_THROWS_AS(a->Name(), DeadHandleError);
}

TEST_CASE_FIXTURE(HookFixture, "an inactive node is created at once but starts only when it is activated, and once") {
    const auto a = game.Spawn(R"(<Node name="a" active="false"><HookProbe/></Node>)");
    game.Step(2);
    CHECK(TakeHeard() == "a.create");
    a->SetActive(true);
    // Switched on and off between two frames, it is enabled and disabled but never reaches a
    // start, which waits for the next step.
    a->SetActive(false);
    game.Step();
    CHECK(TakeHeard() == "a.enable a.disable");
    a->SetActive(true);
    game.Step();
    a->SetActive(false);
    a->SetActive(true);
    game.Step();
    // The second enabling brings no second start.
    CHECK(TakeHeard() == "a.enable a.start a.update a.late a.disable a.enable a.update a.late");
}

TEST_CASE_FIXTURE(HookFixture, "a copy made idle runs no hook until it is adopted, and then those that a copy runs") {
    const auto original = game.Spawn(R"(<Node name="a"><HookProbe/><Node name="b"><HookProbe/></Node></Node>)");
    const Handle<Node> parent = &Probe("p")->GetNode();
    const Handle<Node> holder = CreateIdleHolder("held");
    const Handle<Node> idle = Instantiate(*original, holder);
    CHECK(TakeHeard() == "a.create b.create a.enable b.enable p.create p.enable");
    game.Step();
    // The copy's own hooks would hear under the same names.
    CHECK(TakeHeard() == "a.start b.start p.start a.update b.update p.update a.late b.late p.late");

    CHECK(TreeChangesThisFrame() == 0);
    CHECK(Adopt(*idle, parent) == idle);
    CHECK(TakeHeard() == "a.create b.create a.enable b.enable");
    // The adopted tree has two nodes but counts as one change.
    CHECK(TreeChangesThisFrame() == 1);
    CHECK(idle->Parent() == parent);
    CHECK_FALSE(idle->IsTemplate());
    // Once adopted, a node is no longer idle and cannot be adopted again.
    CHECK_THROWS_AS(Adopt(*idle, parent), std::invalid_argument);
    game.Step();
    // The originals started earlier, so these starts are the copy's.
    CHECK(Contains(TakeHeard(), "a.start b.start"));
}

TEST_CASE_FIXTURE(HookFixture, "what is made during an update starts in that frame and first updates in the next") {
    const auto a = Probe("a");
    Settle();
    a->doIn["update"] = [&] { Probe("b"); };
    game.Step(2);
    // Starts come again after the updates, so b catches up in time for the late update of its
    // first frame.
    CHECK(TakeHeard() == "a.update b.create b.enable b.start a.late b.late a.update b.update a.late b.late");
}

TEST_CASE_FIXTURE(HookFixture, "what is destroyed before it starts never starts") {
    Probe("a")->GetNode().Destroy();
    Probe("b")->DestroyComponentNow();
    game.Step();
    // b goes at once and is heard first, while a waits for the end of the step. Neither starts,
    // and a is not updated either.
    CHECK(TakeHeard() == "a.create a.enable b.create b.enable b.disable b.destroy a.disable a.destroy");
}

TEST_CASE_FIXTURE(HookFixture, "a delayed destruction counts game time") {
    const auto a = Node::Create("a");
    a->Destroy(1.f);
    Time::SetScale(0.5f);
    // At half speed one second of game time takes 120 frames of a sixtieth; after 119 a little is
    // still missing.
    game.Step(119);
    CHECK(a);
    game.Step();
    CHECK_FALSE(a);
}

TEST_CASE_FIXTURE(HookFixture, "destroyed objects are freed a few a frame, and a large backlog mostly at once") {
    const auto tree = [](int children) {
        const auto root = Node::Create("root");
        for (int i = 0; i < children; ++i) Node::Create("child", root)->AddComponent<FreedProbe>();
        return root;
    };
    FreedProbe::freed = 0;
    const auto small = tree(30);
    const auto pinned = small->Find("child")->GetComponent<FreedProbe>();
    // Held to the end of the test, so one of the 30 probes must never be freed in it.
    const Pin<Object> pin(pinned.Get());
    small->Destroy();
    // Not in the frame that destroys them, which has had its own work.
    game.Step();
    CHECK(FreedProbe::freed == 0);
    game.Step();
    CHECK((FreedProbe::freed > 0 && FreedProbe::freed < 15));
    game.Step(10);
    // All but the pinned one, whose memory stays usable.
    CHECK(FreedProbe::freed == 29);

    FreedProbe::freed = 0;
    tree(600)->DestroyNow();
    game.Step();
    // DestroyNow ran before the step, so this frame may already free. It must take more than half
    // of the backlog, yet not all of it.
    CHECK((FreedProbe::freed > 300 && FreedProbe::freed < 600));
    game.Step(100);
    CHECK(FreedProbe::freed == 600);
}

TEST_CASE_FIXTURE(HookFixture, "a destroy hook may rescue a child or destroy its parent") {
    const auto a = Probe("a");
    const auto b = Probe("b", a->GetNode());
    const auto c = Probe("c", b->GetNode());
    Settle();
    b->doIn["destroy"] = [&] {
        // c was disabled along with b's tree, so moving it out enables it again, and it hears no
        // destroy. The second call then destroys b's parent while b is still being destroyed, and
        // b must not be told twice.
        c->GetNode().SetParent(nullptr);
        a->GetNode().DestroyNow();
    };
    b->GetNode().DestroyNow();
    CHECK(TakeHeard() == "b.disable c.disable b.destroy c.enable a.disable a.destroy");
    CHECK((!a && !b && c));
}

TEST_CASE_FIXTURE(HookFixture, "what a destroy hook brings into the dying tree is told and destroyed with it") {
    const auto a = Probe("a");
    const auto b = Probe("b", a->GetNode());
    const auto outside = Probe("outside");
    Settle();
    Handle<HookProbe> newcomer;
    // doctest runs the whole test again for each subcase, so each one has a fresh tree. What is
    // made in a dying tree hears create and destroy but is never enabled. What is moved in was
    // already running, so it hears disable and destroy.
    SUBCASE("a component added") {
        b->doIn["destroy"] = [&] { newcomer = a->GetNode().AddComponent<HookProbe>(); };
        a->GetNode().DestroyNow();
        CHECK(TakeHeard() == "a.disable b.disable a.destroy b.destroy a.create a.destroy");
    }
    SUBCASE("a node made under it") {
        b->doIn["destroy"] = [&] { newcomer = Probe("new", b->GetNode()); };
        a->GetNode().DestroyNow();
        CHECK(TakeHeard() == "a.disable b.disable a.destroy b.destroy new.create new.destroy");
    }
    SUBCASE("a node moved under it") {
        newcomer = outside;
        b->doIn["destroy"] = [&] { outside->GetNode().SetParent(b->GetNode()); };
        a->GetNode().DestroyNow();
        CHECK(TakeHeard() == "a.disable b.disable a.destroy b.destroy outside.disable outside.destroy");
    }
    CHECK((!a && !b && !newcomer));
}

TEST_CASE_FIXTURE(HookFixture, "an exception in a hook is logged and the frame goes on") {
    const ExpectedError error("on a: boom");
    // The probe notes the hook before it throws, so a.update is heard. The exception must cost
    // neither b its update nor a its late update.
    Probe("a")->doIn["update"] = [] { throw std::runtime_error("boom"); };
    Probe("b");
    // Clears without a step, unlike Settle, so that the starts are part of what is checked.
    gHeard.clear();
    game.Step();
    CHECK(TakeHeard() == "a.start b.start a.update b.update a.late b.late");
}

TEST_CASE_FIXTURE(HookFixture, "a scene change spares kept nodes, and quitting tells them before it destroys them") {
    game.AddFile("Scenes/Next.xml", R"(<Node><Node name="new"><HookProbe/></Node></Node>)");
    const auto old = Node::Create("old");
    const auto kept = Probe("kept");
    kept->GetNode().KeepAcrossScenes();
    Settle();
    Scenes::OnChanged().Add([](const std::string&, const std::string& name) { gHeard.push_back(name); });

    const auto load = Scenes::LoadAsync("Next");
    // Holds a finished load back: ten frames on it is ready, but the old scene still stands.
    load->allowChange = false;
    game.Step(10);
    CHECK((old && load->progress == SceneLoad::kReady && !load->done));
    load->allowChange = true;
    gHeard.clear();
    game.Step();
    // The change comes after the frame's late updates. Its listeners hear the name once the new
    // nodes are enabled and before they start.
    CHECK(TakeHeard() == "kept.update kept.late new.create new.enable Next new.start");
    CHECK((!old && kept && load->done));

    game->SetFocused(false);
    game.Restart();
    // Every probe hears quit before the first is disabled, so a quit hook still finds the whole
    // tree alive. The scene's nodes come before the kept ones.
    CHECK(TakeHeard() == "new.blur kept.blur new.quit kept.quit new.disable new.destroy kept.disable kept.destroy");
}

TEST_CASE_FIXTURE(HookFixture, "an asked quit waits for what holds it, and not past its limit") {
    Probe("probe");
    Settle();
    int asked = 0;
    bool sent = false;
    game->OnQuitAsked.Add([&] {
        ++asked;
        // The condition is looked at again as frames go by, so setting sent lets the quit through
        // in the next step.
        game->HoldQuitWhile([&] { return !sent; });
    });

    game->RequestQuit();
    game.Step(3);
    CHECK_FALSE(game->IsQuitRequested());
    // A held quit does not stop the game: the probe goes on updating.
    CHECK(TakeHeard().find("probe.update") == 0);
    sent = true;
    game.Step();
    CHECK(game->IsQuitRequested());
    game->RequestQuit();
    // A second request asks nobody again.
    CHECK(asked == 1);

    game.Restart();
    game->OnQuitAsked.Add([&] { game->HoldQuitWhile([] { return true; }); });
    game->RequestQuit();
    // A hold that never ends gives way in the step numbered kQuitHoldFrames; one step short of
    // that the quit still waits.
    game.Step(Engine::kQuitHoldFrames - 1);
    CHECK_FALSE(game->IsQuitRequested());
    game.Step();
    CHECK(game->IsQuitRequested());
}
