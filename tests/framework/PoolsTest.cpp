/*
 * Drives the pools through taking, storing, destroying, clearing and making copies ahead of need.
 * PoolFixture starts an engine, finds its PoolManager and loads a Bullet template; each case then
 * takes copies with GetPoolObject, gives them back with StoreObject and steps frames for the work
 * that is spread over time. The small components above the cases make that work visible, through
 * static counters and a job run inside a frame. The last cases cover PoolContainer, whose objects
 * can recycle themselves.
 */
#include <doctest/doctest.h>

#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/MeshModifier.h"
#include "framework/pools/PoolContainer.h"
#include "framework/pools/PoolManager.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

/// Gives itself back whenever it is switched off, as effects do.
class SelfStoring final : public Component {
    void OnDisable() override {
        // Storing a copy switches it off, which lands here and stores it a second time from inside
        // the first call. The pool manager may already be gone when a node is switched off, hence
        // the test.
        if (const auto pools = PoolManager::GetInstance()) pools->StoreObject(GetNode());
    }
};

/// Counts how many copies were made, and how many times one was switched on.
class Counted final : public Component {
public:
    // Shared by all copies and carried over from case to case, so each case resets it after
    // loading its prefabs and before the calls it measures.
    static inline int made = 0;
    static inline int switchedOn = 0;

private:
    void OnCreate() override { ++made; }
    void OnEnable() override { ++switchedOn; }
};

/// Does the frame's work that it is given, in its Update, as a kill or a new wave does.
class Busy final : public Component {
public:
    static inline std::function<void()> work;

private:
    void Update() override {
        // The job is taken out before it runs, so it runs in one frame only and may itself set the
        // next one.
        if (work) std::exchange(work, {})();
    }
};

/// Counts how often the mesh of the graphic on its node is built.
class MeshBuilds final : public MeshModifier {
public:
    void ModifyMesh(UiMesh&) override { ++builds; }

    int builds = 0;
};

class Dud final : public Component {
    // The node is gone before its creation ends, so the pool ends up without a copy to hand out.
    void OnCreate() override { GetNode().DestroyNow(); }
};

struct PoolFixture {
    // The name serves as file name, node name and load path at once; the text inside becomes the
    // node's components and children.
    Handle<Node> Prefab(const std::string& name, std::string_view inside = {}) {
        game.AddFile(name + ".xml", fmt::format(R"(<Node name="{}">{}</Node>)", name, inside));
        return Assets::LoadPrefab(name);
    }

    // The engine has to come first: members are initialised in this order, and both the pool
    // manager and the Bullet prefab need it running. They are released in reverse, before it.
    TestEngine game;
    Handle<PoolManager> pools = PoolManager::GetInstance();
    Handle<Node> bullet = Prefab("Bullet");
};

/// Idle copies of the template, handed out once and given back, so that handing them out again builds nothing.
void Spare(PoolManager& pools, const Handle<Node>& source, int count) {
    std::vector<Handle<Node>> copies;
    // All copies are taken before any goes back; storing each at once would hand out the same one
    // again and make a single copy.
    for (int i = 0; i < count; ++i) copies.push_back(pools.GetPoolObject(source));
    for (const Handle<Node>& copy : copies) pools.StoreObject(copy);
}

}  // namespace

REGISTER_CLASS(SelfStoring, Component);
REGISTER_CLASS(Busy, Component);
REGISTER_CLASS(Dud, Component);
REGISTER_CLASS(Counted, Component);
REGISTER_CLASS(MeshBuilds, engine::MeshModifier);

TEST_CASE_FIXTURE(PoolFixture, "a stored copy is handed out again, once") {
    // With false the pool hands out idle copies only and makes none, so a new pool gives nothing.
    CHECK_FALSE(pools->GetPoolObject(bullet, false));
    const Handle<Node> copy = pools->GetPoolObject(bullet);
    CHECK(pools->GetHotLevel(bullet) == 1);
    pools->StoreObject(copy);
    // The second store must not list the copy twice, or the last line of this case would get the
    // same copy while it is still out.
    pools->StoreObject(copy);
    game.Step();
    CHECK_FALSE(copy->IsActive());
    CHECK(pools->GetHotLevel(bullet) == 0);
    CHECK(pools->GetPoolObject(bullet, false) == copy);
    CHECK(copy->IsActive());
    CHECK(pools->GetHotLevel(bullet) == 1);
    CHECK(pools->GetPoolObject(bullet) != copy);
}

