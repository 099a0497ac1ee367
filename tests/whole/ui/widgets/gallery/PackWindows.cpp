// How the first-payment packs, the piggy bank, the token store and the midway pass open their windows, for the
// gallery.

#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/assets/Assets.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/BehaviourOffers.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "protocol/common/Offers.pb.h"
#include "support/player/Journey.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/shop/offers/SpecialGifts.h"
#include "ui/shop/offers/UI_OfferGift_SpecialOffer.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// A first-pay window opened as the play page's first-payment button opens it, with the player's gift.
Handle<Node> OpenFirstPay(std::string_view name) {
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name);
    first_pay::InitOpened(window, true, false);
    return window;
}

}  // namespace

// The first-payment button pressed, in each generation of the gift.
const AddToGallery kFirstPayComet{"UI_OfferGift_SpecialGift_Comet",
                                  {.open = [](Journey&) { return OpenFirstPay("UI_OfferGift_SpecialGift_Comet"); }}};
const AddToGallery kFirstPayOld{"UI_OfferGift_SpecialGift_Comet_Old",
                                {.open = [](Journey&) { return OpenFirstPay("UI_OfferGift_SpecialGift_Comet_Old"); }}};
const AddToGallery kFirstPayNew{"UI_OfferGift_SpecialGift_Comet_New",
                                {.open = [](Journey&) { return OpenFirstPay("UI_OfferGift_SpecialGift_Comet_New"); }}};
const AddToGallery kFirstPay2022{"UI_OfferGift_SpecialGift_Comet_New2022", {.open = [](Journey&) {
                                     return OpenFirstPay("UI_OfferGift_SpecialGift_Comet_New2022");
                                 }}};

// The play page's piggy button pressed with the bank that it shows.
const AddToGallery kPiggyBank{"UI_PiggyBank", {.before = HoldPiggyBank}};

// The play page's start pressed on the furthest stage after its failures: the midway offer, not yet bought.
const AddToGallery kMidway{"UI_Midway_Challenge", {}};

// The shop's token store button, with the tokens of a few weeks' ranking rewards: some exchanges within reach.
const AddToGallery kTokenStore{
    "UI_VantorToken_ExchangeStore",
    {.before = [] { Running<Storage>().AddBaseItemToStorage(ItemData::Create(ItemType::eWeekCoin, 45), false); }}};

// A fighter's pack, as its plane's buy link opens it.
const AddToGallery kFighterPack{"UI_OfferGift_FighterPack", {}};
const AddToGallery kFighterPackDark{"UI_OfferGift_FighterPack_Dark", {}};
const AddToGallery kFighterPackLight{"UI_OfferGift_FighterPack_Light", {}};
const AddToGallery kFighterPackSage{"UI_OfferGift_FighterPack_Sage", {}};
const AddToGallery kFighterPackWalker{"UI_OfferGift_FighterPack_Walker", {}};

// The play page's fighter-pack button: every fighter's pack in the carousel.
const AddToGallery kFighterPackAll{"UI_OfferGift_FighterPack_All",
                                   {.finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.5); }}};

// The play page's limited-time button, an hour into the day's discount, which runs for this window alone.
const AddToGallery kFighterPackLimitOff{
    "UI_OfferGift_FighterPack_LimitOff",
    PutBackAfter(
        {.before = [] { Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_ = Calendar::GetTimeStamp(false) - 3600; },
         .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.5); }},
        [] { return KeepAsIs(Manager<BehaviourOffers>().mShowRemotePlaneGiftTime_); })};

// A special gift's pop-up, for the second special pack.
const AddToGallery kSpecialGiftPopup{
    "UI_SpecialGift_Popup", {.open = [](Journey&) {
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SpecialGift_Popup::kName);
        window->GetComponent<UI_SpecialGift_Popup>()->InitWithChargeInfo(
            Running<Purchases>().GetChargeInfoByType(ChargeType::eSpecialGift2));
        return window;
    }}};

// The special offer's frame with the shop's card of its first pack put in it, as its data operation does.
const AddToGallery kSpecialGiftFrame{
    "UI_SpecialGift2", {.open = [](Journey&) {
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_SpecialGift2");
        const auto product = Running<Purchases>().GetChargeInfoByType(ChargeType::eSpecialGift2);
        REQUIRE(product);
        const Handle<Node> card = Instantiate(*Assets::LoadPrefab("Cells/SpecialGift"));
        // The special offer's pack counts its gold in minutes of income; whoever shows it hands over that gold.
        SharedList<BaseItemData> rewards;
        for (const auto& reward : product->rewards) rewards.push_back(UI_OfferGift_SpecialOffer::ConvertGold(reward));
        WindowPart<SpecialGiftSAComponent>(card).InitWithData(rewards, product->payID, false);
        WindowPart<UI_SpecialGift2>(window).Add(card);
        return window;
    }}};

// A returning player's windows: the free plane to choose, and the gold fighter's pack.
const AddToGallery kComeBackFighter{"UI_ComeBack_Fighter", {}};
const AddToGallery kComeBackGoldFighter{"UI_ComeBack_GlodFighter", {}};

// The play page's legend button: the three legend boxes.
const AddToGallery kLegendReappear{"UI_OfferGift_LegendReappear", {}};

// The shop's promotion-gift button: the planes not yet owned and the pack of the one shown; and its older list.
const AddToGallery kPlanePromotion{"UI_OfferGift_PlanePromotion_1", {}};
const AddToGallery kPlanePromotionList{"UI_OfferGift_PlanePromotion", {}};
