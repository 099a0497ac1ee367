#pragma once

#include <algorithm>
#include <span>

namespace engine {

/// Fills a caller's buffer with the nearest of the hits that it is offered, nearest first and the earlier of equals.
template <class Hit>
class NearestHits {
public:
    explicit NearestHits(std::span<Hit> buffer) : mBuffer_(buffer) {}

    void Offer(const Hit& hit) {
        const auto kept = mBuffer_.first(mCount_);
        const auto place = std::ranges::upper_bound(kept, hit.distance, {}, &Hit::distance);
        if (place == mBuffer_.end()) return;
        mCount_ = std::min(mCount_ + 1, mBuffer_.size());
        std::shift_right(place, mBuffer_.begin() + mCount_, 1);
        *place = hit;
    }
    int Count() const { return static_cast<int>(mCount_); }

private:
    std::span<Hit> mBuffer_;
    size_t mCount_ = 0;
};

}  // namespace engine