TEST_CASE_FIXTURE(PoolFixture, "a copy that stores itself while it is being stored is pooled once") {
    const Handle<Node> effect = Prefab("Effect", "<SelfStoring/>");
    const Handle<Node> copy = pools->GetPoolObject(effect);
    pools->StoreObject(copy);
    // The nested store must leave one entry: the first request gets the copy back, the second a
    // different one.
    CHECK(pools->GetPoolObject(effect) == copy);
    CHECK(pools->GetPoolObject(effect) != copy);
}

TEST_CASE_FIXTURE(PoolFixture, "destroyed copies are forgotten, and a stranger is destroyed only on request") {
    const Handle<Node> idle = pools->GetPoolObject(bullet);
    const Handle<Node> out = pools->GetPoolObject(bullet);
    pools->StoreObject(idle);
    // One copy is destroyed while idle and one while handed out. The pool must neither count the
    // second as out nor offer the first again.
    idle->DestroyNow();
    out->DestroyNow();
    CHECK(pools->GetHotLevel(bullet) == 0);

    const Handle<Node> kept = Node::Create();
    const Handle<Node> dropped = Node::Create();
    // Neither node was made by a pool. The flag decides: false leaves the stranger active, true
    // destroys it.
    pools->StoreObject(kept, false);
    pools->StoreObject(dropped, true);
    game.Step();
    CHECK(kept->IsActive());
    CHECK_FALSE(dropped);
    CHECK(pools->GetPoolObject(bullet));
}

TEST_CASE_FIXTURE(PoolFixture, "a pool keeps count of its copies however many are destroyed among them") {
    std::vector<Handle<Node>> out;
    for (int i = 0; i < 6; ++i) out.push_back(pools->GetPoolObject(bullet));
    // Components that come after the copy is made do not hide it from its pool.
    out[1]->AddComponent<Counted>();
    pools->StoreObject(out[1]);
    // The first and then the one that took its place.
    out[0]->DestroyNow();
    out[5]->DestroyNow();
    pools->StoreObject(out[4]);
    // Of six copies, 0 and 5 are destroyed and 1 and 4 are stored, which leaves 2 and 3 handed
    // out.
    CHECK(pools->GetHotLevel(bullet) == 2);
    // The copy stored last comes out first.
    CHECK(pools->GetPoolObject(bullet) == out[4]);
    CHECK(pools->GetPoolObject(bullet) == out[1]);
    CHECK(pools->GetHotLevel(bullet) == 4);
    pools->ClearAll();
    game.Step();
    for (const Handle<Node>& copy : out) CHECK_FALSE(copy);
}

TEST_CASE_FIXTURE(PoolFixture, "a copy of a handed-out copy is a stranger, and a template of its own") {
    const Handle<Node> copy = pools->GetPoolObject(bullet);
    // The clone has the copy's content but not its tie to the pool, so neither storing nor
    // destroying it may change Bullet's count of one.
    const Handle<Node> stranger = Instantiate(*copy);
    pools->StoreObject(stranger, false);
    CHECK(stranger->IsActive());
    CHECK(pools->GetHotLevel(bullet) == 1);
    stranger->DestroyNow();
    CHECK(pools->GetHotLevel(bullet) == 1);

    // Here the handed-out copy is itself the template. Its pool is separate from Bullet's, and
    // each keeps its own count.
    const Handle<Node> second = pools->GetPoolObject(copy);
    CHECK(pools->GetHotLevel(copy) == 1);
    pools->StoreObject(second);
    CHECK(pools->GetHotLevel(copy) == 0);
    CHECK(pools->GetHotLevel(bullet) == 1);
    CHECK(pools->GetPoolObject(copy) == second);
}

