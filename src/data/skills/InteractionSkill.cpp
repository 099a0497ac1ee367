#include "data/skills/InteractionSkill.h"

#include "data/Tables.h"
#include "tables/InteractionSkill.h"

namespace column = tables::InteractionSkill;

InteractionSkill::InteractionSkill(int index)
    : mIndex_(index),
      mName_(Cell(column::Name, index)),
      mDescription_(Cell(column::Description, index)),
      mType_(CellAs<IS_Type>(column::Kind, index)),
      mFloatVal_(Cell(column::Value, index)),
      mStringVal_(Cell(column::Object, index)),
      mImmediately_(Cell(column::AtOnce, index) == 1) {
    LoadIconAsync(Cell(column::Icon, index));
}
