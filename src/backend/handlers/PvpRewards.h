#pragma once

#include <cstdint>

class DataSets;
class UD;
namespace PlaneTcp {
class Person;
}

namespace backend {

class Ledger;

/// What login tells of the duels: the rewards claimed of the ranks and of the pass's two tracks, whether its paid
/// track is open, which the season's pass decides, and the pools from which wins over the computer are paid.
void PutPvpClaims(const Ledger& ledger, const DataSets& tables, int64_t nowMillis, PlaneTcp::Person& person, UD& ud);

/// The pools of the computer's rival, which its stakes feed and its prizes drain.
constexpr int64_t kFirstCoinPool = 100'000;
constexpr int64_t kFirstDiamondPool = 1000;
inline constexpr const char* kCoinPool = "pvp.coinPool";
inline constexpr const char* kDiamondPool = "pvp.diamondPool";

}  // namespace backend
