#pragma once

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/widgets/items/ItemShow.h"

/// What the views of crystal cores and homeland cannons share: the picture in the frame of its quality, a count and
/// a level, and a detail window to open.
template <class Record>
class LevelledItem : public ItemShow {
public:
    /// Needs a record.
    void InitWithData(const std::shared_ptr<Record>& record);
    const std::shared_ptr<Record>& GetCrystalData() const { return mData; }

    void SetClickEnable(bool tag) override;
    void SetCountShow(bool isShow) override;
    void HideCountText(bool isHide) override;
    void PoolStore() override;

    View<Image> mBg{this, "Bg"};
    View<Image> mIcon{this, "Icon"};
    View<Text> mNumTxt{this, "Text_Num"};
    View<Text> mTextLv{this, "Text_Lv"};

protected:
    /// From the template of that number in the registry; null without a record.
    template <class View>
    static Handle<View> CreateFromPool(int templateIndex, const std::shared_ptr<Record>& record);
    /// The crystal's picture comes at its own size.
    virtual bool PictureAtNativeSize() const { return false; }
    virtual void OpenDetails() = 0;

    std::shared_ptr<Record> mData;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { ForgetInPool(); }

    std::string mLvStr;
    bool mIsShowCount_ = true;
};

class CrystalData;
class HomelandCannonData;

/// The view of a crystal core.
class ItemCrystal final : public LevelledItem<CrystalData> {
public:
    static Handle<ItemCrystal> CreateCrystalFromPool(const std::shared_ptr<CrystalData>& record);

private:
    bool PictureAtNativeSize() const override { return true; }
    void OpenDetails() override;
};

/// The view of a homeland cannon.
class ItemCannon final : public LevelledItem<HomelandCannonData> {
public:
    static Handle<ItemCannon> CreateCannonFromPool(const std::shared_ptr<HomelandCannonData>& record);

private:
    void OpenDetails() override;
};
