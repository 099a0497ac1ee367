/*
 * Reads a trick's row in the constructor, so that the fields are filled before the icon starts to
 * load.
 */
#include "data/skills/InteractionSkill.h"

#include "data/Tables.h"
#include "tables/InteractionSkill.h"

// The initializers follow the order of declaration. The flag is true for a 1 in its column and
// false for other numbers.
InteractionSkill::InteractionSkill(int index)
    : mIndex_(index),
      mName_(Cell(tables::GD_ID_InteractSkill_Name_String, index)),
      mDescription_(Cell(tables::GD_ID_InteractSkill_Description_String, index)),
      mType_(CellAs<IS_Type>(tables::GD_ID_InteractSkill_Type_List, index)),
      mFloatVal_(Cell(tables::GD_ID_InteractSkill_BaseValue_Float, index)),
      mStringVal_(Cell(tables::GD_ID_InteractSkill_BaseValue_String, index)),
      mImmediately_(Cell(tables::GD_ID_InteractSkill_Immediately_Int, index) == 1) {
    LoadIconAsync(Cell(tables::GD_ID_InteractSkill_Icon_Sprite, index));
}
