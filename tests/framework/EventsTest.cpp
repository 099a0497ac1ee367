/*
 * Checks who hears an event, in what order, and what happens when a listener throws, ends with its
 * owner or changes the registrations in the middle of a round. The cases cover window refreshes by
 * group, network events by type and watchers of game variables. Most handlers append a mark to a
 * text or list, so one comparison proves both the calls and their order.
 */
#include <doctest/doctest.h>

#include "framework/events/EventMgr.h"
#include "framework/variables/GameVariablesManager.h"
#include "framework/windows/UI_Manager.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

struct RefreshFixture {
    RefreshListener Note(std::string mark) {
        return [this, mark](const std::string& parameter) { heard += mark + parameter; };
    }
    std::string Fire(std::string_view group = "Gold") {
        heard.clear();
        UI_Manager::Refresh(group);
        return heard;
    }

    // Declared before the engine and the nodes, and so destroyed after them: the listeners write
    // to it through the fixture's pointer.
    std::string heard;
    TestEngine game;
    Handle<UI_Manager> bus = UI_Manager::GetInstance();
    Handle<Node> first = Node::Create();
    Handle<Node> second = Node::Create();
};

}  // namespace

TEST_CASE_FIXTURE(RefreshFixture, "refresh listeners run owner by owner, and end with their owner") {
    bus->RegisterRefreshEvent(first, Note("a"), "Gold");
    bus->RegisterRefreshEvent(second, Note("b"), "Gold");
    bus->RegisterRefreshEvent(first, Note("a"), "Gold");
    bus->RegisterRefreshEvent(second, Note("c"), "Gems");
    // The owners take turns in the order they first registered, so the second "a" comes before
    // "b". The same listener registered twice is called twice.
    bus->InvokeRefreshEvent("1", "Gold");
    CHECK(heard == "a1a1b1");

    first->DestroyNow();
    CHECK(Fire() == "b");
    bus->UnRegisterRefreshEvent("Gold");
    CHECK(Fire().empty());
    CHECK(Fire("Gems") == "c");
}

TEST_CASE_FIXTURE(RefreshFixture, "a throwing refresh listener skips only its owner's other listeners") {
    bus->RegisterRefreshEvent(first, [] { throw std::runtime_error("broken"); }, "Gold");
    bus->RegisterRefreshEvent(first, Note("a"), "Gold");
    bus->RegisterRefreshEvent(second, Note("b"), "Gold");
    const LogWatch warning("jx***** UI_Manager InvokeRefreshEvent error broken");
    CHECK(Fire() == "b");
    CHECK(warning.Count() == 1);
}

TEST_CASE_FIXTURE(RefreshFixture, "a refresh listener may rebuild its group and fire it again") {
    // The listener removes its own registration while it runs, then fires the group from within.
    // The inner round gives "new"; the outer one must neither go on to "old", which is gone, nor
    // call "new" a second time.
    const auto rebuild = [this] {
        bus->UnRegisterRefreshEvent("Gold");
        bus->RegisterRefreshEvent(first, Note("new"), "Gold");
        UI_Manager::Refresh("Gold");
    };
    bus->RegisterRefreshEvent(first, rebuild, "Gold");
    SUBCASE("with another owner") {
        bus->RegisterRefreshEvent(second, Note("old"), "Gold");
    }
    SUBCASE("as its only owner") {
        bus->RegisterRefreshEvent(first, Note("old"), "Gold");
    }
    CHECK(Fire() == "new");
}

TEST_CASE("of an owner's network handlers only the latest is called") {
    TestEngine game;
    EventMgr& bus = EventMgr::I();
    constexpr EventType kType = EventType::NetApiRequestTimeOut;
    std::string heard;
    const auto handler = [&](std::string mark) {
        return
            [&heard, mark](const EventMgr::Arguments& data) { heard += mark + ToText(std::any_cast<int>(data.at(0))); };
    };
    bus.RegisterEvent(kType, handler("early"), &heard);
    const ListenerId late = bus.RegisterEvent(kType, handler("late"), &heard);
    bus.RegisterEvent(kType, [&](const std::any&) { heard += ">"; });
    // The handler without an owner runs first although it registered last, and "early" stays
    // silent behind "late". Once "late" is removed, "early" is heard again, and the bare 2 reaches
    // it as the first argument.
    bus.SendEvent(kType, EventMgr::Arguments{1});
    bus.UnRegisterEvent(kType, late, &heard);
    bus.SendEvent(kType, 2);
    CHECK(heard == ">late1>early2");
    // Without data the handler's own at(0) throws, and the exception reaches the sender.
    CHECK_THROWS_AS(bus.SendEvent(kType), std::out_of_range);
}

TEST_CASE("a network handler may reset the bus") {
    TestEngine game;
    int calls[2] = {};
    for (int& count : calls) {
        const auto handler = [&count](const EventMgr::Arguments&) {
            // The reset drops both handlers while the first still runs. It must live on to count
            // its call, and the second must not be called in the same round.
            EventMgr::I().Reset();
            ++count;
        };
        EventMgr::I().RegisterEvent(EventType::NetDisconnected, handler, &count);
    }
    EventMgr::I().SendEvent(EventType::NetDisconnected);
    CHECK(calls[0] == 1);
    CHECK(calls[1] == 0);
}

TEST_CASE("a game variable tells its watchers of every set, but not of a reset") {
    TestEngine game;
    game.Start();
    const auto variables = GameVariablesManager::GetInstance();
    std::vector<int> heard;
    const auto note = [&](const std::string&, int value) { heard.push_back(value); };
    const Handle<Node> owner = Node::Create();
    variables->RegisterVariableChangedCallback("TuitionBoss", note, owner.Get());
    const ListenerId id = variables->RegisterVariableChangedCallback("TuitionBoss", note);

    CHECK(variables->ChangeVariableValue("TuitionBoss", -1));
    variables->UnRegisterVariableChangedCallback("TuitionBoss", id);
    // Setting the same value again still counts as a set. The owned watcher gives the third -1,
    // while the first change gave two, one from each watcher.
    variables->SetVariableValue("TuitionBoss", -1);
    variables->Reset();
    CHECK(variables->GetVariableValue("TuitionBoss") == 0);
    owner->DestroyNow();
    variables->SetVariableValue("TuitionBoss", 5);
    CHECK(heard == std::vector{-1, -1, -1});
    CHECK_FALSE(variables->ChangeVariableValue("Unknown", 1));
}
