/*
 * Turns a finished store payment into what the player receives. A success records the pay id,
 * applies the product's own effects by its charge type or runs a callback registered for it, then
 * decrypts the delivery, adds its goods to the storage and shows them. Booking the spending comes
 * last; it takes the granted goods from mLastGranted_ and the wallet counts read before the
 * granting. A card that is held already ends this chain before any goods are granted, and an
 * exception ends it wherever it is thrown.
 */
#include "game/payments/PaymentGranting.h"

#include <cmath>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/platform/HttpRequest.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/FlashSaleChoice.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/payments/SpendingRecords.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/session/NetConnecting.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/RewardWindows.h"
#include "game/sync/ServerSync.h"
#include "game/sync/SpecialOffers.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "net/convert/ItemConverters.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/hangar/HangarSections.h"
#include "save/sections/offers/OfferSections.h"
#include "save/sections/offers/RewardSections.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"
#include "tables/TotalPayTier.h"

namespace {

/// Pay ids from here on name the same product as the id 10000 below.
constexpr int kPayIdOffset = 10000;
// Pilot indices 0 to 6 are accepted; others are dropped before the roster is asked.
constexpr int kPilotCount = 7;
/// The video tickets of the feedback mail.
constexpr int kTicketTable = 11;
constexpr int kTicketRow = 45;
constexpr int kFeedbackTitle = 88;
constexpr int kFeedbackBody = 89;

using enum ChargeType;

bool Is(int type, std::initializer_list<ChargeType> types) {
    return std::ranges::any_of(types, [type](ChargeType one) { return static_cast<int>(one) == type; });
}

bool InRange(int type, ChargeType first, ChargeType last) {
    return type >= static_cast<int>(first) && type <= static_cast<int>(last);
}

// No value for empty or unreadable text, so that callers can tell "nothing delivered" from index
// 0.
std::optional<int> ParseIndex(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return TryParse<int>(text);
}

// Rounds up to whole cents: 4.991 becomes 499.1, then 500, then 5.00. The running sums pass
// through here after each addition, so they stay at whole cents.
float CeilCents(float value) {
    return std::ceil(value * 100.f) / 100.f;
}

// Called after the new card or medal state is stored, so that whatever listens redraws from it.
void CardEvents() {
    UI_Manager::Refresh("RefreshActivityLevelItem");
    UI_Manager::Refresh("RefreshTimeChestBox");
}

// A purchase can be applied while no UI manager exists; there is nothing to close then.
void CloseWindow(std::string_view name) {
    if (const auto manager = UI_Manager::GetInstance()) manager->RemoveWindowByName(name);
}

void SaveMonthCards() {
    RewardSections::SaveMonthCardInfo(CurrentArchive(), true);
}

// Must run after the new card's flag or date is set, because it asks whether both cards are held
// now. The extra activity play is added only if the pair was not yet held when the last list of
// activities came, so renewing one card of a known pair adds none.
void SuperCardRule() {
    MonthCards& cards = Manager<MonthCards>();
    if (!cards.IsSuperMonthCard()) return;
    Manager<PersonFields>().mDoubleMonthCardFreeEpicBoxTag_ = true;
    if (!cards.mIsSuperMonthCardBeforeActivitesUpdate) Running<ActivityEntryGrants>().AddActivityPlayTimes(1);
}

void ComeBackRule() {
    SupplyOffers& supply = Manager<SupplyOffers>();
    // A tag of 0 means that there is nothing to end, and the section is not written.
    if (supply.mComeBackSupplyTag_ == 0) return;
    supply.mComeBackSupplyTag_ = 0;
    SaveSection(ArchiveSection::eSupply);
}

/// A card held as a subscription, or for good: false when it is held already, which ends the granting.
bool BuyHeldCard(bool honour, bool forever) {
    Purchases& purchases = Running<Purchases>();
    bool& held = honour ? purchases.mHonorCardVipGotTage_ : purchases.mCardVipGotTag_;
    // This test stands before all changes: for a card that is already held, no timestamp, mail or
    // activity count is touched, and the false travels up through ApplyChargeType to stop the
    // granting.
    if (held) return false;
    held = true;
    const uint64_t now = Manager<Calendar>().mSyncTime_;
    // The time of the last reward mail goes back to 0 before the mail is sent further down, so a
    // time left from an earlier holding of the card does not remain.
    VipMails& mails = Manager<VipMails>();
    (honour ? mails.mLastSendHonorCardVipGoodsTimestamp_ : mails.mLastSendDiscountsCardVipGoodsTimestamp_) = 0;
    LoginState& login = Manager<LoginState>();
    (honour ? login.mLastBuyHonorCardTimestamp_ : login.mLastBuyDiscountCardTimestamp_) = now;
    // Only the card for good stores a date with the month cards, and only here do the rule for
    // both cards and the extra activity buy apply. A subscription rests on the flag alone.
    if (forever) {
        MonthCards& cards = Manager<MonthCards>();
        (honour ? cards.mHonorCardFoeverPurchaseDate_ : cards.mDiscountsCardFoeverPurchaseDate_) =
            static_cast<int64_t>(now);
        SuperCardRule();
        if (honour && !cards.mIsHonorCardBeforeActivitesUpdate) Running<ActivityEntryGrants>().AddActivityBuyTimes(1);
        SaveMonthCards();
    }
    honour ? mails.SendHonorCardVipRewardMail() : mails.SendDiscountsCardVipGoodsRewardMail();
    SaveSection(ArchiveSection::eOtherInfo2);
    CardEvents();
    return true;
}

// Starts the 30 days afresh by overwriting the date. Buying again with 10 days left therefore
// gives 30 days from now, not 40. The collected daily rewards are reset along with it, as they
// belong to the earlier period.
void BuyMonthCard(bool honour, bool discounted) {
    MonthCards& cards = Manager<MonthCards>();
    const auto now = static_cast<int64_t>(Manager<Calendar>().mSyncTime_);
    if (honour) {
        cards.DistinguishedMonthCardRewardIndexes = 0;
        cards.mDistinguishedMonthCardPurchasingDate_ = now;
        // The same condition as in the date setters of MonthCards: without a synced clock the date
        // is 0, which counts as no card, so no mail is prepared.
        if (now != 0) Manager<VipMails>().GeneratorDistinguishedMonthCardMailReward();
    } else {
        cards.MonthCardRewardIndexes = 0;
        cards.mMonthCardPurcchasingDate_ = now;
        if (now != 0) Manager<VipMails>().GeneratorMonthCardMailReward();
    }
    SuperCardRule();
    if (honour && !cards.mIsHonorCardBeforeActivitesUpdate) Running<ActivityEntryGrants>().AddActivityBuyTimes(1);
    // The discounted product also uses up one discount item of its card; the full-priced ones
    // leave the storage alone.
    if (discounted) {
        Running<Storage>().ConsumeStorageItem(
            honour ? ItemType::eHonorCard_Discount : ItemType::eDiscountsCard_Discount, 1, true);
    }
    SaveMonthCards();
}

/// The offers that end once bought. They are ended here rather than by their windows, which may have closed before
/// the purchase is answered, or, for an order delivered at the next start, were never open.
void EndBoughtOffer(int payId, int type) {
    SupplyOffers& supply = Manager<SupplyOffers>();
    GiftOffers& gifts = Manager<GiftOffers>();
    if (Is(type, {eSupplyEquipBlue, eSupplyEquipPurple})) {
        // The type and the equipment picked for it go together, so that no list is left over
        // without its offer.
        supply.mEquipSupplyType_ = 0;
        supply.mSupplyEquipments_.clear();
        SaveSection(ArchiveSection::eSupply);
    } else if (InRange(type, eEquipMTSupply1, eEquipMTSupply4)) {
        supply.mEquipMTSupplyLv_ = 0;
        supply.mEquipMTSupplyType_ = GoodType::eNone;
        SaveSection(ArchiveSection::eSupply);
    } else if (Is(type, {eEpicGift, ePerfectEpicGift})) {
        (type == static_cast<int>(eEpicGift) ? gifts.mIsBuyEpicGift_ : gifts.mIsBuyPerfectEpicGift_) = true;
        SaveSection(ArchiveSection::eOtherInfo2);
    } else if (type == static_cast<int>(eStageFailedPackForNoPay) ||
               InRange(type, eStageFailedPackNew1, eStageFailedPackNew5)) {
        // The failure, level and login packs all end in this way, by setting their start time to
        // 0; each has its own field.
        Manager<FailureOffer>().mCurStageFailedGiftStartTime_ = 0;
        SaveSection(ArchiveSection::eOtherInfo2);
    } else if (InRange(type, eLevelPackNew5, eLevelPackNew50)) {
        gifts.mCurlevelGiftStartTime_ = 0;
        SaveSection(ArchiveSection::eOtherInfo2);
    } else if (Is(type, {eLoginPackNew3, eLoginPackNew7})) {
        gifts.mCurLoginGiftStartTime_ = 0;
        SaveSection(ArchiveSection::eOtherInfo2);
    } else if (InRange(type, eMonthlyGift1, eMonthlyGift3)) {
        // The distance from the first monthly gift, so the first has index 0 and the next one 1.
        const int index = type - static_cast<int>(eMonthlyGift1);
        auto& bought = Manager<PersonFields>().mMonthlyGiftBuyTimes_;
        // The list may be shorter than the index, or empty. For index 2, an empty list grows to 0,
        // 0, 0 and then becomes 0, 0, 1.
        if (static_cast<int>(bought.size()) <= index) bought.resize(index + 1, 0);
        bought[index] = 1;
        Manager<SpendingRecords>().SaveMonthlyGiftData(CurrentArchive(), true);
        // The pack's picks go once its card, if it is still there, has reported them with the purchase.
        Manager<DelayedActions>().PushActionNextFrame([index] {
            // The index is captured by value because this runs on the next frame, after the
            // enclosing function has returned. The records are saved a second time only if there
            // was a pick to erase.
            SpendingRecords& records = Manager<SpendingRecords>();
            if (records.mSelectMonthlyGiftItemDic_.erase(index) > 0)
                records.SaveMonthlyGiftData(CurrentArchive(), true);
        });
    }
    // The home page's last-chance pack and the flash sale's packs are known by their pay ids; a pilot's set is sold
    // as three packs.
    if (const auto& pack = Manager<BehaviourOffers>().mRemotePackage_home_freepack; pack && pack->payId == payId) {
        gifts.mIsBuyHomeFreePack_ = true;
        gifts.mIsBuyHomeFreePackToday_ = true;
        MenuSections::SaveClickMenuBarData(CurrentArchive(), true);
        UI_Manager::Refresh("HideBuyRemotePackBtn");
    }
    // Runs for each product that is applied, whether or not it belongs to the flash sale; the two
    // conditions tell BookPurchase whether the pilot set is on offer and whether the type is one
    // of the sale's.
    FlashSaleChoice::BookPurchase(payId, Manager<UserDistinctOffer>().UD_RecordIndex1_ == FlashSaleChoice::kPilotNeed,
                                  InRange(type, eFlashSaleOffer1, eFlashSaleOffer40));
}

}  // namespace

