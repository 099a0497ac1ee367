#pragma once

/// A step of a growth fund, which pays gems at a rank.
class LevelFund {
public:
    /// A step of the first two funds.
    void Init(int row);
    /// A step of the third and fourth.
    void InitNew(int row);

    int mIndex_ = 0;
    int mLevel_ = 0;
    int mGenCount_ = 0;
    /// Which of its table's two funds it belongs to: 1 or 2.
    int mType_ = 0;
    bool mGotTag_ = false;
};