TEST_CASE_FIXTURE(PoolFixture, "clearing the unused spares what is handed out, and clearing all does not") {
    const Handle<Node> out = pools->GetPoolObject(bullet);
    // The second round shows that a pool still takes in, and clears, new copies after it has been
    // emptied once.
    for (int round = 0; round < 2; ++round) {
        const Handle<Node> idle = pools->GetPoolObject(bullet);
        pools->StoreObject(idle);
        pools->StartRoutine(pools->ClearUnusedDuringTime(1, 1.f, true, true));
        game.Step(3);
        CHECK_FALSE(idle);
    }
    CHECK(pools->GetHotLevel(bullet) == 1);
    pools->ClearAll();
    game.Step();
    CHECK_FALSE(out);
    // Clearing all leaves no idle copy either, and false forbids making one.
    CHECK_FALSE(pools->GetPoolObject(bullet, false));
}

TEST_CASE_FIXTURE(PoolFixture,
                  "a clear takes the unused spares out of their pools at once, and destroys them a few a frame") {
    std::vector<Handle<Node>> idle;
    for (int i = 0; i < 8; ++i) idle.push_back(pools->GetPoolObject(bullet));
    for (const Handle<Node>& copy : idle) pools->StoreObject(copy);
    pools->StartRoutine(pools->ClearUnused());
    // No frame has passed since the routine was started, so the spares must have left the pool
    // within that call. A new copy is made here instead of handing out one that is about to be
    // destroyed.
    CHECK(std::ranges::find(idle, pools->GetPoolObject(bullet)) == idle.end());
    const auto left = [&] { return std::ranges::count_if(idle, [](const Handle<Node>& copy) { return bool(copy); }); };
    // A handle turns false once its node is destroyed, so this counts the spares not yet
    // destroyed.
    game.Step();
    CHECK(left() > 0);
    CHECK(left() < 8);
    game.Step(8);
    CHECK(left() == 0);
}

TEST_CASE_FIXTURE(PoolFixture, "a copy that cannot be made reports the busy pools") {
    const Handle<Node> spark = Prefab("Spark");
    for (int i = 0; i < 3; ++i) pools->GetPoolObject(spark);
    // Three copies out are not yet a busy pool, while five are; that is why the report names
    // Bullet and leaves out Spark.
    CHECK_FALSE(pools->NeedShowPoolUsageInfo());
    for (int i = 0; i < 5; ++i) pools->GetPoolObject(bullet);
    std::string report;
    pools->ExceptionUploadCallBack = [&](const std::string& text) { report = text; };
    // The copy destroys itself while it is made. The request then returns an empty handle and
    // sends the report through the callback.
    CHECK_FALSE(pools->GetPoolObject(Prefab("Dud", "<Dud/>")));
    CHECK(report == "PoolUsage =[PN:Bullet RC:5] ");
}

TEST_CASE_FIXTURE(PoolFixture,
                  "copies kept ahead are made switched off, outlast a clear, and are made up a few a frame") {
    const Handle<Node> spark = Prefab("Spark", "<Counted/>");
    Counted::made = Counted::switchedOn = 0;
    // Unlike KeepAheadSoon, this makes all three within the call, and none is switched on until it
    // is handed out.
    pools->KeepAhead(spark, 3);
    CHECK(Counted::made == 3);
    CHECK(Counted::switchedOn == 0);

    std::vector<Handle<Node>> out;
    for (int i = 0; i < 3; ++i) out.push_back(pools->GetPoolObject(spark));
    CHECK(Counted::made == 3);
    CHECK(Counted::switchedOn == 3);
    CHECK(pools->GetHotLevel(spark) == 3);
    for (const Handle<Node>& copy : out) CHECK(copy->IsActive());

    // One a frame, with all three out.
    game.Step();
    CHECK(Counted::made == 4);
    game.Step(5);
    // Three out and three idle make six: replacements stop when the idle copies are back at the
    // number kept.
    CHECK(Counted::made == 6);
    CHECK(Counted::switchedOn == 3);

    // Six idle: the clear spares the three kept.
    for (const Handle<Node>& copy : out) pools->StoreObject(copy);
    pools->StartRoutine(pools->ClearUnused());
    game.Step(3);
    CHECK(Counted::made == 6);
    for (int i = 0; i < 3; ++i) CHECK(pools->GetPoolObject(spark));
    CHECK(Counted::made == 6);
    // The three kept copies are used up, so the fourth request has to build one.
    CHECK(pools->GetPoolObject(spark));
    CHECK(Counted::made == 7);

    // Clearing all also ends the wish to keep copies ahead; otherwise the three frames that follow
    // would make new ones.
    pools->ClearAll();
    game.Step(3);
    CHECK(Counted::made == 7);
    CHECK_FALSE(pools->GetPoolObject(spark, false));
}

