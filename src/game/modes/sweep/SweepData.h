#pragma once

#include <cstdint>

enum class SweepType { ST_endless, ST_bossRush, ST_annihulate, ST_chase, ST_illegalZone, ST_MainTrace, ST_none };

/// A run that a plane makes by itself, which pays out after a fixed time.
class SweepData {
public:
    /// Each activity has one sweep, keyed by its type. Each campaign stage has one too, keyed from here up.
    static constexpr int kFirstStageKey = 100;

    void Init(int planeIndex, int64_t startTime, int totalTime, SweepType type, int level);

    bool GetIsCompleteSweep() const { return SecondsPassed() >= mSweepTotalTime; }
    /// Goes on past 1.
    float GetProgressValue() const { return static_cast<float>(static_cast<int>(SecondsPassed())) / mSweepTotalTime; }
    /// The seconds that are left; negative once it is over.
    int GetCompleteTime() const { return mSweepTotalTime - static_cast<int>(SecondsPassed()); }

    int mUsePlaneIndex = 0;
    SweepType mSweepType{};
    int mSweepKey = 0;
    /// Seconds since 1970.
    int64_t mStartSweepTime = 0;
    int mSweepTotalTime = 0;
    int mCurLevel = 0;

private:
    int64_t SecondsPassed() const;
};
