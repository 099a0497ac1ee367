#include "data/items/QualityData.h"

#include "data/Tables.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "tables/Quality.h"

namespace column = tables::Quality;

void QualityData::Init(int row) {
    mType_ = static_cast<QualityType>(row);
    mNameKey_ = Cell(column::Name, row);
    mColorNum_ = Cell(column::Color, row);
    LoadIcon();
}

void QualityData::LoadIcon() {
    mBackIconPath_ = Cell(column::BackFrame, static_cast<int>(mType_));
    mTypeIconPath_ = Cell(column::TypeFrame, static_cast<int>(mType_));
    MarkAsyncDataReady();
}

std::string QualityData::mName_() const {
    return Localizer::Get(mNameKey_);
}

engine::Color QualityData::GetColor() const {
    return engine::Color::FromBytes(mColorNum_ >> 16 & 0xFF, mColorNum_ >> 8 & 0xFF, mColorNum_ & 0xFF);
}

REGISTER_ENUM(QualityType, eNone, eWhite, eGreen, eBlue, ePurple, eYellow, eOrange, eRed, eSuit);