// Applies what a product brings besides its delivered goods, with one branch for each group of
// charge types. The result is false only for a held card that the player has already, and the
// caller must then grant nothing. Ending the bought offer comes first, so it happens even in that
// case. Only the gem packs change needTitle, to false.
bool PaymentGranting::ApplyChargeType(int payId, int type, bool& needTitle) {
    EndBoughtOffer(payId, type);
    const std::string pack = std::to_string(payId);
    Purchases& purchases = Running<Purchases>();
    GiftOffers& gifts = Manager<GiftOffers>();
    PaymentHistory& history = Manager<PaymentHistory>();
    if (type == static_cast<int>(eGiftGrowth)) {
        // The message may be absent, hence the test. Clearing the field makes it read as if the
        // pack had not been sent.
        if (purchases.mPaymentKAC_) purchases.mPaymentKAC_->clear_dailypack1();
    } else if (InRange(type, eDiamond1, eDiamond6)) {
        needTitle = false;
        // One bit for each pack: eDiamond1 gives 1 << 0 = 1 and eDiamond6, five further on, 1 << 5
        // = 32. The section is saved only when the bit is new, so applying the same pack again
        // writes nothing.
        const int bit = 1 << (type - static_cast<int>(eDiamond1));
        if ((history.mBoughtDoubleDiamondBit_ & bit) == 0) {
            history.mBoughtDoubleDiamondBit_ |= bit;
            SaveSection(ArchiveSection::eOtherInfo);
        }
    } else if (Is(type, {eMedalSilver, eMedalSilverNew, eMedalGold, eMedalGoldNew, eMedalSilverIOS, eMedalGoldIOS})) {
        const bool gold = Is(type, {eMedalGold, eMedalGoldNew, eMedalGoldIOS});
        // The names mislead here: the two IOS products use mMedalGotTagNew_, while those with New
        // in their name share mMedalGotTag_ with the oldest ones.
        int& tag = Is(type, {eMedalSilverIOS, eMedalGoldIOS}) ? purchases.mMedalGotTagNew_ : purchases.mMedalGotTag_;
        if (gold) {
            // A tag only rises: gold lifts 0 or 1 to 2, and silver lifts 0 to 1 but leaves a 2 as
            // it is. The ticket time below is reset on each gold purchase, even when the tag is at
            // 2 already.
            if (tag <= 1) tag = 2;
            Manager<VipMails>().mLastSendVipMovieTicketTimestamp = 0;
        } else if (tag < 1) {
            tag = 1;
        }
        SaveSection(ArchiveSection::eOtherInfo);
        CardEvents();
    } else if (Is(type, {eBattlePass, eBattlePassNew})) {
        SeasonPass& pass = Running<SeasonPass>();
        pass.mHasPassToken_ = true;
        // The season's number is kept beside the flag, so that the paid season can be told from a
        // later one.
        pass.mTokenSeasonInt_ = pass.mPassSeasonInt_;
        // The same purchase opens the duel pass's paid track.
        PvpCatalogue& duel = Running<PvpCatalogue>();
        duel.mHasPvpPassToken_ = true;
        duel.mPvpTokenSeasonInt_ = duel.mPvpPassSeasonInt_;
        RewardSections::SavePassInfo(CurrentArchive(), true);
    } else if (type == static_cast<int>(ePlaneGoddess)) {
        if (const auto plane = Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(6))) plane->mGotTag_ = true;
        HangarSections::SavePlaneData(CurrentArchive(), true);
    } else if (type == static_cast<int>(eSpecialGift)) {
        // The first-pay gift is also what a returning player's supply offers.
        ComeBackRule();
        if (!gifts.mCanPopDailyGiftTag_) {
            gifts.mCanPopDailyGiftTag_ = true;
            SaveSection(ArchiveSection::eOtherInfo);
        }
        // The gift is cleared from the message before the refresh, so that the refresh no longer
        // finds it there.
        if (purchases.mPaymentKAC_) purchases.mPaymentKAC_->clear_specialgift();
        Running<SpecialOffers>().RefreshSpecialKACs(true);
    } else if (Is(type, {eSpecialGift2, eSpecialGift3New, eSpecialGift4})) {
        // The bought gift's own entry is dropped before the refresh. The choice ends in
        // mSpecialKAC3_, which is therefore the one for eSpecialGift3New, the only type left at
        // that point.
        OfferLists& offers = Running<OfferLists>();
        (type == static_cast<int>(eSpecialGift2)   ? offers.mSpecialKAC2_
         : type == static_cast<int>(eSpecialGift4) ? offers.mSpecialKAC4_
                                                   : offers.mSpecialKAC3_) = nullptr;
        Running<SpecialOffers>().RefreshSpecialKACs(type != static_cast<int>(eSpecialGift4));
    } else if (Is(type, {eMonthCard, eDiscountsCard_Overseas, eDiscountsCard_Discount})) {
        // All three products start the same 30 days; the flag matters only for using up the
        // discount item.
        BuyMonthCard(false, type == static_cast<int>(eDiscountsCard_Discount));
        UI_Manager::Refresh("RefreshMonthCard", pack);
    } else if (Is(type, {eMonthCardDistinguished, eHonorCard_Overseas, eHonorCard_Discount})) {
        BuyMonthCard(true, type == static_cast<int>(eHonorCard_Discount));
        UI_Manager::Refresh("RefreshMonthCard", pack);
    } else if (Is(type, {eFighterPack, eFighterPackOff, eDarkFighterPack, eDarkFighterPackOff, eLightFighterPack,
                         eLightFighterPackOff, eSageFighterPack, eSageFighterPackOff, eMirrorkFighterPack})) {
        UI_Manager::Refresh("RefreshFighterPackAndSuperValuePack", pack);
    } else if (Is(type, {eComeBackGiftPack2, eComeBackGiftPack3})) {
        ComeBackRule();
        UI_Manager::Refresh("RefreshFighterPackAndSuperValuePack", pack);
    } else if (Is(type, {eSuperValue, eSuperValueNew})) {
        if (!gifts.mIsBoughtSuperValue) {
            gifts.mIsBoughtSuperValue = true;
            SaveSection(ArchiveSection::eOtherInfo);
        }
        CloseWindow("UI_OfferGift_SuperValue");
        UI_Manager::Refresh("RefreshFighterPackAndSuperValuePack", pack);
    } else if (InRange(type, eEquipmentsChest1, eEquipmentsChest3)) {
        // Their goods are all that they bring.
    } else if (InRange(type, eUpgradePlaneGiftPack1, eUpgradePlaneGiftPack6)) {
        CloseWindow("UI_OfferGift_UpgradeMaterial_Plane");
        // Delayed by a frame, so the material view redraws after the gift type below has been
        // cleared.
        Manager<DelayedActions>().PushActionNextFrame([] { UI_Manager::Refresh("RefreshMaterialPlane"); });
        gifts.mPlaneGiftType_ = GiftType::eGt_none;
        SaveSection(ArchiveSection::eOtherInfo);
    } else if (type == static_cast<int>(eComeBackGiftPack1)) {
        CloseWindow("UI_ComeBack_GlodFighter");
        ComeBackRule();
    } else if (InRange(type, eComeBackGiftPack4, eComeBackGiftPack6)) {
        CloseWindow("UI_OfferGift_LegendReappear");
        ComeBackRule();
    } else if (Is(type, {eGrowthFund, eGrowthFund2, eNewGrowthFund, eNewGrowthFund2})) {
        (type == static_cast<int>(eGrowthFund)      ? history.mBuyLevelFundTag_
         : type == static_cast<int>(eGrowthFund2)   ? history.mBuyLevelFundTag2_
         : type == static_cast<int>(eNewGrowthFund) ? history.mBuyLevelFundTag3_
                                                    : history.mBuyLevelFundTag4_) = true;
        RewardSections::SaveLevelFundData(CurrentArchive(), true);
        UI_Manager::Refresh("PayedLevelFund");
    } else if (Is(type, {eNewCustomGift1, eNewCustomGift2, eNewCustomGift3})) {
        // A gift's two choices lie at the keys 2n and 2n + 1, where n is its distance from
        // eNewCustomGift1. For n = 1, the keys 2 and 3 are erased; the choices of the other gifts
        // stay.
        const int first = 2 * (type - static_cast<int>(eNewCustomGift1));
        auto& chosen = Manager<EventCounters>().mCustomGiftData_;
        chosen.erase(first);
        chosen.erase(first + 1);
        UI_Manager::Refresh("RefreshCustomGift", pack);
    } else if (Is(type, {eDiscountsCard, eHonorCard, eDiscountsCard_Forever, eHonorCard_Forever})) {
        const bool honour = Is(type, {eHonorCard, eHonorCard_Forever});
        // The only branch with an answer of its own; the others fall through to true.
        return BuyHeldCard(honour, Is(type, {eDiscountsCard_Forever, eHonorCard_Forever}));
    } else {
        Log::Info("PaymentWithPayLoad PayId:{0} ChargeType:{1}", payId, type);
        // The paid track of the home base's or the ball's pass, delivered with no window open to activate it, as a
        // kept order is after a relaunch: its state is asked now, or the pass would show unbought, on sale again,
        // until the next refresh.
        if (payId == Manager<HomelandPass>().mHL_PaySerial_) HomelandPass::ActivatePaidTrack();
        if (payId == Manager<HitBallPass>().mHB_PayIndex_) HitBallPass::ActivatePaidTrack();
    }
    return true;
}

