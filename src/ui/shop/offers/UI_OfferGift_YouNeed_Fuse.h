#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "ui/shop/offers/OfferWindow.h"

class BaseEquipmentData;

/// Sells, for gems, the piece that the bag offers because it completes a forge of three: the purple price or the
/// higher one from the settings, and its own line of text for each.
class UI_OfferGift_YouNeed_Fuse final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_YouNeed_Fuse";

    /// The bag's cell of an offered piece opens it so; null when it cannot open.
    static Handle<UI_OfferGift_YouNeed_Fuse> Open(std::shared_ptr<BaseEquipmentData> piece);
    /// Before the window starts.
    void InitWithData(std::shared_ptr<BaseEquipmentData> piece) { mData = std::move(piece); }
    void Init() override;
    /// The gems that the piece costs.
    static int PriceOf(const BaseEquipmentData& piece);

    std::shared_ptr<BaseEquipmentData> mData;
    int mCostGem = 0;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Node> Equip_ItemList{this, "Equip_ItemList"};
    View<Button> Btn_BuyFuse{this, "Btn_BuyFuse"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_Tips_Fuse_1{this, "Text_Tips_Fuse_1"};
    View<Text> Text_Tips_Fuse_2{this, "Text_Tips_Fuse_2"};

private:
    void OnOfferDisposed() override;
    void Buy();
    /// What a sale of the piece ends here: the bag's offer of it, and the analytics.
    static void Bought(const std::shared_ptr<BaseEquipmentData>& piece, int price);

    offer::PooledRewardViews mEquipItem;
    std::function<void()> mClose_;
    bool mBuying_ = false;
};
