/*
 * Takes in offer and event data, and picks from it what suits the player's stage. Some of the data
 * is kept here as lists; the rest goes to the facets that own it, such as the timed offers, the
 * event counters and the mailbox, and several getters only read it back from there. Most of the
 * Check methods end with a refresh, after the new data is in place. The dice cells and the gem
 * carnival tiers come from local tables instead, and the tiers are kept after their first use.
 */
#include "game/sync/OfferLists.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/offers/EventCounters.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/RedPoints.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/sync/Mailbox.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Offers.pb.h"
#include "tables/DiceBoard.h"
#include "tables/GemCarnival.h"

namespace {

// Text that doesn't start with a number, or whose number is out of range, gives 0 instead of an
// exception. Trailing text is ignored: "4.99x" gives 4.99.
float ReadFloat(const std::string& text) {
    try {
        return std::stof(text);
    } catch (const std::exception&) {
        return 0.f;
    }
}

int Stage() {
    return Running<PlayerProgress>().mAchieveStage_;
}

}  // namespace

void OfferLists::CheckDynamicOffers(const SharedList<DynamicOffer>& offers) {
    mDynamicOfferList = offers;
    // Offers with the same position keep the order in which they came.
    std::ranges::stable_sort(mDynamicOfferList, {}, [](const auto& offer) { return offer->posindex(); });
    if (!mDynamicOfferList.empty()) {
        // Seconds on the wire.
        const auto first = std::ranges::min(mDynamicOfferList, {}, [](const auto& offer) { return offer->endtime(); });
        // The refresh is set for the offer that ends first, in milliseconds: an end at 1700
        // seconds becomes 1700000. An empty list sets none.
        RegisterRefreshAt("DynamicOfferData", first->endtime() * 1000, "dynamic_offer");
    }
    UI_Manager::Refresh("CheckDynamicOffers");
}

void OfferLists::CheckVantorExchangeList(const SharedList<VantorExchange>& entries) {
    mVantorExchangeList = entries;
    // Higher types come first, and within a type the one that ends sooner. Type 1 ending at 5,
    // type 2 at 9 and type 2 at 4 become 2 at 4, 2 at 9, 1 at 5.
    std::ranges::stable_sort(mVantorExchangeList, [](const auto& a, const auto& b) {
        if (a->type() != b->type()) return a->type() > b->type();
        return a->endtime() < b->endtime();
    });
}

SharedList<VantorExchange> OfferLists::GetValidVantorExchangeList() const {
    SharedList<VantorExchange> open;
    // The chapter bounds are unsigned, so a negative stage is raised to 0 first; converted as it
    // is, -1 would become a huge stage.
    const auto stage = static_cast<uint32_t>(std::max(Stage(), 0));
    for (const auto& entry : mVantorExchangeList) {
        // Both bounds belong to the range: 3 to 8 admits stages 3 and 8. The sorted order is kept.
        if (entry->chaptermin() <= stage && stage <= entry->chaptermax()) open.push_back(entry);
    }
    return open;
}

void OfferLists::CheckDailyGifts(std::shared_ptr<DailyGifts> gifts) {
    mDailyGifts = std::move(gifts);
    UI_Manager::Refresh("CheckDailyGift_Refresh");
}

void OfferLists::CheckDailyGifts(const SharedList<DailyGifts>& gifts) {
    mDailyGiftsList = gifts;
    UI_Manager::Refresh("CheckDailyGift_Refresh");
}

// A single gift set wins over the list for as long as it is held; passing a null one to
// CheckDailyGifts lets the list count again.
std::shared_ptr<DailyGifts> OfferLists::GetDailyGifts() const {
    if (mDailyGifts) return mDailyGifts;
    constexpr size_t kBands = 4;
    if (mDailyGiftsList.size() < kBands) return nullptr;
    const int stage = Stage();
    // Stages up to 2 take the first entry, 3 to 8 the second, 9 to 14 the third and later ones the
    // fourth, so the list's order is its meaning.
    const size_t band = stage < 3 ? 0 : stage <= 8 ? 1 : stage <= 14 ? 2 : 3;
    return mDailyGiftsList[band];
}

void OfferLists::CheckUserDifferentGifts(const SharedList<UserDifferentGift>& gifts) {
    mUserDistinctGiftsList = gifts;
    UI_Manager::Refresh("CheckUserDistintData");
}

void OfferLists::CheckSuperValueGifts(const SharedList<KAC>& gifts) {
    mSuperValueGiftsList = gifts;
    UI_Manager::Refresh("CheckSuperValueGift_Refresh");
}

std::shared_ptr<KAC> OfferLists::GetSuperValueGift(bool isSmallGift) const {
    // The small gifts follow the three large ones.
    const size_t first = isSmallGift ? 3 : 0;
    // Large gifts need three entries and small ones six; a shorter list gives null, so the index
    // below stays in range.
    if (mSuperValueGiftsList.size() < first + 3) return nullptr;
    const int stage = Stage();
    // Stage 7 falls in the middle band: index 1 for the large gift, 4 for the small one.
    return mSuperValueGiftsList[first + (stage < 6 ? 0 : stage <= 9 ? 1 : 2)];
}

// A null answer leaves everything held as it was. The counters are filled before the data is moved
// away, and the red point is checked last, when both are in place.
void OfferLists::CheckNewUserTotalPay(std::shared_ptr<TotalPay> pay, bool) {
    if (!pay) return;
    EventCounters& counters = Manager<EventCounters>();
    counters.mNewUserTotalPayRewards_.assign(pay->gettedrewardindexs().begin(), pay->gettedrewardindexs().end());
    counters.mNewTotalPayValue_ = ReadFloat(pay->totalpayvalue());
    counters.mNewTotalPayUsd = ReadFloat(pay->totalpayjudge());
    Running<TimedOffers>().mNewUserTotalPayData = std::move(pay);
    Manager<RedPoints>().CheckTotalPayMark();
}

