#include "data/items/QualityData.h"

#include "data/Tables.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "tables/Quality.h"

void QualityData::Init(int row) {
    mType_ = static_cast<QualityType>(row);
    mNameKey_ = Cell(tables::GD_ID_Rare_Name_string, row);
    mColorNum_ = Cell(tables::GD_ID_Rare_TextColor_Int, row);
    LoadIcon();
}

void QualityData::LoadIcon() {
    mBackIconPath_ = Cell(tables::GD_ID_Rare_BackIcon_Sprite, static_cast<int>(mType_));
    mTypeIconPath_ = Cell(tables::GD_ID_Rare_CircleIcon_Sprite, static_cast<int>(mType_));
    MarkAsyncDataReady();
}

std::string QualityData::mName_() const {
    return Localizer::Get(mNameKey_);
}

engine::Color QualityData::GetColor() const {
    return engine::Color::FromBytes(mColorNum_ >> 16 & 0xFF, mColorNum_ >> 8 & 0xFF, mColorNum_ & 0xFF);
}

REGISTER_ENUM(QualityType, eNone, eWhite, eGreen, eBlue, ePurple, eYellow, eOrange, eRed, eSuit);
