#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/hangar/HangarTypes.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "game/payments/ChargeType.h"
#include "ui/shop/offers/OfferWindow.h"

class PlayerPlaneData;

namespace plane_promotion {

/// A promoted plane, the pack that sells it and what a purchase of it reports.
struct Row {
    PlaneType plane;
    ChargeType pack;
    std::string_view category;
};
/// The promoted planes, always walked in this order.
const std::array<Row, 5>& Rows();
/// The analytics category of a purchase of one of the promoted packs; empty for any other charge type.
std::string_view CategoryOf(int chargeType);

/// A plane cell that is a toggle (the promotion's and the come-back gift's): turning it on tells `selected` the
/// plane's index, and the cell shows the plane's quality and its icon (at the sprite's own size if `nativeSize`).
void WirePlaneToggle(Component& owner, Toggle* toggle, const std::shared_ptr<PlayerPlaneData>& plane,
                     const std::function<void(int)>& selected, Image* qualityBg, Image* qualityIcon, Image* icon,
                     bool nativeSize);

/// A reward's icon on its glyph: a plane's gift picture, or any other item's own icon. True for a plane.
bool ShowRewardIcon(Handle<Image> icon, const BaseItemData& item);

}  // namespace plane_promotion

/// A reward of a pack cell: its icon and, for a plain item, its count.
class PlanePack_ItemSAComponent : public Component {
public:
    void InitWithItemData(std::shared_ptr<BaseItemData> data);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mItemData_;
    View<Node> Bg_PackItem2{this, "Bg_PackItem2"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};

/// The promotion cell's reward template names the same elements; its copies are filled through their
/// `PlanePack_ItemSAComponent`.
class PlanePromotion_ItemSAComponent final : public Component {
public:
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Node> Bg_PackItem2{this, "Bg_PackItem2"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};

/// What the two pack cells share: the plane's art and background by the pack's charge type, the price, the rewards
/// and the buy.
class PlanePackCellBase : public Component {
public:
    void InitWithData(std::shared_ptr<ChargePointInfo> charge);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<ChargePointInfo> mChargeInfo;
    std::vector<Handle<Node>> mRewardCells_;

    View<Node> Img_FightShow_Grey{this, "Img_FightShow_Grey"};
    View<Node> Img_FightShow_Dark{this, "Img_FightShow_Dark"};
    View<Node> Img_FightShow_Light{this, "Img_FightShow_Light"};
    View<Node> Img_FightShow_Sage{this, "Img_FightShow_Sage"};
    View<Node> Img_FightShow_Walker{this, "Img_FightShow_Walker"};
    View<Node> Bg_PlanePack2{this, "Bg_PlanePack2"};
    View<Node> Bg_PlanePack3{this, "Bg_PlanePack3"};
    View<Node> Bg_PlanePack4{this, "Bg_PlanePack4"};
    View<Node> Bg_PlanePack5{this, "Bg_PlanePack5"};
    View<Node> Img_PlanePack_Offer_1{this, "Img_PlanePack_Offer_1"};
    View<Node> Img_PlanePack_Offer_New{this, "Img_PlanePack_Offer_New"};
    View<Text> Text_PlanePack_Desc{this, "Text_PlanePack_Desc"};
    View<Node> Price_Group{this, "Price_Group"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};

protected:
    void OnStart() override;
    /// The reward template, whose `Bg_PackItem2` follows the pack.
    virtual Node* RewardTemplate() const = 0;
    virtual void DrawTexts() = 0;
    /// The button that buys.
    virtual Button* BuyButton() const = 0;
    void Buy() const;
};

/// A plane's pack in the shop page's fighter-pack strip.
class PlanePackSAComponent final : public PlanePackCellBase {
public:
    View<Text> Text_Title{this, "Text_Title"};
    View<Button> Bg_PlanePack{this, "Bg_PlanePack"};
    View<Node> PlanePack_Item{this, "PlanePack_Item"};

private:
    Node* RewardTemplate() const override { return PlanePack_Item.Get(); }
    void DrawTexts() override;
    Button* BuyButton() const override { return Bg_PlanePack.Get(); }
};

/// A plane's pack in the older promotion window's list; the cell itself is the button.
class PlanePromotionSAComponent final : public PlanePackCellBase {
public:
    View<Button> SrcButton{this, "."};
    View<Node> PlanePromotion_Item{this, "PlanePromotion_Item"};

private:
    Node* RewardTemplate() const override { return PlanePromotion_Item.Get(); }
    void DrawTexts() override;
    Button* BuyButton() const override { return SrcButton.Get(); }
};

/// A reward of the promotion window's pack; a tap opens its detail.
class PlanePromotionNew_ItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseItemData> data, ChargeType charge);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mData_;
    View<Button> SrcButton{this, "."};
    View<Node> Bg_PackItem_1{this, "Bg_PackItem_1"};
    View<Node> Bg_PackItem_2{this, "Bg_PackItem_2"};
    View<Node> Bg_PackItem_3{this, "Bg_PackItem_3"};
    View<Node> Bg_PackItem_4{this, "Bg_PackItem_4"};
    View<Node> Bg_PackItem_5{this, "Bg_PackItem_5"};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;
    void OnClick() const;
};

