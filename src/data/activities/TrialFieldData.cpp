/*
 * Copies rows of the proving ground's tables into plain records, one kind for upgrade levels and
 * one for computer pilots. Nothing is worked out here except the upgrade's item, which is made
 * from three values.
 */
#include "data/activities/TrialFieldData.h"

#include "data/Tables.h"
#include "data/rewards/Reward.h"
#include "tables/TrialAttack.h"
#include "tables/TrialHp.h"
#include "tables/TrialRival.h"
#include "tables/TrialScore.h"
#include "tables/TrialUpgrade.h"

void TrialFieldUpgradeData::Init(int row) {
    const RowRef item = Cell(tables::GD_ID_Event_Vantorbattler_LevelUp_Item_Data, row);
    // The link cell gives the item's table and row, and the count stands in a column of its own.
    mItem_ =
        Reward{item.table, item.row, Cell(tables::GD_ID_Event_Vantorbattler_LevelUp_Item_Value_Int, row)}.CreateItem();
    mCostCoinCount_ = Cell(tables::GD_ID_Event_Vantorbattler_LevelUp_Coin_Int, row);
    // The three gains are read with the same row as the price, so a level must stand at the same
    // row for attack, hit points and score.
    mUpAtkNum_ = Cell(tables::GD_ID_GD_TYPE_Event_Vantorbattle_ATK_LevelUp_ATK_Int, row);
    mUpHpNum_ = Cell(tables::GD_ID_GD_TYPE_Event_Vantorbattle_Plane_LP_LevelUp_Lp_Int, row);
    mUpScoreNum_ = Cell(tables::GD_ID_GD_TYPE_Event_Vantorbattle_Plane_Point_LevelUp_Point_Int, row);
}

void TrialFieldRankAIData::Init(int row) {
    // Both names are kept, and the choice between them is left to whoever shows the pilot.
    mChinaName_ = Cell(tables::GD_ID_Event_Vantorbattler_AIdata_name_String, row);
    mEnglishName_ = Cell(tables::GD_ID_Event_Vantorbattler_AIdata_name_nd_String, row);
    mAtk_ = Cell(tables::GD_ID_Event_Vantorbattler_AIdata_ATK_Int, row);
    mHp_ = Cell(tables::GD_ID_Event_Vantorbattler_AIdata_LP_Int, row);
    mAddScore_ = Cell(tables::GD_ID_Event_Vantorbattler_AIdata_POINT_add_Int, row);
    mScore_ = Cell(tables::GD_ID_Event_Vantorbattler_AIdata_POINT_Int, row);
}
