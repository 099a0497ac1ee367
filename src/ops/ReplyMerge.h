#pragma once

#include "net/convert/Repeated.h"

class EquipedEQ;
class GoodsItem;
class RewardItems;

/// What the operations' handlers do to the player's model with a reply: grant or take a set of goods, or make the
/// server's count of one the count held. One door, so that each handler reads as the order of its effects.
namespace reply {

/// With `isPopShow`, the got-items window shows the set and does the granting itself.
void Grant(const RewardItems& set, bool isPopShow = false, bool resetShow = false);
void Take(const RewardItems& set);
/// `worn` is the whole worn set afterwards, as the server sends it after a worn piece was used up.
void Take(const RewardItems& set, const Repeated<EquipedEQ>& worn);

void SetGold(int total);
void SetDiamond(int total);
void SetEnergy(int total);
void SetGoods(const GoodsItem& total);
void SetGoods(const Repeated<GoodsItem>& totals);

}  // namespace reply
