#include "data/profile/AvatarData.h"

#include "data/Tables.h"
#include "tables/Avatar.h"

void AvatarData::Init(int row) {
    mIndex_ = row;
    mIconPath_ = Cell(tables::Avatar::Picture, row);
    mIconENPath_ = Cell(tables::Avatar::EnglishPicture, row);
    MarkAsyncDataReady();
    mIsUnlcok_ = true;
}
