#pragma once

#include <cstdint>

class DataSets;
class TrialFieldData;

namespace PlaneTcp {
class Person;
}

namespace backend {

struct Call;

/// Brings the record's proving-ground state to the running season before login sends it.
void PutTrialFieldData(Call& call, PlaneTcp::Person& person);

/// Whether the player may be flying a proving-ground level: its season runs and the player has reached its first
/// level. A level opens nothing here, since its score's report pays for it.
bool MayFlyProvingGround(Call& call);

/// The proving ground's levels in a season.
int ProvingGroundLevels(const DataSets& tables);
/// The most that a level, by its place among the levels, scores for the record's plane, its score bonus included; 0
/// past the last level. A level's report keeps no more as its best score.
int64_t MostProvingGroundScore(const DataSets& tables, const TrialFieldData& data, int level);

}  // namespace backend
