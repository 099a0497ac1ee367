#pragma once

#include "data/equipment/EquipmentTypes.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/json/Json.h"
#include "ui/widgets/items/ItemShow.h"

class BaseEquipmentData;
namespace engine {
class InputField;
}

/// The view of one piece of equipment: its picture in the frame of its quality, the mark of its slot, its suit, its
/// level, and one badge at most. In the chat it links the piece instead of opening it.
class ItemEquip final : public ItemShow {
public:
    enum class EquipState { eNormal = 0, eNew = 1, eEquip = 2, eUpgrade = 3 };

    /// From the template "Item_Equip"; null without a record.
    static Handle<ItemEquip> CreateItemEquipFromPool(const std::shared_ptr<BaseEquipmentData>& record);

    void InitWithData(const std::shared_ptr<BaseEquipmentData>& record);
    const std::shared_ptr<BaseEquipmentData>& GetEquipData() const { return mData; }

    void SetClickEnable(bool tag) override;
    void HideCountText(bool isHide) override;
    void PoolStore() override;
    void SetLvText(std::string text) { mLvTxt->SetText(std::move(text)); }
    void SetLevel(int level);
    void SetEquipState(EquipState state);
    void SetBackgroundVisible(bool visible);
    void SetRaycastTarget(bool catches);
    void JustShowEquipment(bool justShow) { mJustShowTag = justShow; }
    void SetOtherEquipTag(bool other) { mOtherEquipTag = other; }
    /// A click then shows the piece's description instead of its actions.
    void SetShowDescribtion(bool show);
    void SetChatShowAboutData(Handle<InputField> input) { mChatInputField_ = input; }
    /// The badge of the crystals set into the slot where the piece is worn, by their total level.
    void ShowCrystalCore();
    void ShowCrystalCore(int coreIdx);
    /// What the chat sends to link the piece.
    Json CreateEquipJson() const;
    /// Waits a frame, then asks once a frame until the getter gives a sprite.
    static Routine WaitForSprite(std::function<std::shared_ptr<Sprite>()> getter);

    View<Image> mBackIcon{this, "BackIcon"};
    View<Image> mIcon{this, "Icon"};
    View<Image> mTypeBackIcon{this, "TypeBackIcon"};
    View<Image> mTypeIcon{this, "TypeIcon"};
    View<Image> mSuitTypeBackIcon{this, "SuitTypeBackIcon"};
    View<Image> mSuitTypeIcon{this, "SuitTypeIcon"};
    View<Node> mTipsUpgrade{this, "Tips_Upgrade"};
    View<Node> mTipsNew{this, "Tips_New"};
    View<Node> mTipsEquip{this, "Tips_Equip"};
    View<Text> mLvTxt{this, "Text_Lv"};

    /// The slot in which the piece is worn, as its owner last said, or eNone.
    EquipGoodPos mEquipedPos = EquipGoodPos::eNone;

private:
    friend Reflect<ItemEquip>;

    void OnCreate() override;
    void OnStart() override;
    void OnClick();
    void DrawSuit();
    void DrawPicture();

    /// Where the template has them: the skill module's own background and picture.
    Handle<Image> mSkillBg;
    Handle<Image> mSkillIcon;
    std::vector<Handle<Node>> mCrystalCoreLevelList;

    std::shared_ptr<BaseEquipmentData> mData;
    std::string lvStr;
    Handle<InputField> mChatInputField_;
    bool mJustShowTag = false;
    bool mOtherEquipTag = false;
    bool mShowDecribtion = false;
};
