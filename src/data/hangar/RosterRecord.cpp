/*
 * Looks up names and descriptions by key on each call, and gives records their starting state.
 */
#include "data/hangar/RosterRecord.h"

#include "framework/localization/Localizer.h"

std::string RosterRecord::mName_() const {
    return Localizer::Get(mNameKey_);
}

std::string RosterRecord::mDescription_() const {
    return Localizer::Get(mDescriptionKey_);
}

// Discards level and ownership, so saved progress must be applied afterwards.
void RosterRecord::Reset(int row) {
    mDataIndex_ = row;
    mGotTag_ = false;
    mLv_ = 1;
}
