#include "data/profile/AvatarData.h"

#include "data/Tables.h"
#include "tables/Avatar.h"

void AvatarData::Init(int row) {
    mIndex_ = row;
    mIconPath_ = Cell(tables::GD_ID_Avatar_A_Sprite, row);
    mIconENPath_ = Cell(tables::GD_ID_Avatar_A_en_Sprite, row);
    MarkAsyncDataReady();
    mIsUnlcok_ = true;
}
