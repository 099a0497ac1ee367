/*
 * Checks how the containers grow, order, evict and expire their elements, and what they do with a
 * bad index. Each case fills its own container through public calls. Whether a cache still has a
 * key is asked by a real lookup, which in a refreshing cache also moves the entry, so the order of
 * such checks matters. Expiry runs on a virtual clock, so no case waits for it.
 */
#include <doctest/doctest.h>

#include <future>

#include "framework/collections/FastList.h"
#include "framework/collections/FastStack.h"
#include "framework/collections/StringCache.h"
#include "framework/collections/TTLRUCache.h"

using namespace std::chrono_literals;

namespace {

bool Holds(LRUCache<char, int>& cache, char key) {
    int value = 0;
    return cache.TryGetValue(key, value);
}

}  // namespace

TEST_CASE("a fast list starts with room for eight and doubles") {
    FastList<int> list(3);
    for (int i = 0; i < 8; ++i) list.Add(i);
    CHECK(list.Capacity() == 8);
    // The value comes from the list itself while the add has to grow the full storage, so it must
    // survive the move.
    list.Add(list.Item(7));
    CHECK(list.Capacity() == 16);
    CHECK(list.Item(8) == 7);

    list.Reserve(20);
    CHECK(list.Capacity() == 32);
    CHECK(list.Count() == 9);

    list.AssignData({}, -1);
    list.Add(1);
    CHECK(list.Capacity() == 8);
}

TEST_CASE("a fast list edits in place, and only removal forgives a bad index") {
    FastList<int> list;
    list.AddRange(std::vector{1, 2, 4});
    list.Insert(2, 3);
    // An index equal to the count appends: with four elements 4 is allowed here, and below 5
    // throws.
    list.Insert(4, 5);
    list.RemoveAt(-1);
    list.RemoveAt(5);
    CHECK(list.Remove(1));
    CHECK_FALSE(list.Remove(9));
    list.Reverse();
    CHECK(list.ToArray() == std::vector{5, 4, 3, 2});
    CHECK_THROWS_AS(list.Item(4), std::out_of_range);
    CHECK_THROWS_AS(list.Insert(5, 0), std::out_of_range);

    list.FillWithEmpty(2, true, false);
    list.FillWithEmpty(1, false, true);
    CHECK(list.ToArray() == std::vector{5, 4, 0});
}

TEST_CASE("a fast list finds the first duplicate without a comparer and the last with one") {
    FastList<int> plain;
    FastList<int> compared(std::equal_to<int>{});
    for (FastList<int>* list : {&plain, &compared}) list->AddRange(std::vector{0, 7, 2, 3, 7});
    CHECK(plain.IndexOf(7) == 1);
    CHECK(compared.IndexOf(7) == 4);
}

TEST_CASE("a fast stack gives the last element first and keeps nothing alive") {
    FastStack<std::shared_ptr<int>> stack;
    const auto bottom = std::make_shared<int>(1);
    const auto top = std::make_shared<int>(2);
    stack.Push(bottom);
    stack.Push(top);
    CHECK(stack.ToArray().front() == bottom);
    CHECK(stack.Pop() == top);
    stack.Clear();
    // One count for each of the two locals: neither the popped slot nor the cleared stack still
    // holds a pointer.
    CHECK(top.use_count() + bottom.use_count() == 2);
    CHECK_THROWS_AS(stack.Pop(), std::out_of_range);
    CHECK_THROWS_AS(stack.Peek(), std::out_of_range);
}

TEST_CASE("a lookup saves an entry from eviction only if the cache refreshes") {
    for (const bool refresh : {true, false}) {
        LRUCache<char, int> cache(2, refresh);
        cache.Add('A', 1);
        cache.Add('B', 2);
        CHECK(Holds(cache, 'A'));
        // The cache is full at two, so C pushes out B if the lookup renewed A, and otherwise A,
        // the older entry.
        cache.Add('C', 3);
        CHECK(Holds(cache, 'A') == refresh);
        CHECK(Holds(cache, 'B') != refresh);
    }
}

TEST_CASE("entries leave in the order of their last use, wherever in the order the use found them") {
    LRUCache<char, int> cache(4);
    for (const char key : {'A', 'B', 'C', 'D'}) cache.Add(key, key);
    int value = 0;
    // From the most recent use to the least: D C B A, then B D C A, D B C A (the newest again) and A D B C.
    for (const char key : {'B', 'D', 'A'}) CHECK(cache.TryGetValue(key, value));
    // From A D B C, the three adds push out C, B and D in turn.
    for (const char key : {'E', 'F', 'G'}) cache.Add(key, key);
    CHECK(cache.Count() == 4);
    for (const char key : {'A', 'E', 'F', 'G'}) CHECK(Holds(cache, key));
    for (const char key : {'B', 'C', 'D'}) CHECK_FALSE(Holds(cache, key));

    cache.Clear();
    cache.Add('X', 1);
    cache.Add('Y', 2);
    CHECK(cache.Count() == 2);
    CHECK(Holds(cache, 'X'));
}

TEST_CASE("updating a cached key replaces its value and counts as a use") {
    LRUCache<char, int> cache(2, false);
    // The second add of A makes it newer than B, so C pushes out B although lookups do not refresh
    // here.
    for (const auto& [key, value] : {std::pair{'A', 1}, {'B', 2}, {'A', 3}, {'C', 4}}) cache.Add(key, value);
    int value = 0;
    CHECK(cache.TryGetValue('A', value));
    CHECK(value == 3);
    CHECK(cache.IsFull());
}

TEST_CASE("a purge goes by when a key was added, and stops at the first fresh entry") {
    const auto clock = std::make_shared<engine::VirtualClock>(0);
    TTLRUCache<char, int> cache(4, 1, 0, 0, true, clock);
    cache.Add('A', 1);
    clock->Advance(40min);
    cache.Add('B', 2);
    CHECK(Holds(cache, 'A'));
    clock->Advance(40min);
    // A is 80 minutes old and expired, but its lookup left B as the least recently used. The purge
    // starts there, finds B fresh at 40 minutes and stops before it reaches A.
    cache.Purge();
    CHECK(cache.Count() == 2);

    // This lookup leaves A last in line, so the next purge meets it first. Its own lookup had not
    // renewed its age.
    CHECK(Holds(cache, 'B'));
    cache.Purge();
    CHECK_FALSE(Holds(cache, 'A'));
    CHECK(Holds(cache, 'B'));
}

TEST_CASE("a repeating timer calls back again and again") {
    std::promise<void> third;
    int calls = 0;
    // Only the third call sets the promise, since setting it twice throws. The timer is declared
    // last, so it is destroyed before the locals that its callback uses.
    const RepeatingTimer timer(0ms, 1ms, [&] {
        if (++calls == 3) third.set_value();
    });
    CHECK(third.get_future().wait_for(30s) == std::future_status::ready);
}

TEST_CASE("a string cache formats a key once") {
    StringCache<float> cache;
    CHECK(cache.Get(1.5f) == "1.5");
    CHECK(&cache.Get(1.5f) == &cache.Get(1.5f));
    CHECK(StringCache<int>("x{0:00}").Get(7) == "x07");
}
