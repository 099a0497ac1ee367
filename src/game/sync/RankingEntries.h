#pragma once

#include "data/profile/RankType.h"
#include "net/convert/Repeated.h"
#include "net/ranking/RankRecords.h"

class ReqCommitRankingList;
class StageRankingShowData;

/// Turns the entries of the ranking service back into the players' cards. One whose card cannot be read is left out.
/// The service fills thin boards with dummy players, who get a name and badges here.
namespace ranking {

enum class BoardKind { ePlain, eTimed, eRunTime };

Repeated<ReqCommitRankingList> CardsOf(const std::vector<RankData>& entries, RankType type, BoardKind kind);
Repeated<ReqCommitRankingList> CardsOf(const std::vector<RankDataWithTimer>& entries, RankType type, BoardKind kind);
Repeated<StageRankingShowData> StageCardsOf(const std::vector<RankData>& entries);

}  // namespace ranking
