#pragma once

#include <memory>
#include <string_view>

#include "data/rules/QualityType.h"
#include "engine/animation/tween/Tween.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

class BaseEquipmentData;
class BaseItemData;
class ItemData;
class ShopEpicAwardData;

/// A prize of the lucky epic box in its progress row: a chest that is shut, glows once reached, and stands open once
/// claimed, with the total of chests that reach it. A tap asks its window for the prize's pieces.
class OpenCountChestCell : public Component {
public:
    /// `roundCount` is the length of a cycle.
    void InitWithData(std::shared_ptr<ShopEpicAwardData> data, int roundCount);
    void InitUI();
    void RefreshState();
    /// 1 not reached, 3 reached and waiting, 5 claimed; -1 before the first drawing.
    int State() const { return mLastState_; }

    View<Button> BtnBox{this, "BtnBox"};
    View<Image> Icon_EquipType{this, "BtnBox/Bg_EquipType/Icon_EquipType"};
    View<Image> Img_Chest{this, "BtnBox/Img_Chest"};
    View<Node> Glow{this, "BtnBox/Glow"};
    View<Text> Text_OpenCount_Target{this, "Text_OpenCount_Target"};

protected:
    /// The refresh event that a tap fires, with the prize's index.
    virtual std::string_view ClickEvent() const = 0;
    /// The shop's row waits for the equipment icons; the event window asks at once.
    virtual bool WaitsForSprites() const = 0;

private:
    void OnStart() override;
    void AskTypeIcon();

    std::shared_ptr<ShopEpicAwardData> mData;
    int mRoundCount = 0;
    int mLastState_ = -1;
    Tween mPulse_;
};

class Icon_OpenCountChestSAComponent final : public OpenCountChestCell {
private:
    std::string_view ClickEvent() const override { return "ShowCountEipcBoxAwards"; }
    bool WaitsForSprites() const override { return true; }
};

class Icon_OpenCountChest_EpicChestTipsSAComponent final : public OpenCountChestCell {
private:
    std::string_view ClickEvent() const override { return "ShowCountEipcBoxAwards1"; }
    bool WaitsForSprites() const override { return false; }
};

/// One choice of a prize: a piece, or the prize's random item. A tap on a cell not selected tells its window which.
class EpicEquipCell : public Component {
public:
    void InitWithData(std::shared_ptr<BaseEquipmentData> piece, int index);
    void InitWithDataEx(std::shared_ptr<ItemData> item, int index);
    /// Marks the cell selected when `selected` is its index (and, in the shop, a choice is to be made).
    void RefreshState(int selected);
    int Index() const { return mIndex; }
    bool IsSelected() const { return mSelectedTag; }

    View<Button> BackIcon{this, "BackIcon"};
    View<Image> SrcType{this, "BackIcon"};
    View<Image> Icon_Item{this, "BackIcon/Icon"};
    View<Image> SkillBg{this, "BackIcon/SkillBg"};
    View<Image> SkillIcon{this, "BackIcon/SkillBg/SkillIcon"};
    View<Image> Bg_EquipType{this, "BackIcon/Bg_EquipType"};
    View<Image> Icon_EquipType{this, "BackIcon/Bg_EquipType/Icon_EquipType"};
    View<Node> ImgSelected{this, "Img_Selected"};

protected:
    virtual std::string_view ClickEvent() const = 0;
    virtual bool MaySelect() const { return true; }
    /// The shop's cell wears its piece's quality frame; the event window's keeps its laid-out one.
    virtual bool OwnQualityFrame() const = 0;

private:
    void OnStart() override;
    void Draw();
    void DrawEquipment();
    void DrawItem();

    int mIndex = 0;
    std::shared_ptr<BaseEquipmentData> mData;
    std::shared_ptr<ItemData> mDataEx_;
    int mType_ = 0;
    bool mStartTag = false;
    bool mSelectedTag = false;
    std::shared_ptr<Sprite> mOriginPic_;
};

class ItemEpicEquipSAComponent final : public EpicEquipCell {
public:
    void SetSelectedShow(bool show) { mShowSelectedTag = show; }
    /// The shop page clears it when a prize offers a single pick.
    bool mShowSelectedTag = true;

private:
    std::string_view ClickEvent() const override { return "CountEipcBoxSelectAwardEquip"; }
    bool MaySelect() const override { return mShowSelectedTag; }
    bool OwnQualityFrame() const override { return true; }
};

/// The event window's choices; nothing hears their taps, since that window offers only the random item.
class ItemEpicEquip_EpicChestTipsSAComponent final : public EpicEquipCell {
private:
    std::string_view ClickEvent() const override { return "CountEipcBoxSelectAwardEquip1"; }
    bool OwnQualityFrame() const override { return false; }
};

namespace epic_box {

/// The pointers from a prize's panel to the first four prizes.
inline constexpr std::array<std::string_view, 4> kArrowNames{"Text_SelectEquip_Arrow1", "Text_SelectEquip_Arrow2",
                                                             "Text_SelectEquip_Arrow3", "Text_SelectEquip_Arrow4"};

/// A prize's index from a refresh event's text; 0 when it is no number.
inline int ToIndex(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// A prize's panel offers the claim once it is reached, says "not yet" before, and "claimed" after.
void ShowClaimState(const Handle<Node>& claimed, const Handle<Node>& claim, const Handle<Node>& unfinished,
                    const ShopEpicAwardData& prize, const std::vector<std::shared_ptr<ShopEpicAwardData>>& prizes);

}  // namespace epic_box
