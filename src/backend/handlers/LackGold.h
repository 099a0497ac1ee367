#pragma once

class DataSets;

namespace PlaneTcp {
class Person;
}

namespace backend {

/// How many times a day the gold shortage shop's free row can be claimed, by advert or ticket together.
inline constexpr int kLackShopFreeClaims = 5;

/// The older gold a minute, by which the gold shortage shop prices, from the player's record.
float LackShopPerMinute(const DataSets& tables, const PlaneTcp::Person& record);
/// What that shop's offer gives the player; 0 for an offer that it lacks.
int LackShopGold(const DataSets& tables, const PlaneTcp::Person& record, int offer);

}  // namespace backend
