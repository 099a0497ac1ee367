/*
 * Checks four helpers the net code builds on, none of which needs a server: the object pools, the
 * linked stack, the component singleton and the debugger's channels. The cases look at what can be
 * seen from outside, such as order, counts, identity and logged lines, and so leave the inner
 * structure free to change.
 */
#include <doctest/doctest.h>

#include "framework/singletons/CoreComponentSingleton.h"
#include "net/log/Debugger.h"
#include "net/pools/ObjectPool.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

TEST_CASE("a pool hands out what was released last, and takes an object back only once") {
    TestEngine game;
    int made = 0;
    int released = 0;
    QN::Core::ObjectPool<int> pool(2, {}, [&](int&) { ++released; }, [&] { return std::make_shared<int>(++made); });
    const std::array taken{pool.Get(), pool.Get(), pool.Get()};
    // The pool is filled with 1 and 2 beforehand, and the one put in last comes out first. The
    // third call finds it empty and makes 3.
    CHECK((*taken[0] == 2 && *taken[1] == 1 && *taken[2] == 3));
    pool.Release(taken[1]);
    pool.Release(taken[1]);
    // Filling the pool released two objects and the calls above one more; the repeated release is
    // ignored.
    CHECK((pool.Count() == 1 && released == 3));

    const auto list = QN::Core::ListPool<int>::Get();
    list->push_back(1);
    QN::Core::ListPool<int>::Release(list);
    // The very same list comes back, and its content is gone.
    CHECK((QN::Core::ListPool<int>::Get() == list && list->empty()));
}

TEST_CASE("a linked stack stays in order when an entry is taken from its middle") {
    QN::Core::LinkedStack<char> stack;
    for (const char* key : {"A", "B", "C"}) stack.Push(key, std::make_shared<char>(*key));
    CHECK(*stack.Remove("B") == 'B');
    // ToArray starts with the oldest entry, GetEnumerator with the newest. Pop stands last because
    // it changes the stack.
    CHECK((*stack.ToArray()[0] == 'A' && *stack.GetEnumerator()[0] == 'C' && *stack.Pop() == 'C'));
    const ExpectedError missing("does not contain key.");
    CHECK_FALSE(stack.Remove("B"));
}

TEST_CASE("a linked stack keeps its order whichever end or middle an entry leaves by") {
    const auto keys = [](const QN::Core::LinkedStack<char>& stack) {
        std::string oldestFirst, newestFirst;
        for (const auto& object : stack.ToArray()) oldestFirst += *object;
        for (const auto& object : stack.GetEnumerator()) newestFirst += *object;
        // The two walks must mirror each other, which fails if an entry is unlinked in one
        // direction only.
        CHECK(std::string(oldestFirst.rbegin(), oldestFirst.rend()) == newestFirst);
        return oldestFirst;
    };
    const std::pair<std::string, std::string> cases[] = {{"A", "BCD"}, {"B", "ACD"}, {"C", "ABD"}, {"D", "ABC"}};
    for (const auto& [taken, left] : cases) {
        CAPTURE(taken);
        QN::Core::LinkedStack<char> stack;
        for (const char key : std::string("ABCD")) stack.Push(std::string(1, key), std::make_shared<char>(key));
        // The key is taken already, so the stack must keep its first "A": no X turns up in any of
        // the cases.
        stack.Push("A", std::make_shared<char>('X'));
        CHECK(*stack.Remove(taken) == taken[0]);
        CHECK(keys(stack) == left);
        // Pushing after the removal tests the newest end. With D taken, E has to follow C, giving
        // "ABCE".
        stack.Push("E", std::make_shared<char>('E'));
        CHECK(keys(stack) == left + "E");
        CHECK(*stack.Peek() == 'E');
    }

    QN::Core::LinkedStack<char> stack;
    stack.Push("A", std::make_shared<char>('A'));
    CHECK(*stack.Pop() == 'A');
    CHECK((stack.Count() == 0 && !stack.Pop() && !stack.Peek() && keys(stack).empty()));
    stack.Push("B", std::make_shared<char>('B'));
    stack.Push("C", std::make_shared<char>('C'));
    stack.Clear();
    // A push after Clear must start afresh, without links to the entries that were there.
    stack.Push("D", std::make_shared<char>('D'));
    CHECK(keys(stack) == "D");
}

TEST_CASE("a component singleton is made once, on a holder that outlives the scene") {
    struct Manager final : QN::Core::ComponentSingleton<Manager> {
        void Init() override {}
    };
    TestEngine game;
    const Handle<Manager> first = Manager::I();
    game.Start();
    CHECK(first == &Manager::I());
    CHECK(first->GetNode().Name().ends_with("Manager_holder"));
}

TEST_CASE("the debugger's level sticks, and a channel that is off is not even formatted") {
    using enum Debugger::Type;
    TestEngine game;
    const LogWatch log("Velk.Debugger");
    Debugger::LogWithTypePrefix(eNet, "abc");
    Debugger::LogFormatWithTypePrefix(eNet, "{0}", Debugger::Prefix{"p"}, 1);
    Debugger::SetTypeShow(eNet, false);
    // The format string is malformed, so it would cause trouble if it were formatted before the
    // channel is checked.
    Debugger::logFormat(Debugger::Level::Error, eNet, "{broken");
    Debugger::Log(eNetCheck, 2, "p");
    Debugger::Log(Debugger::Level::Debug, eNetCheck, "unseen");
    // The complete list also proves that the switched-off channel and the Debug line left nothing.
    CHECK(log.Lines() == std::vector<std::string>{"Velk.Debugger: eNet *** abc", "Velk.Debugger: eNet *** p  1",
                                                  "NET ERROR ------ Velk.Debugger: p  2"});
}
