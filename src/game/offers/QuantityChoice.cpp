/*
 * Keeps a chosen quantity within its bounds as it is stepped or typed, and works out how many a
 * balance can buy.
 */
#include "game/offers/QuantityChoice.h"

#include <algorithm>
#include <charconv>
#include <limits>

int QuantityChoice::Affordable(int64_t held, int price) {
    if (price <= 0 || held <= 0) return 0;
    // Capped before narrowing, since a 64-bit balance at a low price can exceed int.
    return static_cast<int>(std::min<int64_t>(held / price, std::numeric_limits<int>::max()));
}

void QuantityChoice::Minus() {
    if (mCount_ > mLeast_) --mCount_;
}

void QuantityChoice::Plus() {
    if (mCount_ < mMost_) ++mCount_;
}

void QuantityChoice::Typed(std::string_view text) {
    int64_t typed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), typed);
    // Trailing characters and numbers too large for 64 bits count as bad text too.
    if (error != std::errc{} || end != text.data() + text.size()) {
        if (mBadText_ == BadText::eKeepsCount) return;
        typed = 0;
    }
    // With a most of 10, a typed 0 becomes 1, 25 becomes 10 and 7 stays.
    if (typed < 1) {
        mCount_ = 1;
    } else if (typed > mMost_) {
        mCount_ = mMost_;
    } else {
        mCount_ = static_cast<int>(typed);
    }
}