void OfferLists::CheckNewUserDiceConfigs(std::shared_ptr<DiceConfigData> config) {
    if (!config) return;
    DiceBoard& dice = Manager<DiceBoard>();
    // Milliseconds become whole seconds, with the rest dropped: 1999 gives 1. Both times are read
    // before the config is moved below.
    dice.mNewDiceActivityStartTime_ = static_cast<int64_t>(config->diceactivitystarttime() / 1000);
    dice.mNewDiceActivityEndTime_ = static_cast<int64_t>(config->diceactivityendtime() / 1000);
    Running<TimedOffers>().mNewUserDiceConfigData_ = std::move(config);
    UI_Manager::Refresh("CheckDiceConfig");
}

void OfferLists::CheckForgingTwoActivityData(const std::shared_ptr<ForgingTwoActivityData>& data) {
    Manager<ForgingProgress>().SetNewForgingData(data.get());
}

void OfferLists::CheckForgingData(const std::shared_ptr<ForgingDataNew>& data) {
    Manager<ForgingProgress>().SetForgingData(data.get());
}

// Null is stored too and clears the lamp; the count is logged first, while `info` still holds the
// data.
void OfferLists::CheckHorseRaceLampData(std::shared_ptr<HorseRaceLampInfo> info) {
    Log::Info("-----------------horse--{}", info ? info->msg_size() : 0);
    Running<Mailbox>().mHorseRaceLampInfo_ = std::move(info);
    UI_Manager::Refresh("CheckHorseRaceLamp");
}

const std::shared_ptr<HorseRaceLampInfo>& OfferLists::GetHorseRaceLampInfo() const {
    return Running<Mailbox>().mHorseRaceLampInfo_;
}

// Builds a new wheel from two sources: the times and control count from the config, the purchases
// left and the first-open flag from the player's data. Whenever a config is held, mGemWheelData_
// must be held as well, since it is read without a check. Without a config the wheel becomes null
// and the counter's first-open flag keeps its last value.
void OfferLists::CheckGemWheel() {
    TimedOffers& offers = Running<TimedOffers>();
    if (const auto& config = offers.mGemWheelConfig_) {
        auto wheel = std::make_shared<GemWheel>();
        wheel->set_starttime(config->starttime());
        wheel->set_endtime(config->endtime());
        wheel->set_gemwheelcontrolcount(config->gemwheelcontrolcount());
        wheel->set_remainbuynumber(offers.mGemWheelData_->remainbuynumber());
        wheel->set_isfirstopen(offers.mGemWheelData_->isfirstopen());
        Manager<EventCounters>().mIsFirstOpenGemWheel_ = wheel->isfirstopen();
        offers.mGemWheel_ = std::move(wheel);
    } else {
        offers.mGemWheel_ = nullptr;
    }
    UI_Manager::Refresh("CheckGemWheel");
}

const std::shared_ptr<GemWheel>& OfferLists::GetGemWheel() const {
    return Running<TimedOffers>().mGemWheel_;
}

const std::shared_ptr<GemWheelData>& OfferLists::GetGemWheelData() const {
    return Running<TimedOffers>().mGemWheelData_;
}

const std::shared_ptr<CustomGift>& OfferLists::GetCustomGift() const {
    return Running<TimedOffers>().mCustomGift_;
}

void OfferLists::InitDiceData() {
    namespace column = tables::DiceBoard;
    auto& cells = Running<ShopCatalogue>().mDiceDataList_;
    cells.clear();
    // Read once for the whole board, so the flag must be set before this runs; a later change
    // needs another call.
    const bool newPlayer = Manager<PersonFields>().mIsNewUser7Day;
    for (int row = 0; row < RowCount(column::kTable); ++row) {
        const RowRef prize = Cell(newPlayer ? column::NewPrize : column::Prize, row);
        const int count = Cell(newPlayer ? column::NewCount : column::Count, row);
        auto item = std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(prize.table, prize.row, count));
        // Added even when the item is null, so that a cell's index stays equal to its table row.
        cells.push_back(std::move(item));
    }
}

const OrderedMap<int, std::vector<DataLinkList>>& OfferLists::GetGemCarnivalLocalDic() {
    // The tiers are built for the stage at the first call. Later calls return the same map, also
    // after the stage has reached 15, until the member is reset.
    if (mGemCarnivalLocalDic) return *mGemCarnivalLocalDic;
    // The fourth value of a reward names the players that it is for.
    constexpr size_t kBandValue = 3;
    constexpr int kLateStage = 15;
    const int band = Stage() < kLateStage ? 1 : 2;
    auto& tiers = mGemCarnivalLocalDic.emplace();
    namespace column = tables::GemCarnival;
    for (int row = 0; row < RowCount(column::kTable); ++row) {
        std::vector<DataLinkList> rewards;
        for (const DataLinkList& link : Links(column::kTable, row)) {
            // A reward with fewer than four values is left out. One whose fourth value is 1 counts
            // up to stage 14, one with 2 from stage 15.
            if (link.values.size() > kBandValue && link.values[kBandValue] == band) rewards.push_back(link);
        }
        // A tier without rewards for this band gets no entry, so callers can't expect every gem
        // amount of the table. Rows that share an amount don't add up: the later one replaces the
        // earlier.
        if (!rewards.empty()) tiers[Cell(column::Gems, row)] = std::move(rewards);
    }
    return tiers;
}