// Takes an order whose goods were delivered earlier. Only the gem packs pass, so that their bit in
// mBoughtDoubleDiamondBit_ is set if it is missing and the windows refresh. Nothing is granted and
// no spending is booked, so the payment does not count twice.
void PaymentGranting::OnDeliveredBefore(int billingId) {
    // Billing ids 10015 and 15 both give pay id 15.
    const int payId = billingId >= kPayIdOffset ? billingId - kPayIdOffset : billingId;
    const int type = Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId);
    if (!InRange(type, eDiamond1, eDiamond6)) return;
    // Only there to fill the parameter, as no got-items window opens here.
    bool needTitle = true;
    ApplyChargeType(payId, type, needTitle);
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(payId));
}

void PaymentGranting::OnPaymentResultWithPayload(KeloSdk::PaymentResult result, int billingId,
                                                 const std::string& payload) {
    // Told of failures too, and with the billing id as it came, before the offset is taken off.
    Payments::OnPayResult(billingId, result);
    const int payId = billingId >= kPayIdOffset ? billingId - kPayIdOffset : billingId;
    const int type = Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId);
    if (Is(type, {eMedalSilver, eMedalGold, eMedalGoldIOS, eMedalSilverNew, eMedalGoldNew}))
        Manager<NetConnecting>().PopUpNetConnectingUI(true);
    if (result != KeloSdk::PaymentResult::Success) {
        // Callbacks are looked up by pay id, so one left behind by a failed payment would run at a
        // later success of the same product.
        Manager<Payments>().ClearCustomPaymentCallBack();
        Payments::NoteIntention();
        return;
    }
    // An exception from any step below skips the steps after it but undoes nothing: effects
    // already applied and goods already stored remain. GrantGoods throws for a delivery that it
    // cannot read, RecordSpending for a charge type without a product.
    try {
        if (MonitorPayTimesCallBack) MonitorPayTimesCallBack();
        Manager<CurrentBattle>().mIsPayChangeDifficulty_ = true;
        SaveSection(ArchiveSection::eSettings);
        Log::Info("*************  OnPaymentResultWithPayload {0} ", payId);

        Purchases& purchases = Running<Purchases>();
        // Inserted in a statement of its own: as the right-hand side of the || below, it would be
        // skipped whenever the other set gained the id, and the chapter's set would miss it. One
        // save covers both sets, and is left out when both knew the id.
        const bool newForChapter = purchases.mHadPayIdForChapterGift_.insert(payId);
        if (purchases.mHadBoughtPayIdSet_.insert(payId) || newForChapter)
            OfferSections::SaveChargePointInfo(CurrentArchive(), true);

        bool needTitle = true;
        Payments& road = Manager<Payments>();
        // A registered callback takes the place of ApplyChargeType as a whole, including the
        // ending of the bought offer, so it has to do for its product whatever is needed there. An
        // empty callback still replaces it. The goods are granted afterwards in either case.
        if (const auto custom = road.mPaymentCustomCallBackDic_.find(payId);
            custom != road.mPaymentCustomCallBackDic_.end()) {
            if (custom->second) custom->second();
        } else if (!ApplyChargeType(payId, type, needTitle)) {
            // The card is held already: no goods, no booked spending and no refresh follow.
            return;
        }

        // Both counts are read before the goods reach the storage, because RecordSpending reports
        // them as the balance before the purchase.
        const int goldBefore = Running<Wallet>().GoldCount();
        const int gemsBefore = Running<Wallet>().DiamondCount();
        // Emptied first, so a payment without a payload does not book the goods of the one before
        // it.
        mLastGranted_.clear();
        // A product that ChargePoints does not know gets neither goods nor the marks of a paying
        // player, yet the refresh and the booking below still run. With a known product and an
        // empty payload, the marks are set without any goods.
        if (Running<ChargePoints>().GetChargeInfoByPayId(payId)) {
            if (!payload.empty()) GrantGoods(payId, payload, needTitle);
            Manager<FailureOffer>().mIsPayPlayer_ = true;
            PaymentHistory& history = Manager<PaymentHistory>();
            history.mLastPayTime_ = Calendar::GetTimeStamp(false);
            SaveSection(ArchiveSection::eOtherInfo);
            history.mFirstRecharger_ = false;
            AnalyticsCounters& counters = Manager<AnalyticsCounters>();
            // The saved flag makes the event go out once, not at each start.
            if (!counters.mFirstPurchase_) {
                counters.mFirstPurchase_ = true;
                SaveSection(ArchiveSection::eAnalyticsCounters);
                analytics::TrackEvent("first_purchase");
            }
        }
        // Sent after the goods are stored, so that a window refreshed by it can already count
        // them.
        UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(payId));
        RecordSpending(payId, type, goldBefore, gemsBefore, mLastGranted_);
    } catch (const std::exception& error) {
        Log::Warning("jx***** OnPaymentResultWithPayload Exception {}", error.what());
        ServerSync::UploadErrorMsg("OnPaymentResultWithPayload Exception {e.ToString()}");
    }
}