TEST_CASE_FIXTURE(PoolFixture, "copies kept ahead as a fight goes are made over the next frames, not at once") {
    const Handle<Node> flash = Prefab("Flash", "<Counted/>");
    Counted::made = Counted::switchedOn = 0;
    pools->KeepAheadSoon(flash, 2);
    // A smaller request neither lowers the earlier number nor adds to it: two copies are made in
    // the end, not one or three.
    pools->KeepAheadSoon(flash, 1);
    CHECK(Counted::made == 0);
    game.Step();
    CHECK(Counted::made == 1);
    game.Step(3);
    CHECK(Counted::made == 2);
    CHECK(Counted::switchedOn == 0);
    CHECK(pools->GetPoolObject(flash));
    CHECK(Counted::made == 2);
    // The copy handed out above leaves one idle, so a single replacement follows.
    game.Step(3);
    CHECK(Counted::made == 3);
}

TEST_CASE_FIXTURE(PoolFixture,
                  "a frame that builds, removes or hands out several copies makes no copy ahead, nor the next, the "
                  "quiet one after does") {
    const Handle<Node> flash = Prefab("Flash", "<Counted/>");
    Node::Create("Worker")->GetOrAddComponent<Busy>();
    const Handle<Node> doomed = Instantiate(*bullet);
    const Handle<Node> later = Instantiate(*bullet);
    // Gives the third subcase idle bullets to hand out. Without them it would build copies, and
    // the handing out would not be tested by itself.
    Spare(*pools, bullet, 3);
    game.Step();
    // Set after a frame has passed, so that the copies built during the setup are not counted. The
    // case runs from the top once for each subcase, each with its own job.
    Counted::made = 0;
    pools->KeepAheadSoon(flash, 2);
    SUBCASE("built") {
        Busy::work = [&] { Instantiate(*bullet); };
    }
    SUBCASE("removed") {
        Busy::work = [&] { doomed->Destroy(); };
    }
    SUBCASE("handed out, as gems taken together are") {
        Busy::work = [&] {
            for (int i = 0; i < 3; ++i) CHECK(pools->GetPoolObject(bullet));
        };
    }
    // The job runs in this frame, which makes it busy; the next is held back as well, and the one
    // after makes the first copy.
    game.Step();
    CHECK(Counted::made == 0);
    game.Step();
    CHECK(Counted::made == 0);
    game.Step();
    CHECK(Counted::made == 1);
    // A removal put off to a later frame is none of this one's work.
    Busy::work = [&] { later->Destroy(1.f); };
    game.Step();
    CHECK(Counted::made == 2);
}

TEST_CASE_FIXTURE(PoolFixture,
                  "a copy kept ahead that is handed out in a busy frame is made up in the first quiet one, and a "
                  "template with copies to spare is left as it is") {
    const Handle<Node> flash = Prefab("Flash", "<Counted/>");
    const Handle<Node> spark = Prefab("Spark", "<Counted/>");
    Node::Create("Worker")->GetOrAddComponent<Busy>();
    Spare(*pools, bullet, 3);
    pools->KeepAhead(flash, 1);
    pools->KeepAhead(spark, 1);
    // Taking two builds a second copy beside the one kept, so two are idle where one is wanted.
    Spare(*pools, spark, 2);
    game.Step();
    Counted::made = 0;

    SUBCASE("short") {
        Busy::work = [&] {
            for (int i = 0; i < 3; ++i) CHECK(pools->GetPoolObject(bullet));
            CHECK(pools->GetPoolObject(flash));
        };
        // The busy frame and the one after it make nothing, although Flash has run out.
        game.Step(2);
        CHECK(Counted::made == 0);
        game.Step();
        CHECK(Counted::made == 1);
        game.Step(3);
        CHECK(Counted::made == 1);
    }
    SUBCASE("to spare") {
        // One idle Spark remains, which is still the number kept, so nothing has to be made.
        Busy::work = [&] { CHECK(pools->GetPoolObject(spark)); };
        game.Step(4);
        CHECK(Counted::made == 0);
    }
}

