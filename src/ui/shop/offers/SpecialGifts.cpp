/*
 * Shows and sells special gift packs on the shop page's card, the in-battle shop's card and a
 * pop-up. Each of them holds a SpecialGiftPack, which pairs a product found by pay id with a
 * reward list, and hands its own elements to the shared Draw. The pack therefore has to be filled
 * before OnStart or Init runs, since both draw from it. An ordinary purchase sends the same list
 * that was drawn, while a first-pay pack on the battle card is taken by a separate route. Payment
 * results arrive as text messages, from which the pay id is read to update the shop card or close
 * a window.
 */
#include "ui/shop/offers/SpecialGifts.h"

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/BehaviourOffers.h"
#include "game/payments/ChargeType.h"
#include "game/session/Counts.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ChargePoints.h"
#include "protocol/common/Offers.pb.h"
#include "ui/shop/offers/FirstPayCard.h"
#include "ui/shop/offers/UI_OfferGift_SpecialOffer.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The second badge marks this discount; every other has the first.
constexpr int kSecondBadgeRatio = 8;

void DrawCell(Node& cell, const std::shared_ptr<BaseItemData>& reward) {
    // The lookup asks for the base class that the cells of both cards and the pop-up derive from,
    // so one callback serves all three rows. A copy without such a component is left as it is.
    if (const auto drawn = cell.GetComponent<SpecialGiftRewardCell>()) drawn->InitWithData(reward);
}

}  // namespace

// The reward cells.

void SpecialGiftRewardCell::InitWithData(const std::shared_ptr<BaseItemData>& data) {
    mData_ = data;
    // A null reward is still stored, but the count and icon keep whatever they showed before.
    if (!data) return;
    if (Text_Count) Text_Count->SetText(Counts::TileCountText(data->mCount_));
    if (Img_Icon) {
        ItemLook::ShowGlyph(*Img_Icon, ItemLook::GlyphOf(*data));
        data->GetIcon(ItemLook::Into(Img_Icon));
    }
}

void StageGiftRewardCell::InitWithData(const std::shared_ptr<BaseItemData>& data, int stageIndex) {
    // OnStart picks the colour from this index, so the cell must be given its data before it
    // starts.
    mStageIndex = stageIndex;
    SpecialGiftRewardCell::InitWithData(data);
}

void StageGiftRewardCell::OnStart() {
    // The looks repeat every three stages: indexes 1 and 4 show green, 2 and 5 purple, and 0 and 3
    // neither.
    Img_Green_I.SetActive(mStageIndex % 3 == 1);
    Img_Purple_I.SetActive(mStageIndex % 3 == 2);
}

// The pack and its drawing.

void SpecialGiftPack::InitWithData(const SharedList<BaseItemData>& rewards, int payId) {
    mRewardList = rewards;
    // The product may be missing for this pay id; the rewards can still be drawn then, but Buy
    // does nothing.
    mChargeData = Running<ChargePoints>().GetChargeInfoByPayId(payId);
}

void SpecialGiftPack::InitWithKAC(const KAC& pack, bool withPlane) {
    // The pack keeps its own copy, so the caller's object need not outlive the call.
    mKac_ = std::make_shared<KAC>(pack);
    mChargeData = Running<ChargePoints>().GetChargeInfoByPayId(static_cast<int>(pack.payid()));
    // Cleared before the product is checked, so an unknown pay id leaves an empty list and not the
    // rewards of an earlier call.
    mRewardList.clear();
    if (!mChargeData) return;
    // The shop card and the pop-up pass true, the battle card false. In the second case the
    // product's own rewards win, and the pack's are used only when the product lists none.
    if (withPlane) {
        mRewardList = offer::KacRewardsProductFirst(pack, mChargeData.get());
    } else {
        mRewardList = mChargeData->rewards.empty() ? offer::KacRewards(pack) : mChargeData->rewards;
    }
}

void SpecialGiftPack::Buy() const {
    if (mChargeData) offer::BuyWithRewards(mChargeData->payID, mRewardList, offer::IndexField::ePlane);
}

namespace special_gifts {

// A place passes only the elements it has, and those left out stay null and are skipped. A missing
// product leaves the price, title and badges untouched, while the rewards are still drawn.
void Draw(const SpecialGiftPack& pack, const SpecialGiftViews& views) {
    if (pack.mChargeData) {
        offer::ShowPrice(*pack.mChargeData, views.price, views.origin, views.priceGroup);
        if (views.title) views.title->SetText(pack.mChargeData->name());
        // One badge shows at a time: a ratio of 8 turns on the second, and any other value, such
        // as 7, the first.
        if (views.offer1) views.offer1->SetActive(pack.mChargeData->priceRatio != kSecondBadgeRatio);
        if (views.offer2) views.offer2->SetActive(pack.mChargeData->priceRatio == kSecondBadgeRatio);
    }
    if (views.cellTemplate) offer::FillRowWithPlus(*views.cellTemplate, views.plus, pack.mRewardList, &DrawCell);
    if (!views.description) return;
    const std::string text = offer::RewardDescription(pack.mRewardList);
    // The pop-up sets the flag, so its description is used as a key for the localizer; the two
    // cards show the text directly.
    views.description->SetText(views.localizeDescription ? Localizer::Get(text) : text);
}

}  // namespace special_gifts

