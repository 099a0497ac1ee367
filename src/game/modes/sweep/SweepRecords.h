#pragma once

#include <vector>

#include "game/Facets.h"

class ArchiveData;
enum class SweepType;
namespace PlaneTcp {
class Person;
}

/// A facet of GameManager: which modes may be swept, and the forms in which that and the running sweeps are kept.
class SweepRecords {
public:
    bool GetSweepTypeUnlockTag(SweepType type) const;
    /// Saves at once, unless it was unlocked before.
    void AddSweepTypeUnlockTag(SweepType type);

    void SaveSweepTypeUnluckTag(ArchiveData* data, bool isDirectSave) const;
    void LoadSweepTypeUnluckTag(const ArchiveData* data);
    static void SaveSweepData(ArchiveData* data, bool isDirectSave);
    static void LoadSweepData(const ArchiveData* data);

    void CheckSweepDataTcp(const PlaneTcp::Person& person);
    void GenerateSyncSweepDataTcp(PlaneTcp::Person& person) const;
    // The local sync carries none of it.
    static void CheckSweepData(const PlaneTcp::Person&) {}
    static void GenerateSyncSweepData(PlaneTcp::Person&) {}

    /// Values of SweepType.
    std::vector<int> mAllSweepTypeUnlockTag_;
    /// The best wave of endless mode, which decides what its sweep pays.
    int mEndlessMaxWave_ = 0;
};
