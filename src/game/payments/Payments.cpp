#include "game/payments/Payments.h"
#include "game/payments/ChargeType.h"

#include <algorithm>
#include <initializer_list>
#include <set>

#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/rewards/ChargePointInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/offers/PiggyBank.h"
#include "game/offers/ShopPrompts.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentGranting.h"
#include "game/payments/PendingOrders.h"
#include "game/payments/Purchases.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"
#include "game/session/ServerRequests.h"
#include "game/state/Roster.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/LoginState.h"
#include "game/sync/OfferLists.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/hangar/HangarSections.h"
#include "services/sdk/KeloSdkListener.h"

namespace {

constexpr std::string_view kBadDataTip = "数据异常，请重新登陆!";
constexpr std::string_view kPaymentRefresh = "PaymentResultWithPayload";
constexpr int kRestoredTip = 46;

// Hard-wired pay ids of the store.
constexpr int kMedalSilver = 22;
constexpr int kMedalGold = 23;
constexpr int kMedalSilverNew = 43;
constexpr int kMedalGoldNew = 44;
constexpr int kMonthPackFirst = 99;
constexpr int kMonthPackLast = 101;
constexpr int kMirrorUnlock = 223;
constexpr int kDiscountCardForeverRestore = 218;
constexpr int kHonourCardForeverRestore = 219;

PerRun<ListenerId> gPaymentHandler;
PerRun<ListenerId> gPaymentWithOrderHandler;
/// The pay ids whose purchase the store is running, from its start to the store's answer. A product asked for again
/// meanwhile, as by two taps in one frame, would open a second sheet and be paid twice: it is not started.
PerRun<std::set<int>> gInStore;
/// The orders of this run whose pay request has gone and whose goods the game has not granted yet.
PerRun<std::set<std::string>> gUngranted;
/// The orders of this run sent again after their first answer was lost: a second lost answer leaves the order to the
/// pending orders of the next start.
PerRun<std::set<std::string>> gSentAgain;

bool IsSuccess(KeloSdk::PaymentResult result) {
    return result == KeloSdk::PaymentResult::Success;
}

void RaiseTo(int& tag, int level) {
    if (tag < level) tag = level;
}

/// The server's goods as a payload text, which the granting reads as it reads any.
std::string Payload(const PaymentItems& items) {
    return HTTPSendClient::UEncrypt(items.SerializeAsString());
}

void CountMonthPack(bool fromShop) {
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    int& count = fromShop ? counters.mBuyShopMonthPack : counters.mBuyActiveMonthPack;
    ++count;
    SaveSection(ArchiveSection::eAnalyticsCounters);
    analytics::TrackEvent(fromShop ? "buy_shop_month_pack" : "buy_active_month_pack", Format("value,{0}", count));
}

void RestorePlane(int plane, bool saveWithout) {
    const auto record = Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(plane));
    if (record) record->mGotTag_ = true;
    if (!record && !saveWithout) return;
    HangarSections::SavePlaneData(CurrentArchive(), true);
    UI_Manager::Refresh("RefreshPlaneInfo_IOS");
}

void RestorePilot(int pilot) {
    const auto record = Running<Roster>().GetCurPilotDataByType(static_cast<PilotType>(pilot));
    if (!record) return;
    record->mGotTag_ = true;
    HangarSections::SavePilotData(CurrentArchive(), true);
    UI_Manager::Refresh("RefreshPilotInfo_IOS");
}

/// A card owned for good, restored: false when it was held so already and nothing changes.
bool RestoreForeverCard(bool honour) {
    Purchases& purchases = Running<Purchases>();
    MonthCards& cards = Manager<MonthCards>();
    bool& held = honour ? purchases.mHonorCardVipGotTage_ : purchases.mCardVipGotTag_;
    int64_t& forever = honour ? cards.mHonorCardFoeverPurchaseDate_ : cards.mDiscountsCardFoeverPurchaseDate_;
    if (held && forever != 0) return false;
    Log::Info(honour ? "kpz==== HadRestored HonorCardFoever" : "kpz==== HadRestored DiscountsCardFoever");
    held = true;
    VipMails& mails = Manager<VipMails>();
    (honour ? mails.mLastSendHonorCardVipGoodsTimestamp_ : mails.mLastSendDiscountsCardVipGoodsTimestamp_) = 0;
    const uint64_t now = Manager<Calendar>().mSyncTime_;
    forever = static_cast<int64_t>(now);
    LoginState& login = Manager<LoginState>();
    (honour ? login.mLastBuyHonorCardTimestamp_ : login.mLastBuyDiscountCardTimestamp_) = now;
    Manager<PlayerArchive>().SaveArchiveData();
    UI_Manager::Refresh("RefreshActivityLevelItem");
    UI_Manager::Refresh("RefreshTimeChestBox");
    UI_Manager::Refresh("default");
    return true;
}

