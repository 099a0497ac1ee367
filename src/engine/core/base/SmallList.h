#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

/// A list that keeps up to N elements inside itself and goes to the general heap only beyond them. For the short
/// lists of objects that thousands of others read in a frame, where following a list to the heap would cost a miss of
/// the cache that the rest of the object does not. Clearing keeps what was taken from the heap, so a reused object
/// allocates nothing.
template <class T, size_t N>
class SmallList {
    static_assert(std::is_trivially_copyable_v<T> && N > 0);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    T* data() { return mSize_ <= N ? mInline_.data() : mSpilled_.data(); }
    const T* data() const { return mSize_ <= N ? mInline_.data() : mSpilled_.data(); }
    T* begin() { return data(); }
    T* end() { return data() + mSize_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + mSize_; }
    size_t size() const { return mSize_; }
    bool empty() const { return mSize_ == 0; }
    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }

    void push_back(const T& value) {
        if (mSize_ < N) {
            mInline_[mSize_++] = value;
            return;
        }
        if (mSize_ == N) mSpilled_.assign(mInline_.begin(), mInline_.end());
        mSpilled_.push_back(value);
        ++mSize_;
    }
    void clear() {
        mSize_ = 0;
        mSpilled_.clear();
    }

private:
    uint32_t mSize_ = 0;
    std::array<T, N> mInline_{};
    /// All of them once there are more than N.
    std::vector<T> mSpilled_;
};

}  // namespace engine
