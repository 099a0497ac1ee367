/*
 * Checks how single instances are found, made and given up: singleton components, service slots
 * and the named answerer. Small local types stand in for real users, and a TestEngine supplies the
 * nodes, assets and restarts they need. The first access usually makes the instance, so the order
 * of the calls matters: an early GetInstance() or Get() decides what later calls find. The last
 * test needs no engine, because it rests on objects with static lifetime.
 */
#include <doctest/doctest.h>

#include "engine/core/data/Register.h"
#include "framework/singletons/NamedAnswers.h"
#include "framework/singletons/Service.h"
#include "framework/singletons/Singleton.h"
#include "framework/singletons/SingletonHideInHierarchy.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace singleton_test {

struct Manager final : Singleton<Manager> {
    // Records whether the lookup already answers while the component is still being created.
    void OnCreate() override { foundItself = GetInstance() == this; }

    bool foundItself = false;
};
struct Placed final : Singleton<Placed> {};
struct Plain final : SingletonHideInHierarchy<Plain> {
    int value = 0;
};
struct Counter {};
struct Radio final : SceneComponentService<Radio> {};
struct Palette final : Asset {};
struct Asked : NamedAnswers<Asked> {
    virtual int Answer() = 0;
};
struct Unasked : NamedAnswers<Unasked> {};
struct Answering final : Asked {
    int Answer() override { return 42; }
};

// Must stand before source, which is built from it: objects in one file are constructed from top
// to bottom and destroyed in reverse.
Answering answering;
const Asked::Source source(answering);

}  // namespace singleton_test

REGISTER_CLASS(singleton_test::Palette, Asset);

using namespace singleton_test;

TEST_CASE("a singleton is made once, and once destroyed comes back only when asked to") {
    TestEngine game;
    CHECK_FALSE(Manager::IsInstantiated());
    const Handle<Manager> first = Manager::GetInstance();
    CHECK(first->GetNode().Name() == "(singleton) singleton_test::Manager");
    CHECK(first->foundItself);
    game.Start();
    CHECK(Manager::GetInstance() == first);

    first->GetNode().DestroyNow();
    // After the destruction a plain lookup stays empty; only LoadNewInstance() makes another.
    CHECK_FALSE(Manager::GetInstance());
    CHECK(Manager::LoadNewInstance());
}

TEST_CASE("singletons start afresh with each run of the engine") {
    TestEngine game;
    for (int run = 0; run < 3; ++run) {
        CHECK(Manager::GetInstance());
        // An instance that survived Restart() would count on to 2 in the second run.
        CHECK(++Plain::GetInstance()->value == 1);
        game.Restart();
    }
}

TEST_CASE("of two singletons in a scene the first is used, with one error") {
    TestEngine game;
    const Handle<Placed> first = Node::Create()->AddComponent<Placed>();
    Node::Create()->AddComponent<Placed>();
    const ExpectedError error("more than 1 singleton");
    CHECK(Placed::GetInstance() == first);
    // The second lookup gives the same component without a second complaint, so the count stays 1.
    CHECK(Placed::GetInstance() == first);
    CHECK(error.Count() == 1);
}

TEST_CASE("a service slot holds one instance") {
    TestEngine game;
    CHECK_THROWS_WITH(Service<Counter>::Register(nullptr), "Cant register null instance as service");
    const auto other = std::make_shared<Counter>();
    // Get() fills the empty slot itself, which is why registering other is then refused.
    const auto held = Service<Counter>::Get();
    CHECK_THROWS_WITH(Service<Counter>::Register(other),
                      "Cant register \"Counter\" as service - type already registered");
    // Unregistering an instance that does not hold the slot changes nothing, unless the second
    // argument forces it.
    Service<Counter>::Unregister(other);
    CHECK(Service<Counter>::Get() == held);
    Service<Counter>::Unregister(other, true);
    CHECK_FALSE(Service<Counter>::IsRegistered());
}

TEST_CASE("a second service component destroys itself and leaves the slot alone") {
    TestEngine game;
    const Handle<Radio> first = Service<Radio>::Get();
    // The handle is already empty when AddComponent() returns, as the newcomer has destroyed
    // itself.
    CHECK_FALSE(Node::Create()->AddComponent<Radio>());
    CHECK(Service<Radio>::Get() == first);
    first->GetNode().DestroyNow();
    CHECK_FALSE(Service<Radio>::IsRegistered());
}

TEST_CASE("an asset serves only once it is loaded") {
    TestEngine game;
    game.AddFile("Palette.xml", "<Palette/>");
    CHECK_THROWS_WITH(Service<Palette>::Get(),
                      "Service<Palette>.Get() can be used only with exists / loaded asset of this type");
    const auto loaded = Assets::Load<Palette>("Palette");
    CHECK(Service<Palette>::Get() == loaded);
}

TEST_CASE("what a lower layer asks is answered by the one that named itself, and unanswered it throws") {
    CHECK(&Asked::Answers() == &answering);
    CHECK(Asked::Answers().Answer() == 42);
    CHECK_THROWS_AS(Unasked::Answers(), std::logic_error);
}
