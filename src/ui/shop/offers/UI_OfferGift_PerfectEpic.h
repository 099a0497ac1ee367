#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/shop/offers/OfferWindow.h"

class BaseEquipmentData;
class ChargePointInfo;

/// The kinds of the epic equipment gift.
enum class GiftTypeE { GTE_none = 0, GTE_perfectEpic = 1, GTE_epicSuit = 2 };

/// One of two fixed equipment packs: the epic set, or the perfect set, which shows a player's own best yellow weapon
/// and armour when both are owned. The pack sold is always the product's own.
class UI_OfferGift_PerfectEpic final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_PerfectEpic";

    void Init() override;
    void SetGiftType(int type) { mGiftType_ = static_cast<GiftTypeE>(type); }
    /// The player's yellow weapons and armours, best first; true when there are both.
    bool GetPlayerIsHaveSpecificEquip();
    void InitUI();

    std::shared_ptr<ChargePointInfo> mInfo_;
    GiftTypeE mGiftType_ = GiftTypeE::GTE_epicSuit;
    offer::PooledRewardViews mRewardEquips;
    /// The pieces that the set shows, which its line of contents names.
    SharedList<BaseItemData> mShownPieces_;
    std::vector<std::shared_ptr<BaseEquipmentData>> mWeapons_, mShield_;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Node> Perfect_Epic{this, "Perfect_Epic"};
    View<Button> Btn_Buy1{this, "Btn_Buy1"};
    View<Text> Text_OriginalPrice1{this, "Text_OriginalPrice1"};
    View<Text> Text_Price1{this, "Text_Price1"};
    View<Node> Equip_ItemList1{this, "Equip_ItemList1"};
    View<Text> Text_Contents1{this, "Text_Contents1"};
    View<Button> Btn_Close1{this, "Btn_Close1"};
    View<Node> Epic{this, "Epic"};
    View<Button> Btn_Buy2{this, "Btn_Buy2"};
    View<Text> Text_OriginalPrice2{this, "Text_OriginalPrice2"};
    View<Text> Text_Price2{this, "Text_Price2"};
    View<Node> Equip_ItemList2{this, "Equip_ItemList2"};
    View<Text> Text_Contents2{this, "Text_Contents2"};
    View<Button> Btn_Close2{this, "Btn_Close2"};

private:
    void OnOfferDisposed() override {
        mRewardEquips.Release();
        mShownPieces_.clear();
    }
    void ShowPiece(const std::shared_ptr<BaseEquipmentData>& piece, Node* list);
};
