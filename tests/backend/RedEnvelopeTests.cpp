#include <doctest/doctest.h>

#include <numeric>

#include "backend/world/RedEnvelopes.h"

TEST_CASE("an envelope's gems are split into shares of at least one that add up to its total, the same for its id") {
    for (const auto& [total, length] : {std::pair{100, 10}, std::pair{10, 10}, std::pair{37, 5}}) {
        CAPTURE(total);
        const std::vector<int> shares = backend::RedEnvelopes::Split(total, length, 42);
        CHECK(static_cast<int>(shares.size()) == length);
        CHECK(std::accumulate(shares.begin(), shares.end(), 0) == total);
        CHECK(*std::ranges::min_element(shares) >= 1);
        CHECK(backend::RedEnvelopes::Split(total, length, 42) == shares);
    }
}
