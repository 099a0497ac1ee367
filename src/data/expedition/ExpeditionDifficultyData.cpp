#include "data/expedition/ExpeditionDifficultyData.h"

#include "data/Tables.h"
#include "tables/ExpeditionDifficulty.h"
#include "tables/ExpeditionScaling.h"

void ExpeditionDifficultyData::Init(int index) {
    namespace column = tables::ExpeditionDifficulty;
    mName_ = Cell(column::Name, index);
    mDescribe_ = Cell(column::Description, index);
    mRecommendAttack_ = Cell(column::AdvisedAttack, index);
    mRecommendHp_ = Cell(column::AdvisedHp, index);
    mEnergy_ = Cell(column::Stamina, index);
    mBoxName_ = Cell(column::BoxName, index);
}

void ExpeditionAutoDifficultyData::Init(int index) {
    namespace column = tables::ExpeditionScaling;
    mRecommendAtk_ = Cell(column::PlayerAttack, index);
    mRecommendHp_ = Cell(column::PlayerHp, index);
    mAtk_ = Cell(column::EnemyAttack, index);
    mHp_ = Cell(column::EnemyHp, index);
}
