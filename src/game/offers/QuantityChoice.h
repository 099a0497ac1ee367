#pragma once

#include <cstdint>
#include <string_view>

/// How many of one thing a chooser asks for, by its minus, plus and maximum buttons and its typed number. It starts
/// at 1, whatever the most.
class QuantityChoice {
public:
    /// What the typed text does when it is not a number.
    enum class BadText { eReadsAsZero, eKeepsCount };

    /// `least` is where minus stops: 1 in the exchanges, 0 in the dice board's chooser.
    explicit QuantityChoice(int most, int least = 1, BadText badText = BadText::eReadsAsZero)
        : mMost_(most), mLeast_(least), mBadText_(badText) {}

    /// How many that holds buy at that price; none at a price of 0 or less.
    static int Affordable(int64_t held, int price);

    int Count() const { return mCount_; }
    int Most() const { return mMost_; }

    void Minus();
    void Plus();
    void Maximum() { mCount_ = mMost_; }
    /// At least 1, and else no more than the most.
    void Typed(std::string_view text);

private:
    int mCount_ = 1;
    int mMost_;
    int mLeast_;
    BadText mBadText_;
};
