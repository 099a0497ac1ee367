#pragma once

#include <memory>

#include "engine/ui/graphics/Image.h"
#include "ui/shop/offers/OfferWindow.h"

namespace first_pay {

/// What the first-pay gift holds wherever it is sold: the leading reward of the gift's generation `tag`, then the
/// offer's gold, gems and goods. The product's own list names every weapon the choice may take, and is no content.
SharedList<BaseItemData> Rewards(const KAC& pack, int tag);
/// A tap on a card of the first-pay gift: the weapon generation opens its choice, every other buys the pack.
void Take(const KAC& pack, int tag, const ChargePointInfo* product, const SharedList<BaseItemData>& rewards);

}  // namespace first_pay

/// A reward of the shop's first-pay card: its icon, or for the weapon still to be chosen a plus sign.
class SpecialGiftCometMain_ItemSAComponent final : public Component {
public:
    /// `spelTag`: the cell stands for the weapon that the player will choose.
    void InitWithData(const std::shared_ptr<BaseItemData>& data, bool spelTag);
    void ClearUIComponents() {}

    View<Node> ImgPurple{this, "ImgPurple"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Node> Plus_Icon{this, "Plus_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};

/// The first-pay gift as a card at the head of the shop's stage gifts: a banner of the gift's generation, its rewards
/// and price; a tap buys it, or in the weapon generation opens the choice.
class SpecialGift_CometSAComponent final : public Component {
public:
    void InitWithKAC(const KAC& pack);
    /// Lines the price group up again.
    void RefreshUI();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<KAC> mKac_;
    SharedList<BaseItemData> mRewardList;
    std::shared_ptr<ChargePointInfo> mChargeData;

    View<Text> Text_Title{this, "Text_Title"};
    View<Button> Bg_PlanePack{this, "Bg_PlanePack"};
    View<Node> Img_FightShow_Comet_Old{this, "Img_FightShow_Comet_Old"};
    View<Node> Img_FightShow_Comet_New{this, "Img_FightShow_Comet_New"};
    View<Node> Img_FightShow_Comet_NewFree{this, "Img_FightShow_Comet_NewFree"};
    View<Node> Img_FightShow_Comet_New2022{this, "Img_FightShow_Comet_New2022"};
    View<Text> Text_PlanePack_Desc{this, "Text_PlanePack_Desc"};
    View<Node> SpecialGiftCometMain_Item{this, "SpecialGiftCometMain_Item"};
    View<Node> Price_Group{this, "Price_Group"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Text> Text_Price{this, "Text_Price"};

private:
    void OnStart() override;
    void Draw();
    void OnClick();
    int mTag_ = -1;
};
