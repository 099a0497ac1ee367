#pragma once

#include <span>
#include <string>
#include <vector>

/// Draws by weight, and draws without repeats.
class WeightRandom {
public:
    struct WeightItem {
        std::string ToString() const;
        bool operator==(const WeightItem&) const = default;

        int Id = 0;
        int WeightValue = 0;
    };

    /// The first item when all weights are 0. Throws std::invalid_argument when there is none.
    static WeightItem Random(std::span<const WeightItem> items);
    /// Takes each one that is drawn out of the list.
    static std::vector<WeightItem> Random(std::vector<WeightItem>& items, int count);
    /// Different numbers from 0 to below `max`: `count` of them, or all that there are.
    static std::vector<int> Random(int max, int count);
};
