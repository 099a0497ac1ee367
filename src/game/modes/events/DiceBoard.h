#pragma once

#include "game/Facets.h"

class ArchiveData;
class DiceData;

/// A facet of GameManager: where the player stands in the dice event.
class DiceBoard {
public:
    /// For a new version of the event. The dice and stars of the last one are lost.
    void ResetDiceData();
    /// Saves at once. Null changes nothing.
    void SetDiceData(const DiceData* record);

    void SaveDiceData(ArchiveData* data, bool isDirectSave) const;
    void LoadDiceData(const ArchiveData* data);

    /// Seconds.
    int64_t mDiceActivityStartTime_ = 0;
    int64_t mDiceActivityEndTime_ = 0;
    int64_t mNewDiceActivityStartTime_ = 0;
    int64_t mNewDiceActivityEndTime_ = 0;
    /// The versions of the event, and of that for newcomers, to which this belongs.
    int mDiceVersionIndex_ = 0;
    int mNewDiceVersionIndex_ = 0;
    int mDiceActivityGridStartPos_ = 0;
    /// The piece's heading about its z axis, in degrees. Not saved: a new start faces it right.
    float mLastPlaneAngle_ = 0.f;
    /// The last day of the event whose free dice were given.
    int mFreeGetDiceDay_ = 0;
};