TEST_CASE_FIXTURE(PoolFixture, "a frame that hands out a copy or two, as a volley does, still makes a copy ahead") {
    const Handle<Node> flash = Prefab("Flash", "<Counted/>");
    Node::Create("Worker")->GetOrAddComponent<Busy>();
    // Two idle copies let the volley go out without building, which would itself hold back the
    // copy ahead. Two handed out are allowed, where the case with three is not.
    Spare(*pools, bullet, 2);
    game.Step();
    Counted::made = 0;
    pools->KeepAheadSoon(flash, 1);
    Busy::work = [&] {
        for (int i = 0; i < 2; ++i) CHECK(pools->GetPoolObject(bullet));
    };
    game.Step();
    CHECK(Counted::made == 1);
}

TEST_CASE_FIXTURE(PoolFixture, "a copy kept ahead comes with its pictures' meshes built, and its texts' left to it") {
    const Handle<Node> mark = Prefab("Mark", R"(<Image/><MeshBuilds/>
        <Node name="Label" anchor="stretch"><Text text="7"/><MeshBuilds/></Node>)");
    // Done before there is a canvas, so the picture's mesh is built without being shown.
    pools->KeepAhead(mark, 1);
    const Handle<Node> canvas = game.Spawn("<Node><Canvas/></Node>");
    const Handle<Node> copy = pools->GetPoolObject(mark);
    const Handle<MeshBuilds> picture = copy->GetComponent<MeshBuilds>();
    const Handle<MeshBuilds> label = copy->Find("Label")->GetComponent<MeshBuilds>();
    CHECK(picture->builds == 1);
    // The text's mesh waits until the copy is on a canvas and a frame has run, while the picture's
    // is not built a second time then.
    CHECK(label->builds == 0);
    copy->SetParent(canvas);
    game.Step();
    CHECK(picture->builds == 1);
    CHECK(label->builds == 1);

    // What shapes the picture changed while it was in the pool: it is built again when it is next shown.
    pools->StoreObject(copy);
    copy->GetComponent<Image>()->SetColor(Color(1.f, 0.f, 0.f, 1.f));
    const Handle<Node> again = pools->GetPoolObject(mark);
    // The counters read below belong to this very copy, so the case cannot go on with another.
    REQUIRE(again == copy);
    again->SetParent(canvas);
    game.Step();
    CHECK(picture->builds == 2);
}

TEST_CASE_FIXTURE(PoolFixture, "a container's copy recycles itself after its time") {
    Prefab("Puff", R"(<RecycleAfterTime timeout="0.5"/>)");
    const auto container = PoolContainer::CreatePool("Puff");
    bool isNew = false;
    const auto puff = container->Get(isNew);
    CHECK(isNew);
    // The container hands the copy out switched off; the caller sets it up and then switches it
    // on.
    CHECK_FALSE(puff->GetNode().IsActive());
    puff->GetNode().SetActive(true);
    game.RunSeconds(0.4);
    CHECK(puff->GetNode().IsActive());
    // 0.4 + 0.2 seconds pass the timeout of 0.5, so the copy has gone back by itself before the
    // call below. That second recycling must not list it twice, or both later requests would get
    // the same copy.
    game.RunSeconds(0.2);
    puff->PoolRecycle();
    CHECK(container->Get(isNew) == puff);
    CHECK_FALSE(isNew);
    CHECK(container->Get() != puff);
}

TEST_CASE_FIXTURE(PoolFixture, "a container refuses a wrong type and a missing prefab") {
    Prefab("Own", "<PoolObject/>");
    // An unsuitable type can be refused at two points: for Dud no container is made, while for
    // IPoolObject there is one, but it hands out nothing.
    CHECK_FALSE(PoolContainer::CreatePool<Dud>("Own"));
    CHECK_FALSE(PoolContainer::CreatePool<IPoolObject>("Own")->Get());
    CHECK(PoolContainer::CreatePool<PoolObject>("Own")->Get());
    const LogWatch warning("Cant load asset Missing");
    CHECK_FALSE(PoolContainer::CreatePool("Missing")->Get());
    CHECK(warning.Count() == 1);
}
