#include "data/activities/TrialFieldData.h"

#include "data/Tables.h"
#include "data/rewards/Reward.h"
#include "tables/TrialAttack.h"
#include "tables/TrialHp.h"
#include "tables/TrialRival.h"
#include "tables/TrialScore.h"
#include "tables/TrialUpgrade.h"

void TrialFieldUpgradeData::Init(int row) {
    namespace column = tables::TrialUpgrade;
    const RowRef item = Cell(column::Item, row);
    mItem_ = Reward{item.table, item.row, Cell(column::Count, row)}.CreateItem();
    mCostCoinCount_ = Cell(column::Gold, row);
    mUpHpNum_ = Cell(tables::TrialHp::Value, row);
    mUpAtkNum_ = Cell(tables::TrialAttack::Value, row);
    mUpScoreNum_ = Cell(tables::TrialScore::Value, row);
}

void TrialFieldRankAIData::Init(int row) {
    namespace column = tables::TrialRival;
    mChinaName_ = Cell(column::ChineseName, row);
    mEnglishName_ = Cell(column::EnglishName, row);
    mAtk_ = Cell(column::Attack, row);
    mHp_ = Cell(column::Hp, row);
    mAddScore_ = Cell(column::ScoreBonus, row);
    mScore_ = Cell(column::Score, row);
}