// The shop page's card.

void SpecialGiftSAComponent::InitWithData(const SharedList<BaseItemData>& rewards, int payId, bool remote) {
    mPack.InitWithData(rewards, payId);
    isRemotePack = remote;
}

void SpecialGiftSAComponent::InitWithKAC(const KAC& pack) {
    mPack.InitWithKAC(pack, true);
}

void SpecialGiftSAComponent::RefreshUI() {
    if (Price_SpecialGift) Layouts::RebuildNow(*Price_SpecialGift);
}

void SpecialGiftSAComponent::OnStart() {
    // An empty pack is neither drawn nor made clickable, but the listeners below are still added.
    if (!mPack.mRewardList.empty()) {
        if (mPack.mChargeData && Bg_Gift) Bg_Gift->OnClick.Add(this, [this] { mPack.Buy(); });
        special_gifts::Draw(mPack, {.title = Text_Title.Get(),
                                    .offer1 = Img_Offer_1.Get(),
                                    .offer2 = Img_Offer_2.Get(),
                                    .description = Text_Gift_Desc.Get(),
                                    .cellTemplate = SpecialGift_Item.Get(),
                                    .plus = Img_Add_SpecialGift.Get(),
                                    .priceGroup = Price_SpecialGift.Get(),
                                    .price = Text_Price_SpecialGift.Get(),
                                    .origin = Text_OriginalPrice_SpecialGift.Get()});
    }
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& text) {
        // Only a remote pack reacts, and only to a payment for its own product; the message goes
        // to every listener, whatever was bought.
        if (isRemotePack && mPack.mChargeData && offer::LenientPayId(text) == mPack.mChargeData->payID) {
            // The purchase is marked and saved before the shop page is told to refresh, so the
            // refresh already finds the mark set.
            Manager<BehaviourOffers>().mPayRemoteSpecialPackTag_ = true;
            SaveSection(ArchiveSection::eUserProperties);
            UI_Manager::Refresh("RefreshPageShop", "");
        }
        // This runs for any payment result, matching or not, and only lays out the price group
        // again.
        RefreshUI();
    });
    // New store prices redraw just the price; the rewards, badges and description stay as OnStart
    // drew them.
    UI_Manager::Listen(this, "KeloSdk_RefreshChargePriceInfo", [this](const std::string&) {
        if (mPack.mChargeData)
            offer::ShowPrice(*mPack.mChargeData, Text_Price_SpecialGift.Get(), Text_OriginalPrice_SpecialGift.Get(),
                             Price_SpecialGift.Get());
    });
}

// The in-battle shop's card.

void SpecialGift_GameSAComponent::InitWithData(const SharedList<BaseItemData>& rewards, int payId) {
    mPack.InitWithData(rewards, payId);
}

void SpecialGift_GameSAComponent::InitWithKAC(const KAC& pack) {
    mPack.InitWithKAC(pack, false);
}

void SpecialGift_GameSAComponent::InitAsFirstPay(const KAC& pack) {
    mPack.mKac_ = std::make_shared<KAC>(pack);
    mPack.mChargeData = Running<ChargePoints>().GetChargeInfoByPayId(static_cast<int>(pack.payid()));
    // The tag is read once and kept, so the rewards shown and the ones taken on a press follow the
    // same choice even if the bag's tag changes in between.
    mFirstPayTag_ = Running<EquipmentBag>().mFirstPayGiftEquipTag_;
    mPack.mRewardList = mPack.mChargeData ? first_pay::Rewards(pack, mFirstPayTag_) : SharedList<BaseItemData>();
}

void SpecialGift_GameSAComponent::OnStart() {
    if (mPack.mRewardList.empty()) return;
    if (mPack.mChargeData && Bg_Gift) {
        Bg_Gift->OnClick.Add(this, [this] {
            // A negative tag means an ordinary purchase. Otherwise the first-pay route needs the
            // stored pack, which InitAsFirstPay fills together with the tag.
            if (mFirstPayTag_ < 0) return mPack.Buy();
            first_pay::Take(*mPack.mKac_, mFirstPayTag_, mPack.mChargeData.get(), mPack.mRewardList);
        });
    }
    special_gifts::Draw(mPack, {.title = Text_Title.Get(),
                                .offer1 = Img_Offer_1.Get(),
                                .offer2 = Img_Offer_2.Get(),
                                .description = Text_Gift_Desc.Get(),
                                .cellTemplate = SpecialGift_Item_Game.Get(),
                                .plus = Img_Add.Get(),
                                .priceGroup = Price.Get(),
                                .price = Text_Price.Get(),
                                .origin = Text_OriginalPrice.Get()});
}

