/*
 * Sells the first-payment gift from a card in the shop: it shows a banner, the rewards and the
 * price, and turns a tap into a purchase or into the weapon-choice window. InitWithKAC has to run
 * before OnStart, because it resolves the generation tag, the product and the rewards that OnStart
 * draws and wires. The tag then steers the rest: the banner, the leading reward and the branch in
 * Take. Payment results and price updates arrive later as named events.
 */
#include "ui/shop/offers/FirstPayCard.h"

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/localization/TextList.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/HomePopFlags.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/Tips.h"
#include "protocol/common/Offers.pb.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr std::string_view kGiftCategory = "ShowGameGift";
/// The show text that names the weapon still to be chosen.
constexpr int kChoiceText = 174;

/// What leads the pack on the card, by the gift's generation.
std::shared_ptr<BaseItemData> LeadingOf(int tag) {
    // In generation 1 the player still has to choose the weapon, so the piece created here only
    // holds the first place, and Draw shows it as a plus sign under a text of its own. A tag
    // outside 0 to 3, such as the initial -1 of mTag_, has no leading item.
    switch (tag) {
        case 0:
            return Storage::CreateBaseItem(3, 3, 1);
        case 1:
            return Storage::CreateBaseItem(11, 12, 1);
        case 2:
            return Storage::CreateBaseItem(1, 1, 1);
        case 3:
            return Storage::CreateBaseItem(1, 6, 1);
        default:
            return nullptr;
    }
}

}  // namespace

namespace first_pay {

SharedList<BaseItemData> Rewards(const KAC& pack, int tag) {
    return offer::KacRewards(pack, LeadingOf(tag));
}

void Take(const KAC& pack, int tag, const ChargePointInfo* product, const SharedList<BaseItemData>& rewards) {
    // Generation 1 does not buy from here, since its payload needs the chosen weapon; the window
    // opened here sends the purchase itself.
    if (tag == 1) {
        const Handle<Node> window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_SpecialGift_Comet_New::kName);
        if (const auto gift = window ? window->GetComponent<FirstPayGiftWindow>() : nullptr)
            gift->InitWithKAC(pack, true, false);
    } else if (product) {
        offer::BuyWithRewards(product->payID, rewards, offer::IndexField::ePlane);
    }
}

}  // namespace first_pay

void SpecialGiftCometMain_ItemSAComponent::InitWithData(const std::shared_ptr<BaseItemData>& data, bool spelTag) {
    if (!data) return;
    ImgPurple.SetActive(data->mBaseItemType_ == BaseItemType::eEquipment);
    if (Text_Count) {
        Text_Count.SetActive(data->mCount_ > 0);
        Text_Count->SetText(Counts::TileCountText(data->mCount_));
    }
    Plus_Icon.SetActive(spelTag);
    Img_Icon.SetActive(!spelTag);
    if (!spelTag && Img_Icon) {
        ItemLook::ShowGlyph(*Img_Icon, ItemLook::GlyphOf(*data));
        data->GetIcon(ItemLook::Into(Img_Icon));
    }
}

void SpecialGift_CometSAComponent::InitWithKAC(const KAC& pack) {
    // The card keeps its own copy of the offer, so a tap can still use it once the caller's
    // message is gone.
    mKac_ = std::make_shared<KAC>(pack);
    mTag_ = Running<EquipmentBag>().mFirstPayGiftEquipTag_;
    mChargeData = Running<ChargePoints>().GetChargeInfoByPayId(static_cast<int>(pack.payid()));
    mRewardList = first_pay::Rewards(pack, mTag_);
}

void SpecialGift_CometSAComponent::OnStart() {
    if (!mRewardList.empty()) {
        // Without a product there is no pay id to buy, so the card is drawn but takes no tap.
        if (mChargeData && Bg_PlanePack) Bg_PlanePack->OnClick.Add(this, [this] { OnClick(); });
        Draw();
    }
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& text) {
        // The event may concern another product, so only this card's pay id counts.
        if (!mChargeData || offer::LenientPayId(text) != mChargeData->payID) return;
        analytics::TrackEvent(kGiftCategory, "text,discountpack_buy_shop");
        RefreshUI();
    });
    UI_Manager::Listen(this, "KeloSdk_RefreshChargePriceInfo", [this](const std::string&) {
        if (mChargeData) offer::ShowPrice(*mChargeData, Text_Price.Get(), Text_OriginalPrice.Get(), Price_Group.Get());
    });
}

void SpecialGift_CometSAComponent::Draw() {
    // At most one banner shows; a tag outside 0 to 3 hides all four.
    Img_FightShow_Comet_New.SetActive(mTag_ == 0);
    Img_FightShow_Comet_NewFree.SetActive(mTag_ == 1);
    Img_FightShow_Comet_Old.SetActive(mTag_ == 2);
    Img_FightShow_Comet_New2022.SetActive(mTag_ == 3);
    if (mChargeData) offer::ShowPrice(*mChargeData, Text_Price.Get(), Text_OriginalPrice.Get(), Price_Group.Get());
    if (!SpecialGiftCometMain_Item) return;
    std::vector<std::string> parts;
    for (size_t index = 0; index < mRewardList.size(); ++index) {
        const auto& reward = mRewardList[index];
        if (!reward) continue;
        Handle<Node> cell(SpecialGiftCometMain_Item.Get());
        // The first reward fills the template itself and each later one a clone of it. A clone may
        // carry over the first reward's look, such as the plus sign, which InitWithData then
        // overwrites.
        if (index > 0) cell = Instantiate(*SpecialGiftCometMain_Item, SpecialGiftCometMain_Item->Parent());
        const bool choice = index == 0 && mTag_ == 1;
        if (const auto drawn = cell->GetComponent<SpecialGiftCometMain_ItemSAComponent>())
            drawn->InitWithData(reward, choice);
        const std::string name = choice ? Tips::GetShowText(kChoiceText) : reward->mName_();
        parts.push_back(Format("{0} {1}", name, Counts::TileCountText(reward->mCount_)));
    }
    if (Text_PlanePack_Desc) Text_PlanePack_Desc->SetText(TextList(parts));
}

void SpecialGift_CometSAComponent::RefreshUI() {
    if (Price_Group) Layouts::RebuildNow(*Price_Group);
}

void SpecialGift_CometSAComponent::OnClick() {
    analytics::TrackEvent(kGiftCategory, "text,discountpack_click");
    if (mKac_) first_pay::Take(*mKac_, mTag_, mChargeData.get(), mRewardList);
    // Disposing of a gift window sets the same flag, so a tap on the card counts as having seen
    // the offer too.
    bool& shown = Manager<HomePopFlags>().mIsShowFirstPaymanetGift_;
    if (!shown) shown = true;
}

void SpecialGift_CometSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ SpecialGift_CometSAComponent:]{0}", text);
}

REGISTER_CLASS(SpecialGiftCometMain_ItemSAComponent, Component);
REGISTER_CLASS(SpecialGift_CometSAComponent, Component);
