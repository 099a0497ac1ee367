/*
 * Copies one row of each of two tables into plain fields, without links or further lookups. A
 * record can be filled again, since each field is overwritten.
 */
#include "data/expedition/ExpeditionDifficultyData.h"

#include "data/Tables.h"
#include "tables/ExpeditionDifficulty.h"
#include "tables/ExpeditionScaling.h"

void ExpeditionDifficultyData::Init(int index) {
    mName_ = Cell(tables::GD_ID_ExpeditionDifficulty_Name_String, index);
    mDescribe_ = Cell(tables::GD_ID_ExpeditionDifficulty_Describe_String, index);
    mRecommendAttack_ = Cell(tables::GD_ID_ExpeditionDifficulty_Atk_Int, index);
    mRecommendHp_ = Cell(tables::GD_ID_ExpeditionDifficulty_HP_Int, index);
    mEnergy_ = Cell(tables::GD_ID_ExpeditionDifficulty_DepletePower_Int, index);
    mBoxName_ = Cell(tables::GD_ID_ExpeditionDifficulty_ChestName_String, index);
}

// The recommended pair and the plain pair come from separate columns: the first describes the
// player's strength, the second sets the enemies'.
void ExpeditionAutoDifficultyData::Init(int index) {
    mRecommendAtk_ = Cell(tables::GD_ID_ExpeditionAutoDifficulty_RecommendATK_Int, index);
    mRecommendHp_ = Cell(tables::GD_ID_ExpeditionAutoDifficulty_RecommendHP_Int, index);
    mAtk_ = Cell(tables::GD_ID_ExpeditionAutoDifficulty_ATK_Int, index);
    mHp_ = Cell(tables::GD_ID_ExpeditionAutoDifficulty_HP_Int, index);
}