// Reads the encrypted delivery, marks a plane or pilot as owned, stores the goods and shows what
// was received. The delivery is decoded in full before the first change, so one that does not
// decrypt or parse throws with nothing of it granted. The windows come after the storage, so
// closing them early loses nothing.
void PaymentGranting::GrantGoods(int payId, const std::string& payload, bool needTitle) {
    // The payload was escaped for a URL on its way; a "+" of its cipher text survives that.
    const std::optional<std::string> bytes = HTTPSendClient::Decrypt(engine::UrlDecode(payload));
    PaymentItems items;
    if (!bytes || !items.ParseFromString(*bytes)) throw std::runtime_error("the delivery does not read");
    Log::Info("{0}, {1}, {2}", items.uuid(), items.gold(), items.diamond());

    Roster& roster = Running<Roster>();
    Handle<UI_WindowBase> planeWindow;
    Handle<UI_WindowBase> pilotWindow;
    if (const auto plane = ParseIndex(items.getplaneindex())) {
        const auto record = roster.GetPlaneDataByType(static_cast<PlaneType>(*plane));
        // A plane that the player has already is not announced again. Its handle then stays empty,
        // which decides below how the got-items window opens.
        if (record && !record->mGotTag_) {
            record->mGotTag_ = true;
            planeWindow = Rewards().ShowNewPlane(record);
        }
    }
    // The range is checked before the cast, so that -1 or 7 never becomes a PilotType.
    if (const auto pilot = ParseIndex(items.getpilotindex()); pilot && *pilot >= 0 && *pilot < kPilotCount) {
        if (const auto record = roster.GetCurPilotDataByType(static_cast<PilotType>(*pilot))) {
            record->mGotTag_ = true;
            pilotWindow = Rewards().ShowNewPilot(record);
        }
    }

    const SharedList<BaseItemData> rewards = TransPaymentItems(items);
    // Kept in the member as well, because RecordSpending needs the goods after this method has
    // returned.
    mLastGranted_ = rewards;
    if (!rewards.empty()) {
        const std::string event = Format("gem_PayID_{0}", payId);
        // All goods are booked under one event name made from the pay id, such as gem_PayID_15 for
        // pay id 15.
        for (const auto& reward : rewards) Running<Storage>().AddBaseItemToStorage(reward, true, event);
        if (planeWindow || pilotWindow) {
            // One got-items window, once both announcements have gone, whichever goes last.
            struct Deferred {
                Handle<UI_WindowBase> plane;
                Handle<UI_WindowBase> pilot;
                bool shown = false;
            };
            // Held by a shared pointer, since both callbacks work on the same state long after
            // this method has returned. It is freed with the last callback that holds it.
            auto deferred = std::make_shared<Deferred>(Deferred{planeWindow, pilotWindow});
            const auto showWhenBothGone = [deferred, rewards, needTitle](bool planeClosed) {
                if (planeClosed) {
                    deferred->plane = nullptr;
                } else {
                    deferred->pilot = nullptr;
                }
                // With a plane alone, the pilot's handle is empty from the start, so closing the
                // plane's window is enough. With both, the first closing returns here and the
                // second goes on. The shown flag stops a repeated call from opening the window
                // twice.
                if (deferred->plane || deferred->pilot || deferred->shown) return;
                deferred->shown = true;
                Rewards().ShowGotItems(rewards, needTitle, false, {});
            };
            if (planeWindow) planeWindow->OnDestroyCallBack.Add([showWhenBothGone] { showWhenBothGone(true); });
            if (pilotWindow) pilotWindow->OnDestroyCallBack.Add([showWhenBothGone] { showWhenBothGone(false); });
        } else if (const auto window = Rewards().ShowGotItems(rewards, needTitle, false, {})) {
            // The callback is copied into the handler, so replacing or clearing the member later
            // does not affect a window that is already open.
            if (const auto& joined = Manager<Payments>().mGotItemDestoryCallback_)
                window->OnDestroyCallBack.Add([joined] { joined(); });
        }
    }
    // Sets the tag again and saves the planes once the goods are in the storage. The save runs
    // whenever the delivery carries text for a plane, even if no record was found for it.
    if (!items.getplaneindex().empty()) {
        const int plane = ParseIndex(items.getplaneindex()).value_or(-1);
        if (const auto record = roster.GetPlaneDataByType(static_cast<PlaneType>(plane))) record->mGotTag_ = true;
        HangarSections::SavePlaneData(CurrentArchive(), true);
    }
    if (!items.getpilotindex().empty()) {
        const int pilot = ParseIndex(items.getpilotindex()).value_or(-1);
        // Pilots are saved only for an index in range, as nothing has changed for the others.
        if (pilot >= 0 && pilot < kPilotCount) {
            if (const auto record = roster.GetCurPilotDataByType(static_cast<PilotType>(pilot)))
                record->mGotTag_ = true;
            HangarSections::SavePilotData(CurrentArchive(), true);
        }
    }
    // Platforms travel in a list of their own beside the goods. They are not part of
    // mLastGranted_, so the item events in RecordSpending do not include them; they get a separate
    // window.
    if (items.platformarray_size() > 0) {
        Manager<HomelandStock>().RefreshHLPlatformData(items.platformarray(), true);
        std::vector<std::shared_ptr<HL_DataBase>> platforms;
        for (const auto& platform : HomelandConverters::ConvertFrom(items.platformarray()))
            platforms.push_back(platform);
        Rewards().ShowGotInHomeland(platforms);
    }
}

