#pragma once

#include <memory>

class PlayerInfo;
class RespPlayerInfo;
class StageRankingShowData;

/// What players are shown of each other's hangars.
namespace cards {

/// It lists the planes and pilots of our own tables, whichever the other player's game has.
std::shared_ptr<PlayerInfo> ProfileOf(const RespPlayerInfo& reply);
/// Adds our own talents, worn equipment, planes and pilots.
void DescribeHangar(StageRankingShowData& card);

}  // namespace cards
