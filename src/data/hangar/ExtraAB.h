#pragma once

#include <string>

#include "data/hangar/HangarTypes.h"

/// An extra attribute: a bonus that a plane or a pilot gives from some level on.
struct ExtraAB {
    static constexpr int kPercent = 1;

    /// A pattern whose {0} is the value.
    std::string mDescription_() const;

    int mValueType_ = 0;
    int mABValue_ = 0;
    int mActiveLv_ = 0;
    /// It counts whichever plane or pilot is selected.
    bool mEffectAllTag_ = false;
    std::string mDescriptionKey_;
};

struct PlaneExtraAB : ExtraAB {
    void Init(int row, int value, int activeLevel);

    PlaneExtraABType mType_{};
};

struct PilotExtraAB : ExtraAB {
    void Init(int row, int value, int activeLevel);

    PilotExtraABType mType_{};
};
