#pragma once

#include <memory>
#include <string_view>

#include "ui/shop/offers/OfferWindow.h"

class ChargePointInfo;

/// Two special packs, each alone or both together at a price of their own; once one is bought, the other alone. Gold
/// in them is minutes of the player's gold income, shown and sold converted.
class UI_OfferGift_SpecialOffer final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_SpecialOffer";

    void Init() override;
    void Draw();
    /// A gold reward counted in minutes of income becomes that gold; any other stays as it is.
    static std::shared_ptr<BaseItemData> ConvertGold(const std::shared_ptr<BaseItemData>& reward);

    std::shared_ptr<ChargePointInfo> mChargeData2, mChargeData3, mChargeData2_3, mChargeDataAnother;
    SharedList<BaseItemData> rewards2, rewards3, rewards2_3, rewardsAnother;

    View<Node> Popup_SO_1{this, "Popup_SO_1"};
    View<Text> TextGoldCount{this, "TextGoldCount"};
    View<Button> Btn_BuySpecialOffer_A{this, "Btn_BuySpecialOffer_A"};
    View<Text> PriceA{this, "PriceA"};
    View<Button> Btn_BuySpecialOffer_B{this, "Btn_BuySpecialOffer_B"};
    View<Text> PriceB{this, "PriceB"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> PriceAll{this, "PriceAll"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Popup_SO_2{this, "Popup_SO_2"};
    View<Node> SpecialOffer_2{this, "SpecialOffer_2"};
    View<Text> TextGoldCount2{this, "TextGoldCount2"};
    View<Button> Btn_BuyOfferAnother2{this, "Btn_BuyOfferAnother2"};
    View<Text> PriceAnother2{this, "PriceAnother2"};
    View<Node> SpecialOffer_3{this, "SpecialOffer_3"};
    View<Button> Btn_BuyOfferAnother3{this, "Btn_BuyOfferAnother3"};
    View<Text> PriceAnother3{this, "PriceAnother3"};
    View<Button> Btn_Close2{this, "Btn_Close2"};
    View<UI_EventExtend> Panel{this, "Panel"};
    /// Beside each pack's headline figure: its gems, with their count.
    View<Node> GemsA{this, "GemsA"};
    View<Node> GemsB{this, "GemsB"};
    View<Node> Gems2{this, "Gems2"};
    View<Node> Gems3{this, "Gems3"};

private:
    void Buy(const std::shared_ptr<ChargePointInfo>& product, const SharedList<BaseItemData>& rewards) const;
};