// Books one payment in the totals, the spending ladder and the analytics. The price comes from the
// product found by charge type, not from the delivery. Without such a product it throws before any
// total has changed.
void PaymentGranting::RecordSpending(int payId, int type, int goldBefore, int gemsBefore,
                                     const SharedList<BaseItemData>& goods) {
    const auto product = Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(type));
    if (!product) throw std::runtime_error(Format("no product of charge type {0} to record the spending by", type));
    const float usd = product->usd;
    PaymentHistory& history = Manager<PaymentHistory>();
    SpendingRecords& records = Manager<SpendingRecords>();
    history.mTotalPayments_ += usd;
    records.mPayTimes_ += 1;
    records.mNewTotalPayAmount_ += usd;
    records.AddMonthPayTimeStamp(usd);
    // Whole dollars, rounded up, so that a price of 4.99 counts as 5. Only orders that reach
    // PayFeedback in this form are kept, and it is the rounded amount that the feedback mail later
    // works with.
    const float rounded = std::ceil(usd);
    if (PaymentHistory::PayFeedback <= rounded) history.mPayOrders.push_back(rounded);
    Log::Info("jx**** paymentResult : ChargeType {0} Usd {1} PriceAmout {2} PriceReal {3}", type, usd,
              product->price_amount, product->price_real);
    // Called after the order has been added to the list, since the mails are built from that list.
    GeneratePayOrderMail();

    // The spending ladder of the running event.
    const bool newUser = Manager<PersonFields>().mIsNewUser7Day;
    TimedOffers& offers = Running<TimedOffers>();
    // The same flag chooses the event here and the pair of sums below, so a payment counts towards
    // one ladder only.
    const auto& event = newUser ? offers.mNewUserTotalPayData : offers.mTotalPayData;
    const auto nowMillis = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    // The start belongs to the event and the end does not: a payment made exactly at endtime no
    // longer counts.
    if (event && event->starttime() <= nowMillis && nowMillis < event->endtime()) {
        EventCounters& counters = Manager<EventCounters>();
        float& value = newUser ? counters.mNewTotalPayValue_ : counters.mTotalPayValue_;
        float& paid = newUser ? counters.mNewTotalPayUsd : counters.mTotalPayUsd_;
        // The eighth tier of the regular ladder is reported when this payment crosses it.
        constexpr int kEighthTier = 7;
        if (!newUser && RowCount(tables::TotalPayTier::kTable) > kEighthTier) {
            // Rounded to the nearest cent, so that float noise in the table's value does not move
            // the threshold.
            const float threshold = std::round(Cell(tables::TotalPayTier::Usd, kEighthTier) * 100.f) / 100.f;
            // Compared before the payment is added to the sum, which is what makes the report
            // happen once. If the tier were 50, with 45 paid so far, a payment of 4.99 would stay
            // silent and one of 9.99 would report; the next would not, as the sum is past 50 by
            // then.
            if (paid < threshold && paid + usd >= threshold) analytics::TrackEvent("Recharge", "text,Recharge_8");
        }
        // This sum follows the product's price_amount and the next one its dollars, so the two can
        // differ for the same payments.
        value = CeilCents(value + product->price_amount);
        paid = CeilCents(paid + usd);
        UI_Manager::Refresh("CheckTotalPayMark");
        analytics::TrackEvent(newUser ? "New_Recharge_sum" : "Recharge_sum", Format("value,{0}", usd));
        if (paid < 0.01f) analytics::TrackEvent(newUser ? "New_Recharge" : "Recharge", "text,Recharge_people");
    }

    UserDistinctOffer& distinct = Manager<UserDistinctOffer>();
    // Counted for each booked payment, whether or not a ladder event is running.
    distinct.UD_TotalPayValue_ = CeilCents(distinct.UD_TotalPayValue_ + usd);
    distinct.UD_TotalPayTimes_ += 1;
    SaveSection(ArchiveSection::eUserDistinct);

    AnalyticsEvents& dots = Manager<AnalyticsEvents>();
    int moreLives = 0;
    for (const auto& reward : goods) {
        // Goods that are not plain items yield no pointer here and are passed over without an
        // event.
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        if (!item) continue;
        switch (item->mItemType_) {
            case ItemType::eGold:
                dots.GoodsChangeByTypeDoDot(ItemType::eGold, Format("buy_gold{0}", payId), item->mCount_, false, false);
                break;
            case ItemType::eDiamond:
                dots.GoodsChangeByTypeDoDot(ItemType::eDiamond, Format("buy_diamond{0}", payId), item->mCount_, false,
                                            false);
                // The window open at this moment tells where the gems were bought. The wheel is
                // asked first, so at most one of the two is credited; the lucky-ten tag is tested
                // apart from them and can add its own events.
                if (UI_Manager::GetInstance()->IsWindowExist("UI_GemWheel")) {
                    analytics::TrackEvent("gemTurnTable", "text,Buy_Gemturntable_people");
                    analytics::TrackEvent("gemTurnTable_Buy_Gem", Format("value,{0}", item->mCount_));
                } else if (UI_Manager::GetInstance()->IsWindowExist("UI_OfferGift_LootEpic")) {
                    analytics::TrackEvent("Epictreasure", "text,Epictreasure_people");
                    analytics::TrackEvent("Epictreasure_Gem", Format("value,{0}", item->mCount_));
                }
                if (history.mShowLuckyTenShopTag_) {
                    analytics::TrackEvent("Lucky_ten", "text,Buy_Lucky_ten_epicchest_people");
                    analytics::TrackEvent("Lucky_ten_Buy_epicchest_Gem", Format("value,{0}", item->mCount_));
                }
                break;
            case ItemType::eMoreLife:
                // Reported after the loop, because the event's name depends on the charge type and
                // not only on the item.
                moreLives = item->mCount_;
                break;
            default:
                dots.GoodsChangeByTypeDoDot(item->mItemType_, Format("buy_charge{0}", payId), item->mCount_, false,
                                            false);
                break;
        }
    }
    if (moreLives > 0) {
        const char* action = type == static_cast<int>(eCustomGift1)     ? "getmorelife_CustomGift1"
                             : type == static_cast<int>(eCustomGift2)   ? "getmorelife_CustomGift2"
                             : type == static_cast<int>(eCustomGift3)   ? "getmorelife_CustomGift3"
                             : type == static_cast<int>(eGiftStageNew4) ? "getmorelife_GiftStageNew4"
                                                                        : nullptr;
        // Products other than the four named above leave the action null, and no event is sent.
        if (action) dots.GoodsChangeByTypeDoDot(ItemType::eMoreLife, action, moreLives, false, false);
    }
    dots.doEquipmentAmountDot(payId, usd, goldBefore, gemsBefore);
    dots.DoPaymentDot(payId);

    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    // Sent once, for a purchase made while mAchieveStage_ is still at most 1; the saved flag keeps
    // it from repeating.
    if (!counters.mPurChaseBeforeLvl2_ && Running<PlayerProgress>().mAchieveStage_ <= 1) {
        counters.mPurChaseBeforeLvl2_ = true;
        analytics::TrackEvent("purchase_before_lvl2");
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
    // The total already includes this payment: with 6 dollars before and 4.99 now it is 10.99, and
    // the event goes out.
    if (!counters.mAmountSpent10_ && history.mTotalPayments_ >= 10.f) {
        counters.mAmountSpent10_ = true;
        analytics::TrackEvent("amount_spent_10");
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
}

// Flattens a delivery into one list: gold, gems, goods, equipment, crystals, then the plane and
// the pilot. An amount missing from the message reads as 0 and adds nothing. An entry of goods
// that converts to nothing is left out.
SharedList<BaseItemData> PaymentGranting::TransPaymentItems(const PaymentItems& items) {
    SharedList<BaseItemData> list;
    if (items.gold() != 0) list.push_back(ItemData::CreateGoldItem(static_cast<int>(items.gold())));
    if (items.diamond() != 0) list.push_back(ItemData::CreateDiamondItem(static_cast<int>(items.diamond())));
    for (const GoodsItem& goods : items.goods()) {
        if (auto item = ItemConverters::ConvertFrom(goods)) list.push_back(std::move(item));
    }
    for (const EquipmentItem& equipment : items.equipments()) {
        // One equipment entry can turn into several pieces, and each becomes a reward of its own.
        for (auto& piece : ItemConverters::ConvertFrom(equipment)) list.push_back(std::move(piece));
    }
    for (const CrystalNucleusItem& crystals : items.cns()) {
        for (auto& crystal : ItemConverters::ConvertFromCrystalItemToCrystalList(crystals))
            list.push_back(std::move(crystal));
    }
    // Indices start at 0, so 0 is a real plane and only empty, unreadable or negative text adds
    // none.
    if (const auto plane = ParseIndex(items.getplaneindex()); plane && *plane >= 0) {
        if (auto record = Storage::CreateBaseItem(tables::Plane::kNumber, *plane, 1)) list.push_back(std::move(record));
    }
    if (const auto pilot = ParseIndex(items.getpilotindex()); pilot && *pilot >= 0) {
        if (auto record = Storage::CreateBaseItem(tables::Pilot::kNumber, *pilot, 1)) list.push_back(std::move(record));
    }
    return list;
}

// Gives table number, row and count for each item, in the order of the list. The entries must not
// be null, since each one is dereferenced.
std::vector<std::tuple<int, int, int>> PaymentGranting::TransBaseItemsToTuples(const SharedList<BaseItemData>& items) {
    std::vector<std::tuple<int, int, int>> tuples;
    tuples.reserve(items.size());
    for (const auto& item : items) tuples.emplace_back(item->mDataTypeIndex_, item->mDataIndex_, item->mCount_);
    return tuples;
}

// Builds one mail for each kept order and replaces the earlier set as a whole. It starts from the
// full list each time, so calling it again after another payment does not double the mails.
void PaymentGranting::GeneratePayOrderMail() {
    const std::vector<float>& orders = Manager<PaymentHistory>().mPayOrders;
    const uint64_t now = Manager<Calendar>().mSyncTime_;
    // The clock is needed for the mail's start and end; with a time of 0 the existing mails are
    // left as they are.
    if (*SessionFlags::IsUseTcp || orders.empty() || now == 0) return;
    Tips& texts = Running<Tips>();
    SharedList<Email> mails;
    for (const float amount : orders) {
        // The cast drops the fraction: an order of 2.5 times PayFeedback counts as 2. The lower
        // bound keeps at least one multiple, so each order is worth at least FeedBackRatio
        // tickets.
        const int multiples = std::max(1, static_cast<int>(amount / PaymentHistory::PayFeedback));
        const auto tickets =
            Storage::CreateBaseItem(kTicketTable, kTicketRow, PaymentHistory::FeedBackRatio * multiples);
        if (!tickets) continue;
        // The text before the colon is the name that ReplaceLocalMails is given below, and the
        // tickets are written after it.
        auto mail =
            VipMails::NewLocalMail("LocalReward1:" + tickets->ToGoodItemString(), texts.GetShowText(kFeedbackTitle),
                                   texts.GetShowText(kFeedbackBody), now, VipMails::LocalMidnight(now, 1));
        VipMails::AddReward(*mail, *tickets);
        mails.push_back(std::move(mail));
    }
    VipMails::ReplaceLocalMails("LocalReward1", std::move(mails));
}
