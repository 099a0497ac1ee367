#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "game/payments/ChargeType.h"
#include "ui/shop/offers/OfferWindow.h"

class BaseEquipmentData;
class ChargePointInfo;
class ItemEquip;

/// The gold supply's panel.
class YouNeed_CoinSAComponent final : public Component {
public:
    void ClearUIComponents() {}

    View<Text> Text_CoinNum{this, "Text_CoinNum"};
    View<Button> Btn_BuyCoin{this, "Btn_BuyCoin"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_Close{this, "Btn_Close"};
};

/// The rare supply's panel: two blue pieces.
class YouNeed_RareEquipSAComponent final : public Component {
public:
    void ClearUIComponents() {}

    View<Node> Equip_ItemList{this, "Equip_ItemList"};
    /// Names the two pieces that the panel sells.
    View<Text> Desc{this, "Desc"};
    View<Button> Btn_BuyRareEquip{this, "Btn_BuyRareEquip"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_Close{this, "Btn_Close"};
};

/// The epic supply's panel: one purple piece.
class YouNeed_EpicEquipSAComponent final : public Component {
public:
    void ClearUIComponents() {}

    View<Node> Equip_ItemList{this, "Equip_ItemList"};
    View<Button> Btn_BuyEpicEquip{this, "Btn_BuyEpicEquip"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_Tips_Epic{this, "Text_Tips_Epic"};
};

/// What the prepared supply says the player lacks: gold, two rare pieces or an epic one, sold once and then cleared.
/// The opener shows one panel before the window starts.
class UI_OfferGift_YouNeed final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_YouNeed";

    /// Opens the window as its openers do; null when it cannot open.
    static Handle<UI_OfferGift_YouNeed> Open();

    void Init() override;
    void ShowGoldSupply();
    void ShowBlueEquipSupply();
    void ShowPurpleEquipSupply();
    void ExitWindow();
    void PoolStoreItems();

    int supplyGoldCount = 0;
    SharedList<BaseEquipmentData> mEquipDataList;
    offer::PooledRewardViews mEquipItemList;
    std::shared_ptr<ChargePointInfo> mChargeInfo;

    View<YouNeed_CoinSAComponent> YouNeed_Coin{this, "YouNeed_Coin"};
    View<YouNeed_RareEquipSAComponent> YouNeed_RareEquip{this, "YouNeed_RareEquip"};
    View<YouNeed_EpicEquipSAComponent> YouNeed_EpicEquip{this, "YouNeed_EpicEquip"};

private:
    void OnOfferDisposed() override;
    void ShowOnly(Component* panel);
    Handle<ItemEquip> ShowEquipment(const std::shared_ptr<BaseEquipmentData>& piece, Node* list);
    void ShowPrices(ChargeType type, Text* price, Text* origin);
    void BuyGold() const;
    void BuyEquipment() const;
};