// The pop-up.

void UI_SpecialGift_Popup::InitWithKAC(const KAC& pack) {
    mPack.InitWithKAC(pack, true);
}

void UI_SpecialGift_Popup::InitWithChargeInfo(const std::shared_ptr<ChargePointInfo>& product) {
    mPack.mChargeData = product;
    // Emptied before the null check, so a missing product leaves nothing to draw or buy.
    mPack.mRewardList.clear();
    if (!product) return;
    // A pack of the special offer counts its gold in minutes of the player's income, and is sold and shown as that
    // gold.
    const int type = offer::ChargeTypeOf(product->payID);
    const bool minutes = type == static_cast<int>(ChargeType::eSpecialGift2) ||
                         type == static_cast<int>(ChargeType::eSpecialGift3New) ||
                         type == static_cast<int>(ChargeType::eSpecialGift2_3);
    for (const auto& reward : product->rewards)
        mPack.mRewardList.push_back(minutes ? UI_OfferGift_SpecialOffer::ConvertGold(reward) : reward);
}

void UI_SpecialGift_Popup::Init() {
    const auto close = offer::CloseAction(*this, offer::CloseForm::eRemoval, true);
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, close);
    if (Bg_Gift) Bg_Gift->OnClick.Add(this, [this] { mPack.Buy(); });
    // The pop-up has no discount badges, so those two fields are left out and Draw skips them.
    special_gifts::Draw(mPack, {.title = Text_Title.Get(),
                                .description = Text_Gift_Desc.Get(),
                                .cellTemplate = SpecialGiftPopup_Item.Get(),
                                .plus = Img_Add.Get(),
                                .priceGroup = Price.Get(),
                                .price = Text_Price.Get(),
                                .origin = Text_OriginalPrice.Get(),
                                .localizeDescription = true});
    const auto removal = offer::CloseAction(*this, offer::CloseForm::eRemoval, false);
    // The payment is matched by charge type and not by the pay id of the pack shown. The close
    // action is captured by value, because the local one is gone once Init returns.
    Listen("PaymentResultWithPayload", [removal](const std::string& text) {
        const int type = offer::ChargeTypeOf(offer::LenientPayId(text));
        if (type == static_cast<int>(ChargeType::eSpecialGift) || type == static_cast<int>(ChargeType::eSpecialGift2))
            removal();
    });
}

// The frame.

void UI_SpecialGift2::Init() {
    const auto removal = offer::CloseAction(*this, offer::CloseForm::eRemoval, false);
    // The button and the payment listener share one close action, so both ways out end the window
    // alike.
    if (Btn_Close) Btn_Close->OnClick.Add(this, removal);
    Listen("PaymentResultWithPayload", [removal](const std::string& text) {
        if (offer::ChargeTypeOf(offer::LenientPayId(text)) == static_cast<int>(ChargeType::eSpecialGift2)) removal();
    });
}

void UI_SpecialGift2::Add(const Handle<Node>& content) {
    if (!content || !Root) return;
    content->SetParent(*Root, Keep::eLocal);
    // Interface content is moved to the root's origin; content without a UiRect keeps the local
    // position it came with.
    if (content->GetComponent<UiRect>()) content->SetLocalPosition(Vec3(0.f));
}

REGISTER_CLASS(SpecialGiftRewardCell, Component);
REGISTER_CLASS(SpecialGift_ItemSAComponent, SpecialGiftRewardCell);
REGISTER_CLASS(SpecialGift_Item_GameSAComponent, SpecialGiftRewardCell);
REGISTER_CLASS(SpecialGiftPopup_ItemSAComponent, SpecialGiftRewardCell);
REGISTER_CLASS(StageGiftRewardCell, SpecialGiftRewardCell);
REGISTER_CLASS(Gift_ItemSAComponent, StageGiftRewardCell);
REGISTER_CLASS(Gift_Item_GameSAComponent, StageGiftRewardCell);
REGISTER_CLASS(SpecialGiftSAComponent, Component);
REGISTER_CLASS(SpecialGift_GameSAComponent, Component);
REGISTER_CLASS(UI_SpecialGift_Popup, OfferWindow);
REGISTER_CLASS(UI_SpecialGift2, OfferWindow);
