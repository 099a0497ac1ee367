/*
 * Draws items in proportion to their weights, or distinct plain numbers, from the game's random
 * stream. The list version repeats the single draw and shrinks the list each time, so later draws
 * see only the remaining weights.
 */
#include "framework/math/WeightRandom.h"

#include <algorithm>

#include "framework/Prelude.h"

std::string WeightRandom::WeightItem::ToString() const {
    return fmt::format("ID:{}_Weight:{}", Id, WeightValue);
}

WeightRandom::WeightItem WeightRandom::Random(std::span<const WeightItem> items) {
    if (items.empty()) throw std::invalid_argument("there is nothing to draw");
    int total = 0;
    for (const WeightItem& item : items) total += item.WeightValue;
    int draw = engine::Random::Range(0, total);
    for (const WeightItem& item : items) {
        draw -= item.WeightValue;
        // With weights 2, 3 and 5, a draw of 4 falls to 2 and then to -1, which picks the second
        // item.
        if (draw < 0) return item;
    }
    return items.front();
}

std::vector<WeightRandom::WeightItem> WeightRandom::Random(std::vector<WeightItem>& items, int count) {
    std::vector<WeightItem> drawn;
    while (std::ssize(drawn) < count) {
        drawn.push_back(Random(items));
        items.erase(std::ranges::find(items, drawn.back()));
    }
    return drawn;
}

std::vector<int> WeightRandom::Random(int max, int count) {
    std::vector<int> drawn;
    // The cap at `max` lets the loop end, since only `max` different values exist.
    while (std::ssize(drawn) < std::min(max, count)) {
        const int value = engine::Random::Range(0, max);
        if (std::ranges::find(drawn, value) == drawn.end()) drawn.push_back(value);
    }
    return drawn;
}
