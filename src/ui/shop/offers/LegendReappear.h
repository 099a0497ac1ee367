#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/graphics/Image.h"
#include "game/payments/ChargeType.h"
#include "ui/shop/offers/OfferWindow.h"

class BaseEquipmentData;
class ItemNormal;
class Text_InfoSAComponent;
class UI_OfferGift_LegendReappear;

/// A reward's slot in a legend box: the item's place and its count.
class Legend_EquipSAComponent final : public Component {
public:
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Node> SrcType{this, "."};
    View<Node> Equip_Pos{this, "Equip_Pos"};
    View<Text> Text_Num{this, "Text_Num"};
};

/// One legend box: its picture, its chests, its price; a purchase sends the pieces that its chests roll at the press.
class Legend_GiftSAComponent final : public Component {
public:
    void InitWith(ChargeType product, int index, UI_OfferGift_LegendReappear* window, bool comeBack);
    /// The name of the usual box that a come-back box stands for.
    void CheckName(ChargeType product);
    /// The pieces that the box's chests roll now, and their payload.
    PaymentItems RollPayload();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::vector<Handle<Legend_EquipSAComponent>> mList_;
    SharedList<BaseItemData> mRewardsList_;
    Handle<UI_OfferGift_LegendReappear> mFatherWindow_;
    std::vector<Handle<ItemNormal>> mItemList_;
    std::vector<std::shared_ptr<BaseEquipmentData>> buyUseTempList;
    std::shared_ptr<ChargePointInfo> mChargeInfo;

    View<Image> SrcType{this, "."};
    View<Text> Text_Name{this, "Text_Name"};
    View<Node> Img_Box1{this, "Img_Box1"};
    View<Node> Img_Box2{this, "Img_Box2"};
    View<Node> Img_Box3{this, "Img_Box3"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Node> Legend_Equip{this, "Legend_Equip"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_BuyOffer{this, "Btn_BuyOffer"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Price{this, "Price"};

private:
    void Buy();
    void OnDestroy() override;
};

/// Three legend boxes of chests side by side, or the come-back boxes at their offer price.
class UI_OfferGift_LegendReappear final : public OfferWindow {
public:
    static constexpr std::string_view NAME = "UI_OfferGift_LegendReappear";

    void Init() override;
    void SetComeBackTag() { mComeBackTag = true; }
    void InitItem(ChargeType product, int index);
    void ShowRewardsInfoPanel(const SharedList<BaseItemData>& rewards, Node* at);

    std::vector<Handle<Text_InfoSAComponent>> mRewardsInfoTextsList_;
    bool mComeBackTag = false;
    std::vector<Handle<Legend_GiftSAComponent>> mBoxes_;

    View<Button> Btn_Close{this, "Btn_Close"};
    /// Shown as they are laid out.
    View<Node> Panel_Offer{this, "Panel_Offer"};
    View<Node> Text_Tip{this, "Text_Tip"};
    View<Node> Character{this, "Character"};
    View<Node> Character_Alt{this, "Character_Alt"};
    View<Node> Legend_Gift{this, "Legend_Gift"};
    View<Node> Panel_Info{this, "Panel_Info"};
    View<Node> Popup_Info{this, "Popup_Info"};
    View<Text> Text_Info{this, "Text_Info"};
    View<Node> Img_Offer{this, "Img_Offer"};
};
