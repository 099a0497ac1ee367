#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/shop/offers/OfferWindow.h"

class ChargePointInfo;

/// The shop's card of one stage gift: the stage's title and colour, its rewards in a row with plus signs, and its
/// price; the whole card buys it, paid as its rewards.
class StageGiftSAComponent final : public Component {
public:
    /// A missing gift leaves the card as it was.
    void InitWithData(std::shared_ptr<ChargePointInfo> gift, int index);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    int mIndex = 0;
    std::shared_ptr<ChargePointInfo> mGiftData;

    View<Button> Bg_Gift{this, "Bg_Gift"};
    View<Text> Text_Title{this, "Text_Title"};
    View<Node> Img_Offer{this, "Img_Offer"};
    View<Node> Img_Offer_1{this, "Img_Offer_1"};
    View<Node> Img_Green{this, "Img_Green"};
    View<Node> Img_Purple{this, "Img_Purple"};
    View<Text> Text_Price_StageGift{this, "Price_StageGift/Price/Text_Price_StageGift"};
    View<Text> Text_OriginalPrice_StageGift{this, "Price_StageGift/Text_OriginalPrice_StageGift"};
    View<Node> Price_StageGift{this, "Price_StageGift"};
    View<Node> Gift_Item{this, "Gift_Item"};
    View<Node> Img_Add_StageGift{this, "Img_Add_StageGift"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};

private:
    void OnStart() override;
    void InitUI();
    void Buy() const;
    /// The price group is laid out again a moment after its labels change.
    void RelayPrice();
    Routine WaitToRelayPrice();

    bool mStarted_ = false;
};
