#pragma once

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/widgets/items/ItemShow.h"

class CrystalData;

/// The view of a crystal core: its picture in the frame of its quality, its count and its level.
class ItemCrystal final : public ItemShow {
public:
    /// From the template of the registry's number 118; null without a record.
    static Handle<ItemCrystal> CreateCrystalFromPool(const std::shared_ptr<CrystalData>& record);

    /// Needs a record.
    void InitWithData(const std::shared_ptr<CrystalData>& record);
    const std::shared_ptr<CrystalData>& GetCrystalData() const { return mData; }

    void SetClickEnable(bool tag) override;
    void SetCountShow(bool isShow) override;
    void HideCountText(bool isHide) override;
    void PoolStore() override;

    View<Image> mBg{this, "Bg"};
    View<Image> mIcon{this, "Icon"};
    View<Text> mNumTxt{this, "Text_Num"};
    View<Text> mTextLv{this, "Text_Lv"};

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    std::shared_ptr<CrystalData> mData;
    std::string mLvStr;
    bool mIsShowCount_ = true;
};