bool IsType(int type, std::initializer_list<ChargeType> types) {
    return std::ranges::find(types, static_cast<ChargeType>(type)) != types.end();
}

/// The products that the store sells once, or once a season, a month or a run: passes and funds, the once-only
/// packs, the cards for good, the piggy bank's bank, and a daily pack's last sale of the run.
bool SoldOnce(int payId) {
    using enum ChargeType;
    if (payId == Manager<HomelandPass>().mHL_PaySerial_ || payId == Manager<HitBallPass>().mHB_PayIndex_) return true;
    if (const auto& bank = Manager<PiggyBank>().mPiggyBankData_; bank && static_cast<int>(bank->payid()) == payId)
        return true;
    if (const auto gifts = Running<OfferLists>().GetDailyGifts()) {
        for (const KAC* pack : {&gifts->giftpack1(), &gifts->giftpack2(), &gifts->giftpack3(), &gifts->giftpack4(),
                                &gifts->giftpack5()}) {
            if (static_cast<int>(pack->payid()) == payId) return pack->lefttimes() <= 1;
        }
    }
    return IsType(Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId),
                  {eBattlePass, eBattlePassNew, eSpecialGift, eSpecialGift2, eSpecialGift3New, eSpecialGift2_3,
                   eGrowthFund, eGrowthFund2, eNewGrowthFund, eNewGrowthFund2, eMonthlyGift1, eMonthlyGift2,
                   eMonthlyGift3, eDiscountsCard_Forever, eHonorCard_Forever});
}

}  // namespace

