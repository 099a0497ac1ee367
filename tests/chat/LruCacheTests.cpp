/*
 * Pins down which entry LruCache gives up and how OrderedDictionary orders its chain. The order is
 * seen from outside: by the key that is gone after a write to a full cache, or by walking the
 * enumerator from the eldest entry to the youngest. Get on the cache is itself a use and changes
 * the counts, so the order of the checks is part of each test.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "chat/LruCache.h"

namespace {

// MoveNext comes before the first Current, as the enumerator starts ahead of the first entry. The
// walk does not count as a use, so it leaves the order as it was.
std::vector<std::string> Chain(const OrderedDictionary<std::string, int>& map) {
    std::vector<std::string> keys;
    for (auto walk = map.GetEnumerator(); walk.MoveNext();) keys.push_back(walk.Current().first);
    return keys;
}

/// Keys k0, k1... with their numbers, k0 the eldest.
struct Filled : LruCache<std::string, int> {
    // The capacity equals the number of entries, so the next new key must push one out.
    explicit Filled(int count) : LruCache(count) {
        for (int i = 0; i < count; ++i) Put("k" + std::to_string(i), i);
    }
};

}  // namespace

TEST_CASE("a full cache drops the entry used least recently, and a read or a write counts as a use") {
    SUBCASE("the eldest goes") {
        Filled cache(1000);
        cache.Put("new", 1);
        CHECK_FALSE(cache.Get("k0"));
        CHECK(cache.Get("k1") == 1);
        CHECK(cache.EvictionCount == 1);
        CHECK(cache.Size == 1000);
    }
    SUBCASE("a read of the eldest spares it") {
        Filled cache(1000);
        // Get gives an optional: a held 0 equals 0, while a missing key gives an empty one.
        CHECK(cache.Get("k0") == 0);
        cache.Put("new", 1);
        CHECK(cache.Get("k0") == 0);
        CHECK_FALSE(cache.Get("k1"));
    }
    SUBCASE("a write of a key held gives the old value, keeps the size and makes it the youngest") {
        Filled cache(3);
        CHECK(cache.Put("k0", 7) == 0);
        CHECK(cache.Size == 3);
        // The write to k0 made it the youngest, which leaves k1 as the eldest to go.
        cache.Put("k3", 3);
        CHECK(cache.Get("k0") == 7);
        CHECK_FALSE(cache.Get("k1"));
    }
}

TEST_CASE("the cache's misses, removals and emptying keep its counts true") {
    Filled cache(4);
    CHECK_FALSE(cache.Get("absent"));
    CHECK(cache.MissCount == 1);
    CHECK(cache.Snapshot().size() == 4);
    CHECK(cache.Remove("k2") == 2);
    CHECK_FALSE(cache.Remove("k2"));
    CHECK(cache.Size == 3);
    cache.Get("k0");
    cache.Get("k1");
    cache.Get("k3");
    // Three hits and one miss make 3 * 100 / 4 = 75. The second Remove of k2 found nothing either
    // but is not counted as a miss.
    CHECK(cache.ToString() == "LruCache[maxSize=4,hits=3,misses=1,hitRate=75]");
    cache.EvictAll();
    CHECK(cache.Size == 0);
    // EvictAll counts the three entries it drops, while the entry taken out by Remove is not an
    // eviction.
    CHECK(cache.EvictionCount == 3);
    CHECK(cache.Snapshot().empty());
    CHECK_THROWS_AS(cache["k0"], std::out_of_range);
    // With no reads yet the rate is 0, so the division by hits plus misses must be guarded.
    CHECK(LruCache<std::string, int>(1000).ToString() == "LruCache[maxSize=1000,hits=0,misses=0,hitRate=0]");
}

TEST_CASE("the ordered dictionary keeps its chain in order of insertion or of use") {
    OrderedDictionary<std::string, int> inserted(false);
    OrderedDictionary<std::string, int> used(true);
    for (auto* map : {&inserted, &used}) {
        for (const char* key : {"a", "b", "c"}) map->Add(key, 1);
        int value = 0;
        // Both start as a, b, c. This read moves a to the end in the use-ordered map alone, giving
        // b, c, a; the Set below then moves b to the end in both, even though the key is already
        // there.
        map->TryGetValue("a", value);
        map->Set("b", 2);
    }
    CHECK(Chain(inserted) == std::vector<std::string>{"a", "c", "b"});
    CHECK(Chain(used) == std::vector<std::string>{"c", "a", "b"});
    CHECK(used.Eldest().first == "c");

    // Setting an empty optional removes the key.
    used.Set("a", std::nullopt);
    CHECK_FALSE(used.ContainsKey("a"));
    CHECK_THROWS_AS(used.Get("a"), std::out_of_range);
    // Starts at 5 to show that a failed TryGetValue resets the output to 0.
    int value = 5;
    CHECK_FALSE(used.TryGetValue("a", value));
    CHECK(value == 0);
    used.Clear();
    CHECK(used.Count() == 0);
    CHECK(Chain(used).empty());
}

TEST_CASE("an enumerator goes on past the entry that it stands on when that is removed, and starts again on reset") {
    OrderedDictionary<std::string, int> map(true);
    for (const char* key : {"a", "b", "c"}) map.Add(key, 1);
    auto walk = map.GetEnumerator();
    REQUIRE(walk.MoveNext());
    REQUIRE(walk.MoveNext());
    CHECK(walk.Current().first == "b");
    // Removes the very entry the enumerator stands on; the next step must still find c.
    map.Remove("b");
    REQUIRE(walk.MoveNext());
    CHECK(walk.Current().first == "c");
    CHECK_FALSE(walk.MoveNext());
    walk.Reset();
    REQUIRE(walk.MoveNext());
    CHECK(walk.Current().first == "a");
    CHECK(Chain(map) == std::vector<std::string>{"a", "c"});
}
