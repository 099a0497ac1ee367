/*
 * Fills the steps of both passes from table rows. Each Init reads what the step asks for, then
 * hands the row's links to the shared TakeAward, which sorts them by track.
 */
#include "data/rewards/PassAward.h"

#include "data/Tables.h"
#include "tables/OldSeasonPass.h"
#include "tables/PvpPass.h"
#include "tables/SeasonPass.h"

namespace {

enum Track { eFree, ePaid };

}  // namespace

bool PassStep::TakeAward(const DataLinkList& link) {
    const int track = link.Value(1);
    if (track == eFree) mNormalAward_ = Reward::FromLink(link);
    if (track == ePaid) mTokenAward_ = Reward::FromLink(link);
    return track == ePaid;
}

void PassAward::Init(int row, bool older) {
    const Column<int> kills = older ? tables::OldSeasonPass::Kills : tables::SeasonPass::Kills;
    mKillCount_ = Cell(kills, row);
    for (const DataLinkList& link : Links(kills.table, row)) {
        // TakeAward stands first so that free rewards are stored too; only a paid link whose third
        // value is 1 sets the tag.
        if (TakeAward(link) && link.Value(2) == 1) mIsShowTag_ = true;
    }
}

void PvpBattlePass::Init(int row) {
    mNeedWins_ = Cell(tables::GD_ID_Pvp_BattlePass_Win_Int, row);
    for (const DataLinkList& link : Links(tables::GD_TYPE_Pvp_BattlePass, row)) TakeAward(link);
}