void Payments::NoteIntention() {
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    if (counters.mPurchaseIntention_) return;
    counters.mPurchaseIntention_ = true;
    analytics::TrackEvent("purchase_intention");
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

void Payments::PayWithPayload(int payId, const std::string& payload) {
    PendingOrders& orders = Manager<PendingOrders>();
    if (const auto kept = SoldOnce(payId) ? orders.FindOrder(payId) : std::nullopt) {
        // Paid already, and no answer heard: the kept order goes again. A second sale would be charged for what the
        // first one brings, which the server delivers once.
        Log::Info("The order of pay id {0} waits for its answer: it is sent again, and nothing more is sold", payId);
        orders.DoLeakOrderLogic(static_cast<int>(PaymentResult::Success), payId, kept->second, kept->first);
        return;
    }
    if (!gInStore->insert(payId).second) {
        Log::Info("The purchase of pay id {0} is in the store already", payId);
        return;
    }
    OnPayStart(payId, payload);
    KeloSdk::Instance().PayWithPayload(payId, payload);
}

void Payments::PayWithUnEncryptPayload(int payId, const PaymentItems& items) {
    PayWithPayload(payId, Payload(items));
}

void Payments::PayChargePoint(const ChargePointInfo& product) {
    PayWithUnEncryptPayload(product.payID, RewardSets::ConstructNewPaymentItems(product.rewards));
}

void Payments::OnPayStart(int payId, const std::string&) {
    Log::Info("****jx OnPayStart {0}", payId);
}

void Payments::OnPayResult(int payId, PaymentResult result) {
    Log::Info("****jx OnPayResult {0} {1} ", payId, static_cast<int>(result));
}

void Payments::SubscribePaymentEvents() {
    KeloSdkListener::OnPaymentEvent->Remove(*gPaymentHandler);
    gPaymentHandler = KeloSdkListener::OnPaymentEvent->Add(
        [](PaymentResult result, int billingId) { Manager<Payments>().OnPaymentResult(result, billingId); });
    KeloSdkListener::OnPaymentWithPayloadAndOrderInfoEvent->Remove(*gPaymentWithOrderHandler);
    gPaymentWithOrderHandler = KeloSdkListener::OnPaymentWithPayloadAndOrderInfoEvent->Add(
        [](PaymentResult result, int billingId, std::string payload, std::string orderInfo) {
            Manager<Payments>().OnPaymentResultWithPayloadAndOrderInfo(result, billingId, payload, orderInfo);
        });
    // A sale that the store made just before the game was killed, heard by nobody, comes again now.
    KeloSdk::Instance().ReportUnfinishedPurchases();
}

void Payments::OnPaymentResultWithPayloadAndOrderInfo(PaymentResult result, int billingId, const std::string& payload,
                                                      const std::string& orderInfo) {
    try {
        if (IsSuccess(result)) {
            if (orderInfo.empty()) {
                Log::Error("OnPaymentResultWithPayloadAndOrderInfo Error OrderInfo Null");
            } else {
                Manager<PendingOrders>().AddNewOrder(orderInfo, billingId, payload);
                // On disk among the pending orders: from here on the game, not the store, keeps it.
                KeloSdk::Instance().FinishPurchase(orderInfo);
                gUngranted->insert(orderInfo);
                Server().Pay(billingId, orderInfo,
                             [result, billingId, orderInfo](const PaymentItems* rewards, float,
                                                            ServerRequests::PayAnswer answer) {
                                 Manager<Payments>().OnPurchaseAnswer(result, billingId, orderInfo, rewards, answer);
                             });
            }
        } else {
            NoteIntention();
        }
        // The order text redeems the purchase: it goes to the game server and nowhere else, the log included.
        Log::Info("OnPaymentResultWithPayloadAndOrderInfo {0} {1} {2} {3}", static_cast<int>(result), billingId,
                  payload, orderInfo.empty() ? "without an order" : "with an order");
    } catch (const std::exception& error) {
        Log::Warning("jx***** OnPaymentResultWithPayloadAndOrderInfo Exception {}", error.what());
        ServerSync::UploadErrorMsg("OnPaymentResultWithPayloadAndOrderInfo Exception {e.ToString()}");
    }
}

void Payments::OnPurchaseAnswer(PaymentResult result, int billingId, const std::string& orderInfo,
                                const PaymentItems* rewards, ServerRequests::PayAnswer answer) {
    using enum ServerRequests::PayAnswer;
    if (sDeliveryWatch && sDeliveryWatch(DeliveryStep::eAnswerCome, orderInfo, false)) answer = eNoAnswer;
    if (answer == eDeliveredBefore) {
        // The goods came with the player's record at login; granting them again would give them twice.
        Log::Info("The order of pay id {0} was delivered before", billingId);
        Manager<PaymentGranting>().OnDeliveredBefore(billingId);
        Manager<PendingOrders>().ConsumeOrder(orderInfo);
        return;
    }
    if (answer != eDelivered || !rewards) {
        // Refused or unanswered: the order stays pending, and is sent again after the next login; unanswered, it also
        // goes again now.
        Running<Tips>().ShowTips(std::string(kBadDataTip), true);
        if (answer == eNoAnswer) SendAgain(result, billingId, orderInfo);
        return;
    }
    Deliver(result, billingId, orderInfo, *rewards);
}

void Payments::SendAgain(PaymentResult result, int billingId, const std::string& orderInfo) {
    // No word came, though the server may have delivered the order all the same and its answer been lost with the
    // link: until the next start the game would hold neither the goods nor the marks of what was paid. It goes again
    // now and waits in the queue until the link is back. The server's record of the holdings, fetched after a lost
    // answer, is asked only once the queue has emptied, so it comes after this answer and holds what it grants.
    if (!gUngranted->contains(orderInfo) || !gSentAgain->insert(orderInfo).second) return;
    Log::Info("The order of pay id {0} had no answer: it is sent again", billingId);
    Server().Pay(billingId, orderInfo,
                 [result, billingId, orderInfo](const PaymentItems* rewards, float, ServerRequests::PayAnswer answer) {
                     Manager<Payments>().OnSentAgainAnswer(result, billingId, orderInfo, rewards, answer);
                 });
}

void Payments::OnSentAgainAnswer(PaymentResult result, int billingId, const std::string& orderInfo,
                                 const PaymentItems* rewards, ServerRequests::PayAnswer answer) {
    using enum ServerRequests::PayAnswer;
    if (sDeliveryWatch) sDeliveryWatch(DeliveryStep::eAnswerCome, orderInfo, true);
    if ((answer == eDelivered || answer == eDeliveredBefore) && rewards && gUngranted->contains(orderInfo)) {
        // Delivered now, or before with the answer that never came: no login of this run has brought its goods.
        Deliver(result, billingId, orderInfo, *rewards);
        return;
    }
    // Granted meanwhile by another sending of the order; refused or unanswered, it stays pending for the next start.
    if (answer == eDeliveredBefore) Manager<PendingOrders>().ConsumeOrder(orderInfo);
}

void Payments::Deliver(PaymentResult result, int billingId, const std::string& orderInfo, const PaymentItems& rewards) {
    gUngranted->erase(orderInfo);
    Manager<PaymentGranting>().OnPaymentResultWithPayload(result, billingId, Payload(rewards));
    if (sDeliveryWatch) sDeliveryWatch(DeliveryStep::eGranted, orderInfo, gSentAgain->contains(orderInfo));
    Manager<PendingOrders>().ConsumeOrder(orderInfo);
    if (billingId >= kMonthPackFirst && billingId <= kMonthPackLast) CountMonthPack(isShopToMonthPay);
    if (billingId == kMirrorUnlock) analytics::TrackEvent("unlock_mirror");
}

void Payments::OnLeakOrderAnswer(int result, int billingId, const std::string& orderInfo, const PaymentItems* rewards,
                                 ServerRequests::PayAnswer answer) {
    using enum ServerRequests::PayAnswer;
    // Without the server's word the order is kept for the next run: only an answer settles it.
    if (answer == eNoAnswer) return;
    if (answer == eDelivered && rewards) {
        gUngranted->erase(orderInfo);
        Manager<PaymentGranting>().OnPaymentResultWithPayload(static_cast<PaymentResult>(result), billingId,
                                                              Payload(*rewards));
    }
    Manager<PendingOrders>().ConsumeOrder(orderInfo);
}

bool Payments::RaiseMedalByChargeType(int chargeType) {
    Purchases& purchases = Running<Purchases>();
    switch (chargeType) {
        case static_cast<int>(ChargeType::eMedalSilver):
        case static_cast<int>(ChargeType::eMedalSilverNew):
            RaiseTo(purchases.mMedalGotTag_, 1);
            return true;
        case static_cast<int>(ChargeType::eMedalGold):
        case static_cast<int>(ChargeType::eMedalGoldNew):
            RaiseTo(purchases.mMedalGotTag_, 2);
            return true;
        case static_cast<int>(ChargeType::eMedalSilverIOS):
            RaiseTo(purchases.mMedalGotTagNew_, 1);
            return true;
        case static_cast<int>(ChargeType::eMedalGoldIOS):
            RaiseTo(purchases.mMedalGotTagNew_, 2);
            return true;
        default:
            return false;
    }
}

void Payments::OnPaymentResult(PaymentResult result, int billingId) {
    Log::Info("========OnPaymentResult{0}", billingId);
    gInStore->erase(billingId);
    OnPayResult(billingId, result);
    const int chargeType = Running<ChargePoints>().GetChargeInfoTypeFromPayId(billingId);
    if (!IsSuccess(result)) {
        Log::Info("*************  OnPaymentResultFail {0}, {1}", billingId, chargeType);
        return;
    }
    Purchases& purchases = Running<Purchases>();
    if (billingId == kMedalSilver || billingId == kMedalSilverNew || billingId == kMedalGold ||
        billingId == kMedalGoldNew) {
        RaiseTo(purchases.mMedalGotTag_, billingId == kMedalSilver || billingId == kMedalSilverNew ? 1 : 2);
        UI_Manager::Refresh("RefreshActivityLevelItem");
        SaveSection(ArchiveSection::eOtherInfo);
    }
    Log::Info("*************  OnPaymentResultWithPayload {0}", billingId);
    RaiseMedalByChargeType(chargeType);
    UI_Manager::Refresh(kPaymentRefresh, std::to_string(billingId));
}

void Payments::OnRestoreSuccessEvent(int payIndex) {
    Server().IOSRestore(static_cast<uint32_t>(payIndex), [](bool success, uint32_t restored, const RewardItems* items) {
        if (!success) return;
        const int payId = static_cast<int>(restored);
        Log::Info("========OnRestoreSuccess{0}", payId);
        Running<Tips>().ShowTips(kRestoredTip);
        Purchases& purchases = Running<Purchases>();
        const auto cardEvents = [payId] {
            UI_Manager::Refresh("RefreshActivityLevelItem");
            UI_Manager::Refresh(kPaymentRefresh, std::to_string(payId));
        };
        switch (payId) {
            case kMedalSilver:
            case kMedalGold:
                RaiseTo(purchases.mMedalGotTag_, payId == kMedalSilver ? 1 : 2);
                cardEvents();
                break;
            case 37:
            case 38:
                RaiseTo(purchases.mMedalGotTagNew_, payId == 37 ? 1 : 2);
                cardEvents();
                break;
            case 140:
                purchases.mCardVipGotTag_ = true;
                cardEvents();
                break;
            case 141:
                purchases.mHonorCardVipGotTage_ = true;
                cardEvents();
                break;
            case 25:
                RestorePlane(6, false);
                break;
            case 28:
                RestorePlane(3, false);
                break;
            case 40:
                RestorePlane(8, false);
                break;
            case 86:
                RestorePlane(11, false);
                break;
            case 97:
                RestorePlane(13, true);
                break;
            case 107:
                RestorePilot(4);
                break;
            case 108:
                RestorePilot(5);
                break;
            case 109:
                RestorePilot(6);
                break;
            case kDiscountCardForeverRestore:
            case kHonourCardForeverRestore:
                if (!RestoreForeverCard(payId == kHonourCardForeverRestore)) return;
                break;
            case 249:
            case 250:
                if (items) Manager<HomelandStock>().RefreshHLPlatformData(items->platformarray(), true);
                UI_Manager::Refresh("RefreshPlatformShow");
                break;
            default:
                break;
        }
        Log::Info("*************  OnPaymentResultWithPayload {0}", payId);
        RaiseMedalByChargeType(Running<ChargePoints>().GetChargeInfoTypeFromPayId(payId));
    });
}

void Payments::RegisterCustomPaymentCallBack(int payId, std::function<void()> action) {
    mPaymentCustomCallBackDic_[payId] = std::move(action);
}

void Payments::UnregisterCustomPaymentCallBack(int payId) {
    mPaymentCustomCallBackDic_.erase(payId);
}

void Payments::ClearCustomPaymentCallBack() {
    mPaymentCustomCallBackDic_.clear();
}

void Payments::RegisterPaymentGotItemDestoryCallback(std::function<void()> action) {
    mGotItemDestoryCallback_ = std::move(action);
}

void Payments::RemovePaymentGotItemDestoryCallback() {
    mGotItemDestoryCallback_ = nullptr;
}

Routine Payments::WaitShowTokenBuy(Handle<Node> watched, bool lastTag) {
    co_await While([watched] { return static_cast<bool>(watched); });
    Prompts().OfferPassToken(lastTag);
}

void Payments::CheckShowTokenBuy(Handle<Node> gotItemWindow) {
    SeasonPass& pass = Running<SeasonPass>();
    if (pass.mHasPassToken_) return;
    const auto list = pass.GetPassAwardList();
    const int awards = list ? static_cast<int>(list->size()) : 0;
    int claimed = 0;
    for (int k = 0; k < awards && k < 32; ++k) claimed += (pass.mNormalPassBit_ >> k) & 1;
    if (claimed == 2)
        Host().StartRoutine(WaitShowTokenBuy(gotItemWindow, false));
    else if (claimed == awards && awards > 0)
        Host().StartRoutine(WaitShowTokenBuy(gotItemWindow, true));
}

Routine Payments::WaitShowGoldSupply() {
    co_await RealSeconds(1);
    // The supply offer comes with the offer windows; until then its name finds nothing.
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_OfferGift_YouNeed");
}