/// A plane of the promotion window, as a toggle.
class PlanePromotionNew_PlaneItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<PlayerPlaneData> plane, std::function<void(int)> selected);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    std::function<void(int)> selectedAction;

    View<Toggle> SrcToggle{this, "."};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};

private:
    void OnStart() override;
};

/// The planes not yet owned, each with its pack: the model, the preview, the skill and the pack of the plane chosen.
class UI_OfferGift_PlanePromotion_1 final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_PlanePromotion_1";
    /// Above this height the model's view moves up by half the excess.
    static constexpr float kViewHeight = 720.f;

    void Init() override;
    void InitPlaneItemList();
    void OnPlaneItemSelected(int index);
    void RefreshChargeInfo(int position);
    void RefreshPlanePromotionItems();
    /// The model's view placed for its height.
    void PlaceModelView();

    SharedList<PlayerPlaneData> mShowPlaneDataList;
    SharedList<ChargePointInfo> mChargeInfoList;
    std::shared_ptr<PlayerPlaneData> curSelectedPlane;
    std::shared_ptr<ChargePointInfo> curChargeInfo;
    std::vector<Handle<PlanePromotionNew_PlaneItemSAComponent>> mToggleList;
    std::vector<Handle<PlanePromotionNew_ItemSAComponent>> mShowItemList;
    Handle<Node> mPlaneObj_Select;
    Handle<Node> mPlaneModel_;
    std::string mPlaneModelPath_;
    /// How many times a model load began, for the window's own checks.
    int mModelLoads_ = 0;

    View<Image> RI_HeroModelView{this, "RI_HeroModelView"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Text> Text_TMP_HpNum{this, "Text_TMP_HpNum"};
    View<Text> Text_TMP_AtkNum{this, "Text_TMP_AtkNum"};
    View<Node> PlaneSkillInfo{this, "PlaneSkillInfo"};
    View<Image> Icon_PlaneSkill{this, "Icon_PlaneSkill"};
    View<Text> Text_TMP_SkillDesc{this, "Text_TMP_SkillDesc"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Text> Text_TMP_PlaneName{this, "Text_TMP_PlaneName"};
    View<Node> VideoShow{this, "VideoShow"};
    View<Node> PlanePromotionNew_Item{this, "PlanePromotionNew_Item"};
    View<Node> PlanePromotionNew_PlaneItem{this, "PlanePromotionNew_PlaneItem"};
    View<Button> Btn_PayBuy{this, "Btn_PayBuy"};
    View<Node> Price_Group{this, "Price_Group"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};

private:
    Routine RefreshPlaneModelInOfferGiftPlanePromotion();
    void OnOfferDisposed() override;
};

/// The older form: one pack cell per plane not yet owned, in a list.
class UI_OfferGift_PlanePromotion final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_PlanePromotion";

    void Init() override;
    void RefreshPlanePromotionItems();

    std::map<PlaneType, Handle<Node>> mPlanePromotionDic;
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> ScrollContent{this, "ScrollContent"};
    View<Node> PlanePromotion{this, "PlanePromotion"};
};
