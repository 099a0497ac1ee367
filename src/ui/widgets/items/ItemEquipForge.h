#pragma once

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseEquipmentData;

/// A piece of equipment in the forge's and the recast's lists and slots. Three copies that can be fused together are
/// marked; a chosen one is highlighted, a locked one greyed.
class ItemEquipForge final : public Component {
public:
    enum class ForgeItemState { eNormal = 0, eSelected = 1, eLocked = 2 };

    /// From the template "Item_EquipForge". A null record is an empty slot.
    static Handle<ItemEquipForge> CreateItemEquipFromPool(const std::shared_ptr<BaseEquipmentData>& record, int count);

    /// `sameCount` is how many same pieces the bag holds, or -1 for a view in a chosen slot.
    void InitWithData(const std::shared_ptr<BaseEquipmentData>& record, int sameCount);
    const std::shared_ptr<BaseEquipmentData>& GetEquipData() const { return mData; }
    ForgeItemState ForgeState() const { return mState; }
    void SetForgeState(ForgeItemState state);
    void SetClickEnable(bool tag);
    void PoolStore();

    View<Image> mBackIcon{this, "BackIcon"};
    View<Image> mIcon{this, "Icon"};
    View<Image> mTypeBackIcon{this, "TypeBackIcon"};
    View<Image> mTypeIcon{this, "TypeIcon"};
    View<Image> mSuitTypeBackIcon{this, "SuitTypeBackIcon"};
    View<Image> mSuitTypeIcon{this, "SuitTypeIcon"};
    View<Node> mTipsForge{this, "Tips_Forge"};
    View<Node> mImgLock{this, "Img_Lock"};
    View<Node> mImgSelected{this, "Img_Selected"};
    View<Text> mLvTxt{this, "Text_Lv"};

private:
    friend Reflect<ItemEquipForge>;

    void OnStart() override;
    void OnClick();

    Handle<Image> mSkillBg;
    Handle<Image> mSkillIcon;
    std::shared_ptr<BaseEquipmentData> mData;
    std::string lvStr;
    int mSameCount = 0;
    ForgeItemState mState = ForgeItemState::eNormal;
};
