/*
 * Runs a prize wheel of ten segments: it fills them with goods and weights, takes taps for one
 * spin or five, turns the wheel to the drawn segment and shows what was won. PayButton checks the
 * state and the price. With the TCP flag on, Ask first gets segments and goods from the server;
 * otherwise StartRun goes on with local draws. Tween callbacks then lead from the turn to
 * GetRewards. isTurning and mAsking_ hold off another spin meanwhile, and mUnshown_ keeps the
 * server's goods until the results panel takes them. Finished spins also raise a saved total that
 * fills a bar of chests.
 */
#include "ui/draws/UI_OfferGift_LootEpic.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

#include "data/Tables.h"
#include "data/activities/GrandTotalAward.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "data/shop/SellInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/localization/RightToLeftMirror.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/show/OrvelGameDataId.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/IdleGold.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "tables/LootWheel.h"
#include "tables/LottoAward.h"
#include "ui/battle/wheel/UI_LuckyWheel.h"
#include "ui/draws/LootEpicCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

constexpr std::string_view kCategory = "Epictreasure";
constexpr int kTicketsTip = 117;
constexpr int kGemsTip = 7;
// The same number as kEndedText: this one goes through ShowTips as a passing tip, the other
// through GetShowText as the text of the time label.
constexpr int kEventOverTip = 75;
constexpr int kNothingTip = 168;
constexpr int kEndedText = 75;
constexpr int kSortingCap = 50;
constexpr int kSortingReset = 101;
constexpr int kSegments = 10;
// Segments 0 and 5 show the two pieces that the event names, whatever goods the wheel table has
// there; their weights still come from the table.
constexpr int kFirstPieceSegment = 0;
constexpr int kSecondPieceSegment = 5;
constexpr int kEvolutionSegment = 1;
// From this stage on, segment 1 gives ten of the eEvolution item instead of the goods in its table
// row.
constexpr int kEvolutionFromStage = 15;
constexpr int kEvolutionCores = 10;
constexpr int kGoodsTable = 11;
constexpr int kGoldRow = 4;
// Table and row of the goods that stand in for a piece the event does not name.
constexpr int kFallbackTable = 2;
constexpr int kFallbackRow = 3;
constexpr int kRunSpins = 5;

// A player without any ticket may have no stack at all, which counts as zero.
int Tickets() {
    const auto stack = Running<Storage>().GetStorageItemByType(ItemType::eLottoTicket);
    return stack ? stack->mCount_ : 0;
}

int64_t Now() {
    return Calendar::GetTimeStamp(false);
}

/// A prize that the event names: table * 1000000 + row * 1000 + count.
std::shared_ptr<BaseItemData> PrizeOf(uint32_t id) {
    // Three digits hold the count, the next three the row, and the rest the table. So 11004250 is
    // table 11, row 4, count 250, while 2003000 has a count of 0, which is read as one piece.
    const int count = static_cast<int>(id % 1000);
    return Storage::CreateBaseItem(static_cast<int>(id / 1'000'000), static_cast<int>(id % 1'000'000 / 1000),
                                   count == 0 ? 1 : count);
}

// Tells equipment by its class and not by its table number, so a class derived from
// BaseEquipmentData counts too.
bool IsEquipment(const BaseItemData& goods) {
    return dynamic_cast<const BaseEquipmentData*>(&goods) != nullptr;
}

/// A gem spin's price on its button ("Price"): red, and the button greyed, while the gems are not held. The tap still
/// answers with the tip that leads to the gems.
void ShowGemSpin(Button& button, int price) {
    // A button without a "Price" child, or whose child has no Text, is left as it is.
    const Handle<Node> label = button.GetNode().Find("Price");
    const Handle<Text> text = label ? label->GetComponent<Text>() : Handle<Text>();
    if (text) button_look::ShowPaying(button.GetNode(), *text, price, Running<Wallet>().DiamondCount());
}

}  // namespace

// The order matters: the chests are read before the progress that is measured against them, and
// the wheel before the panels. When there is no event, InitWheelData closes the window and the
// results and ticket panels are left unwired.
void UI_OfferGift_LootEpic::Init() {
    if (const auto canvas = GetComponent<Canvas>(); canvas && canvas->SortingOrder() > kSortingCap) {
        canvas->SetSortingOrder(kSortingCap);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(kSortingReset);
    }
    InitBtnListener();
    // The rules start transparent and at scale zero, because OprateRuleDes only animates from the
    // present state to the open one.
    if (const auto group = Panel_Rule_LootEpic->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
    PopupRule->SetLocalScale(Vec3(0.f));
    // The label's format is kept here, and Update puts the time left into it each time.
    mTimeStr = ItemLook::FormatOf(Text_TimeRemaining);
    const auto& lotto = Running<TimedOffers>().mEpicLotto;
    // The event gives its end in thousandths of the unit that Now() counts in, hence the division.
    // An end of -1 means that no event runs, and the checks for mEndTime below 1 rely on that.
    mEndTime = lotto ? static_cast<int64_t>(lotto->endtime() / 1000) : -1;
    IintGrandTotalRewards();
    RefreshGrandProgress(false);
    RefreshTickets();
    if (!InitWheelData()) return;
    InitRewardsUI();
    InitLootTicketUI();
}

void UI_OfferGift_LootEpic::InitBtnListener() {
    // Registered under this window's node; OnDisposed removes it by the same node.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { BackKey(); });
    // The second argument tells where the tap came from: false for the buttons beside the wheel,
    // true for those on the results panel, which has to close first.
    Btn_Turn_1->OnClick.Add(this, [this] { PayButton({1, true, CostType::eOneTicket}, false); });
    Btn_Turn_1_Gem->OnClick.Add(this, [this] { PayButton({1, false, CostType::eOneGem}, false); });
    Btn_Turn_5->OnClick.Add(this, [this] { PayButton({kRunSpins, true, CostType::eFiveTicket}, false); });
    Btn_Turn_5_Gem->OnClick.Add(this, [this] { PayButton({kRunSpins, false, CostType::eFiveGem}, false); });
    Btn_Skip->OnClick.Add(this, [this] { Skip(); });
    // Leaving is refused while the wheel turns or an answer is awaited, so the player sees the
    // outcome of a spin already started. BackKey follows the same rule.
    Btn_Back->OnClick.Add(this, [this] {
        if (isTurning || mAsking_) return;
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    });
    Btn_Info->OnClick.Add(this, [this] {
        HidePreview();
        OprateRuleDes();
    });
    Btn_Close_Rule->OnClick.Add(this, [this] { OprateRuleDes(); });
    if (const auto tap = Panel_Rule_LootEpic->GetComponent<UI_EventExtend>())
        tap->OnClick.Add(this, [this](const PointerEvent&) { OprateRuleDes(); });
    if (const auto tap = Panel_Wheel->GetComponent<UI_EventExtend>())
        tap->OnClick.Add(this, [this](const PointerEvent&) { HidePreview(); });
    // The message carries a chest's index as text, such as "2". Text that does not start with a
    // number is dropped, and ShowExpRewardsPop checks the range.
    Listen("GrandRewards_Info_Pop", [this](const std::string& text) {
        int index = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
        if (error == std::errc()) ShowExpRewardsPop(index);
    });
    Listen("GrandRewards_Info_Hide", [this] { HidePreview(); });
    Listen("LootEpic_RefreshTickets", [this] { RefreshTickets(); });
    // Gems bought from the shortage offer while the wheel is open make its gem spins payable at once.
    Listen("ChangeGoldOrDiamond", [this] { ShowGemPrices(); });
}

// One button of each pair shows at a time. With 3 tickets the single spin is paid with a ticket
// and the run of five with gems; with 5 or more both take tickets, with none both take gems.
void UI_OfferGift_LootEpic::RefreshTickets() {
    const int tickets = Tickets();
    Text_TocletOwn_Num->SetText(Counts::CountText(tickets));
    Btn_Turn_1->GetNode().SetActive(tickets > 0);
    Btn_Turn_1_Gem->GetNode().SetActive(tickets < 1);
    Btn_Turn_5->GetNode().SetActive(tickets > 4);
    Btn_Turn_5_Gem->GetNode().SetActive(tickets < 5);
    ShowGemPrices();
}

// Paints the gem prices beside the wheel and on the results panel together, so the two places
// agree after the gems change.
void UI_OfferGift_LootEpic::ShowGemPrices() {
    ShowGemSpin(*Btn_Turn_1_Gem, mCostGemOnce);
    ShowGemSpin(*Btn_Turn_5_Gem, mCostGemFiveTimes);
    if (const auto panel = RewardsPanel()) {
        ShowGemSpin(*panel->Btn_Turn_1_Gem, mCostGemOnce);
        ShowGemSpin(*panel->Btn_Turn_5_Gem, mCostGemFiveTimes);
    }
}

// Turns a number of minutes into gold: the third gold offer's amount plus the idle rate, raised by
// one, for those minutes. With an offer of 5000, a rate of 2.5 and 60 minutes it is 5000 + 3.5 *
// 60 = 5210. A list that does not have exactly three offers, or a sum of zero, gives 1000.
int UI_OfferGift_LootEpic::CalculateCoinCount(int minutes) {
    const auto& sells = Running<ShopCatalogue>().GetGoldSellInfo();
    if (sells.size() != 3) return 1000;
    const float rate = Running<IdleGold>().GetTimeCollecGoldVal(false);
    const int gold = sells[2]->mCount + static_cast<int>(std::ceil((rate + 1.f) * static_cast<float>(minutes)));
    return gold == 0 ? 1000 : gold;
}

// Builds two lists side by side, goods and weights, whose index is the segment number. Each link
// of the table adds an entry to both, even one with no weight, since skipping one would shift the
// segments after it.
bool UI_OfferGift_LootEpic::InitWheelData() {
    const auto& lotto = Running<TimedOffers>().mEpicLotto;
    if (!lotto) {
        Close();
        return false;
    }
    mWheelItemDataList.clear();
    mWheelItemRatioList.clear();
    mTotalRatio = 0;
    const auto links = Links(tables::LootWheel::kTable, tables::LootWheel::row::Wheel);
    const auto& named = lotto->tableequipments();
    for (int i = 0; i < static_cast<int>(links.size()); ++i) {
        const DataLinkList& link = links[static_cast<size_t>(i)];
        // A link without values gets weight 0, which a weighted draw passes over; one without a
        // second value gives a count of 1.
        const int weight = !link.values.empty() ? link.Value(0) : 0;
        const int count = link.values.size() > 1 ? link.Value(1) : 1;
        std::shared_ptr<BaseItemData> goods;
        // The cases are tried in this order, so the event's pieces come before everything else,
        // and a gold row is turned into gold even if it lies in the segment that can change with
        // the stage.
        if (i == kFirstPieceSegment || i == kSecondPieceSegment) {
            const int place = i == kFirstPieceSegment ? 0 : 1;
            goods = place < named.size() ? PrizeOf(named.Get(place))
                                         : Storage::CreateBaseItem(kFallbackTable, kFallbackRow, 1);
        } else if (link.table == kGoodsTable && link.row == kGoldRow) {
            // For gold the table's count is a number of minutes, not an amount.
            goods = Storage::CreateBaseItem(link.table, link.row, CalculateCoinCount(count));
        } else if (i == kEvolutionSegment && Running<PlayerProgress>().mAchieveStage_ >= kEvolutionFromStage) {
            goods = Storage::CreateBaseItem(kGoodsTable, static_cast<int>(ItemType::eEvolution), kEvolutionCores);
        } else {
            goods = Storage::CreateBaseItem(link.table, link.row, count);
        }
        mWheelItemDataList.push_back(goods);
        mWheelItemRatioList.push_back(weight);
        mTotalRatio += weight;
    }
    InitWheelItems();
    return true;
}

// Segment 0 uses the template cell itself and the others use copies of it. Links beyond the tenth
// get no cell, though they keep their place in the lists.
void UI_OfferGift_LootEpic::InitWheelItems() {
    mWheelTrans_.clear();
    // An anchor that is not found still takes its place in the list, so that the index remains the
    // segment number; later uses check for it.
    for (int i = 0; i < kSegments; ++i) mWheelTrans_.push_back(Img_Wheel->Find("WheelTrans" + std::to_string(i)));
    for (int i = 0; i < static_cast<int>(mWheelItemDataList.size()) && i < kSegments; ++i) {
        Handle<Node> cell = LootEpic_Wheel_Item;
        if (i > 0) {
            if (!mWheelTrans_[static_cast<size_t>(i)]) continue;
            cell = Instantiate(*LootEpic_Wheel_Item, mWheelTrans_[static_cast<size_t>(i)]);
            // The copy lies flat on its anchor and takes its place and turn from it, so the prize
            // follows its segment.
            cell->SetLocalPosition(Vec3(0.f));
            cell->SetLocalEuler(Vec3(0.f));
        }
        if (const auto part = cell->GetComponent<LootEpic_Wheel_ItemSAComponent>())
            part->InitWithData(i, mWheelItemDataList[static_cast<size_t>(i)]);
    }
}

// Walks the weights as ranges laid end to end. With weights 10, 0 and 30, draws 0 to 9 give
// segment 0 and draws 10 to 39 give segment 2; the empty range of segment 1 matches nothing.
int UI_OfferGift_LootEpic::GetRandIndex(int draw) const {
    int start = 0;
    for (int segment = 0; segment < static_cast<int>(mWheelItemRatioList.size()); ++segment) {
        const int weight = mWheelItemRatioList[static_cast<size_t>(segment)];
        if (start <= draw && draw < start + weight) return segment;
        start += weight;
    }
    // A draw outside the sum of the weights, such as a negative one, falls back to the first
    // segment.
    return 0;
}

int UI_OfferGift_LootEpic::GetRandIndex() const {
    // Without any weight there is nothing to draw from, so the first segment is taken.
    return mTotalRatio > 0 ? GetRandIndex(Random::Range(0, mTotalRatio)) : 0;
}

// Gives the turn from where the wheel stands now, not an absolute angle, because RotateLocalBy
// adds to it. With 36 degrees a segment, segment 3, the wheel at 10, an offset of 5 and 8 circles
// it is 252 - 10 + 5 + 2880 = 3127, which ends at 257: five degrees off the middle of segment 3 at
// 252.
float UI_OfferGift_LootEpic::GetRotateAngle(int circles, int offset) const {
    float z = Img_Wheel->LocalEuler().z;
    z = std::fmod(z, 360.f);
    // fmod keeps the sign of its input, so a negative angle is brought into 0 to 360 first.
    if (z < 0.f) z += 360.f;
    return static_cast<float>(360 - kSegmentDegrees * mRandIndex) - z + static_cast<float>(offset) +
           360.f * static_cast<float>(circles);
}

// Paying.

bool UI_OfferGift_LootEpic::CheckCost(const Spin& spin) {
    if (spin.tickets) {
        if (Tickets() >= spin.spins) return true;
        Running<Tips>().ShowTips(kTicketsTip);
        return false;
    }
    const int price = spin.spins == 1 ? mCostGemOnce : mCostGemFiveTimes;
    if (Running<Wallet>().DiamondCount() >= price) return true;
    // Reported only when the shortage tip really came up, which ShowTips tells by its result.
    if (Running<Tips>().ShowTips(kGemsTip, true)) analytics::TrackEvent(kCategory, "text,Epictreasure_show");
    return false;
}

// Checks run from state to price, so a tap during a turn or after the end does not raise a
// shortage tip. The results panel closes before these checks, which means it goes away even when
// the next spin is then refused.
void UI_OfferGift_LootEpic::PayButton(const Spin& spin, bool again) {
    if (again) {
        CloseRewardsUI();
    } else {
        HidePreview();
    }
    // Without TCP the segments are drawn here, and no server goods exist to keep.
    if (!*SessionFlags::IsUseTcp) {
        if (!NetManager::CheckNetConnectAndPopTips()) return;
        if (isTurning || mEndTime < 1 || !CheckCost(spin)) return;
        mCurCostType = spin.cost;
        return StartRun(spin, std::nullopt, nullptr);
    }
    if (again) {
        if (isTurning || mEndTime < 1) {
            if (mEndTime < 0 && spin.cost != CostType::eOneTicket) Running<Tips>().ShowTips(kEventOverTip);
            return;
        }
    } else {
        // An ended event has mEndTime at -1, which also lies before Now(), so it gets the tip
        // here.
        if (mEndTime < Now()) {
            Running<Tips>().ShowTips(kEventOverTip);
            return;
        }
        if (mEndTime < 1 || isTurning) return;
    }
    // A request still on its way blocks another one; isTurning does not cover this time, as it is
    // set only when the wheel starts.
    if (mAsking_) return;
    if (CheckCost(spin)) Ask(spin);
}

void UI_OfferGift_LootEpic::Ask(const Spin& spin) {
    // Set before the request goes out, and cleared when the answer comes, whether it brings prizes
    // or not.
    mAsking_ = true;
    // The callback holds a handle and not a bare pointer, because the window may be gone by the
    // time the server answers.
    PlaneTcpOp::TurnLootEpic(spin.spins == 1 ? 0 : 1, spin.tickets ? 1 : 0,
                             [window = Handle<UI_OfferGift_LootEpic>(this), spin](
                                 const PlaneTcp::MaybeItems& goods, const std::optional<std::vector<int>>& segments) {
                                 if (!window) {
                                     // The spins are booked on the server all the same.
                                     if (goods) GrantUnshown(*goods);
                                     return;
                                 }
                                 window->mAsking_ = false;
                                 // A single spin reads one segment and a run reads one for each of
                                 // its five turns.
                                 const size_t least = spin.spins == 1 ? 1 : kRunSpins;
                                 if (!goods || goods->empty() || !segments || segments->size() < least) {
                                     Running<Tips>().ShowTips(kNothingTip);
                                     return;
                                 }
                                 window->mCurCostType = spin.cost;
                                 // Kept from here until GetRewards shows them. If the connection
                                 // drops or the window goes away during the turn, KeepUnshown or
                                 // OnDisposed grants them from this list.
                                 window->mUnshown_ = *goods;
                                 window->StartRun(spin, segments, &*goods);
                             });
}

// A single spin goes straight to the wheel. A run first clears the row of small prizes and the
// segments left by the last run, and hides the ticket button until DelayToShowAllRewards brings it
// back.
void UI_OfferGift_LootEpic::StartRun(const Spin& spin, const std::optional<std::vector<int>>& segments,
                                     const std::vector<std::shared_ptr<BaseItemData>>* goods) {
    if (spin.spins == 1) return TurnWheelOnce(segments, goods ? goods->front() : nullptr);
    TurnTimes = kRunSpins;
    TransformExtension::DestoryAllChildren(GetReward_List);
    BBg->SetActive(true);
    Btn_GetLootTicket->GetNode().SetActive(false);
    mRandIndexFromTcp = segments;
    FiveRewards.clear();
    TurnWheelFiveTimes();
}

// Turning.

void UI_OfferGift_LootEpic::TurnWheelOnce(const std::optional<std::vector<int>>& index,
                                          std::shared_ptr<BaseItemData> rewardData) {
    // Set before the animation starts, so taps and the back key are held off from the first frame.
    isTurning = true;
    mRandIndex = index && !index->empty() ? index->front() : GetRandIndex();
    StartRoutine(PlaySoundFourMinute(), "TickOnce");
    // An offset of at most 15 degrees stays within half a segment, 18 degrees, so the wheel stops
    // at varied spots without passing into the next prize.
    const float angle = GetRotateAngle(8, Random::Range(-15, 15));
    Tween(this)
        .Append(Tween(this).RotateLocalBy(Img_Wheel, Vec3(0.f, 0.f, angle), 3.f).SetEase(WheelCurveOnce))
        .AppendCallback([this] { ShowSelectedParticle(); })
        .AppendInterval(0.8f)
        .AppendCallback([this, rewardData] {
            // Cleared before the connection check, since both ways out must leave the window
            // usable.
            isTurning = false;
            // With the connection lost the results panel does not open, and goods from the server
            // go to storage silently.
            if (!NetManager::CheckNetConnectAndPopTips()) return KeepUnshown();
            ConsumeCost();
            AddGrandTotalTimes(1);
            std::vector<std::shared_ptr<BaseItemData>> prizes;
            // The server's own record is shown when there is one; a local draw takes its prize
            // from the wheel's list.
            if (rewardData) {
                prizes.push_back(rewardData);
            } else {
                prizes = PrizesOf({mRandIndex}, false);
            }
            if (!prizes.empty()) GetRewards(prizes, false);
            if (mRandIndex == kFirstPieceSegment) analytics::TrackEvent(kCategory, "text,EpictReward_2");
            if (mRandIndex == kSecondPieceSegment) analytics::TrackEvent(kCategory, "text,EpictReward_1");
        });
}

// Makes one turn of the run, and its last callback starts the next one until TurnTimes reaches
// zero. The tween is kept in FiveTween so that Skip can stop it.
void UI_OfferGift_LootEpic::TurnWheelFiveTimes() {
    isTurning = true;
    // TurnTimes counts down while the server's list is read upwards: 5 left reads place 0, and 2
    // left reads place 3.
    const size_t place = static_cast<size_t>(kRunSpins - TurnTimes);
    mRandIndex = mRandIndexFromTcp && place < mRandIndexFromTcp->size() ? (*mRandIndexFromTcp)[place] : GetRandIndex();
    StartRoutine(PlaySoundThreeMinute(), "TickRun");
    const float angle = GetRotateAngle(6, Random::Range(-15, 15));
    FiveTween = Tween(this)
                    .Append(Tween(this).RotateLocalBy(Img_Wheel, Vec3(0.f, 0.f, angle), 2.f).SetEase(WheelCurveOnce))
                    .AppendCallback([this] { ShowSelectedParticle(); })
                    .AppendInterval(0.8f)
                    .AppendCallback([this] {
                        // Spins of an unfinished run are counted here only, so the bar moves with
                        // each stop while the saved total waits for the end of the run.
                        ++mTempTimes;
                        RefreshGrandProgress(true);
                        FiveRewards.push_back(mRandIndex);
                        --TurnTimes;
                        const Handle<Node> cell = Instantiate(*WheelReward, GetReward_List);
                        if (const auto part = cell->GetComponent<WheelRewardSAComponent>())
                            part->InitWithData(mWheelItemDataList[static_cast<size_t>(mRandIndex)]);
                        cell->SetActive(true);
                        if (TurnTimes != 0) return TurnWheelFiveTimes();
                        // All five turns are done and the final routine is about to start, so a
                        // late tap on skip must not start it a second time.
                        Btn_Skip->SetInteractable(false);
                        StartRoutine(DelayToShowAllRewards(0.5f), "ShowAll");
                    });
}

void UI_OfferGift_LootEpic::Skip() {
    // Killing the tween also drops its callbacks; otherwise the turn under way would add its prize
    // and start another.
    if (FiveTween) FiveTween.Kill();
    TurnTimes = 0;
    // The server's full list replaces what was gathered so far. Local draws keep the stops already
    // made and draw the rest: after two stops, three more are drawn, including the one for the
    // turn that was cut short.
    if (*SessionFlags::IsUseTcp && mRandIndexFromTcp) {
        FiveRewards = *mRandIndexFromTcp;
    } else {
        while (FiveRewards.size() < kRunSpins) FiveRewards.push_back(GetRandIndex());
    }
    Btn_Skip->SetInteractable(false);
    StartRoutine(DelayToShowAllRewards(0.f), "ShowAll");
}

// The common end of a run, reached after the last turn with a short pause or from Skip with none.
Routine UI_OfferGift_LootEpic::DelayToShowAllRewards(float delayTime) {
    // Zeroed before the whole run is added to the saved total, or its spins would count twice on
    // the bar. With 12 saved and all five turns made, the bar shows 17 both before and after.
    mTempTimes = 0;
    const auto restore = [this] {
        isTurning = false;
        Btn_Skip->SetInteractable(true);
        BBg->SetActive(false);
        Btn_GetLootTicket->GetNode().SetActive(true);
    };
    if (!NetManager::CheckNetConnectAndPopTips()) {
        restore();
        KeepUnshown();
    } else {
        ConsumeCost();
        AddGrandTotalTimes(kRunSpins);
        // isTurning is still set during this pause, so no new spin can start and overwrite
        // FiveRewards.
        co_await Seconds(delayTime);
        restore();
        // A run shows prizes built from its segments, with like materials joined.
        const auto prizes = PrizesOf(FiveRewards, true);
        for (const int segment : FiveRewards) {
            if (segment == kFirstPieceSegment) analytics::TrackEvent(kCategory, "text,EpictReward_2");
            if (segment == kSecondPieceSegment) analytics::TrackEvent(kCategory, "text,EpictReward_1");
        }
        GetRewards(prizes, true);
    }
    // Done on both ways out, so nothing of this run is left for the next.
    FiveRewards.clear();
    mRandIndexFromTcp.reset();
}

// Turns segments into items for the results panel. They are made anew and not taken from the
// wheel's list, as joining changes counts that the wheel needs unchanged for later spins.
std::vector<std::shared_ptr<BaseItemData>> UI_OfferGift_LootEpic::PrizesOf(const std::vector<int>& segments,
                                                                           bool mergeMaterials) const {
    std::vector<std::shared_ptr<BaseItemData>> prizes;
    for (const int segment : segments) {
        // Segments may come from the server, so one outside the list is passed over.
        if (segment < 0 || segment >= static_cast<int>(mWheelItemDataList.size())) continue;
        const auto& goods = mWheelItemDataList[static_cast<size_t>(segment)];
        if (!goods) continue;
        if (IsEquipment(*goods)) {
            // Equipment is shown piece by piece: a count of 2 becomes two items of one each.
            for (int k = 0; k < goods->mCount_; ++k)
                prizes.push_back(Storage::CreateBaseItem(goods->mDataTypeIndex_, goods->mDataIndex_, 1));
            continue;
        }
        const bool material = goods->mDataTypeIndex_ == kGoodsTable &&
                              (goods->mDataIndex_ == static_cast<int>(ItemType::eRandMaterialPilot) ||
                               goods->mDataIndex_ == static_cast<int>(ItemType::eRandMaterial));
        // In a run, two stops on the same random material with counts 3 and 5 become one item of
        // 8. Other goods keep an entry for each stop.
        if (mergeMaterials && material) {
            const auto same = std::ranges::find_if(prizes, [&](const auto& prize) {
                return prize->mDataTypeIndex_ == goods->mDataTypeIndex_ && prize->mDataIndex_ == goods->mDataIndex_;
            });
            if (same != prizes.end()) {
                (*same)->mCount_ += goods->mCount_;
                continue;
            }
        }
        prizes.push_back(Storage::CreateBaseItem(goods->mDataTypeIndex_, goods->mDataIndex_, goods->mCount_));
    }
    return prizes;
}

// Moves the glow to where the wheel really stopped, since the random offset rarely leaves a
// segment exactly in the middle.
void UI_OfferGift_LootEpic::ShowSelectedParticle() {
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_WheelStop_String);
    float z = Img_Wheel->LocalEuler().z;
    if (z < 0.f) z += 360.f;
    // With 36 degrees a segment this is the distance past the last segment step, and more than
    // half a step is measured back from the next one. A wheel at 257 gives 5 and so -31.5; one at
    // 247 gives 31, then -5, and so -41.5.
    const float b = std::fmod(z, static_cast<float>(kSegmentDegrees));
    Canvas1->SetLocalEuler(Vec3(0.f, 0.f, (b > 18.f ? b - 36.f : b) - 36.5f));
    // Switching it off and on again restarts an effect that is still active from the last stop.
    SelectedParticle1->SetActive(false);
    SelectedParticle1->SetActive(true);
    if (mRandIndex >= 0 && mRandIndex < static_cast<int>(mWheelTrans_.size()) &&
        mWheelTrans_[static_cast<size_t>(mRandIndex)]) {
        SelectedParticle2->SetPosition(mWheelTrans_[static_cast<size_t>(mRandIndex)]->Position());
        SelectedParticle2->SetActive(false);
        SelectedParticle2->SetActive(true);
    }
}

// Ticks in time with the single spin: close together in the middle and wider apart towards the
// stop. The waits add up to 2.55 seconds, so the last tick falls within the 3 second turn.
Routine UI_OfferGift_LootEpic::PlaySoundFourMinute() {
    static constexpr float kWaits[] = {0.3f, 0.2f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f};
    for (const float wait : kWaits) {
        co_await Seconds(wait);
        Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_WheelTunk_String);
    }
}

// The shorter set for a turn of a run: 1.75 seconds of waits within a turn of 2 seconds.
Routine UI_OfferGift_LootEpic::PlaySoundThreeMinute() {
    static constexpr float kWaits[] = {0.3f, 0.2f, 0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.2f, 0.3f};
    for (size_t k = 0; k < std::size(kWaits); ++k) {
        co_await Seconds(kWaits[k]);
        if (!isTurning) {
            // The run was skipped: the fast ticks stop at once.
            if (kWaits[k] == 0.15f) co_return;
            // The slower waits pass in silence once the turn has ended.
            continue;
        }
        Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_WheelTunk_String);
    }
}

// Reports the spin and redraws the tickets; no balance is changed here. A gem spin falls through
// to the ticket case, so it sends both its price and the event that counts spins of that size.
void UI_OfferGift_LootEpic::ConsumeCost() {
    switch (mCurCostType) {
        case CostType::eOneGem:
            analytics::TrackEvent("Epictreasure_gems", Format("value,{0}", mCostGemOnce));
            [[fallthrough]];
        case CostType::eOneTicket:
            analytics::TrackEvent(kCategory, "text,Epictreasure_once");
            break;
        case CostType::eFiveGem:
            analytics::TrackEvent("Epictreasure_gems", Format("value,{0}", mCostGemFiveTimes));
            [[fallthrough]];
        case CostType::eFiveTicket:
            analytics::TrackEvent(kCategory, "text,Epictreasure_Five");
            break;
    }
    RefreshTickets();
}

// The time left.

void UI_OfferGift_LootEpic::Update() {
    if (mEndTime < 1) return;
    // Time is gathered so that the label is rewritten about once a second and not on each frame.
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    const int64_t left = mEndTime - Now();
    if (left > 0) {
        Text_TimeRemaining->SetText(Format(mTimeStr, Calendar::GetTimeStr(static_cast<int32_t>(left))));
        return;
    }
    // Reached once: the end set to -1 below makes the next call return at its first line, so the
    // expiry window does not come up again.
    UI_Date_Update::ShowTimeExpiredWindow(nullptr);
    Text_TimeRemaining->SetText(Tips::GetShowText(kEndedText));
    mEndTime = -1;
}

// The rules and the back key.

void UI_OfferGift_LootEpic::OprateRuleDes() {
    if (isRuleAct) return;
    isRuleAct = true;
    const auto group = Panel_Rule_LootEpic->GetComponent<CanvasGroup>();
    if (!Panel_Rule_LootEpic->IsActiveSelf()) {
        // Activated before it fades in, and on the way back deactivated only after the fade, so
        // both animations can be seen.
        Panel_Rule_LootEpic->SetActive(true);
        Text_Desc_Odds->SetActive(false);
        Tween(this)
            .Append(Tween(this).Fade(group, 1.f, 0.3f))
            .Join(Tween(this).Scale(PopupRule, 1.f, 0.25f).SetEase(Ease::eOutBack))
            .AppendCallback([this] { isRuleAct = false; });
        return;
    }
    Tween(this)
        .Append(Tween(this).Fade(group, 0.f, 0.3f))
        .Join(Tween(this).Scale(PopupRule, 0.f, 0.25f).SetEase(Ease::eInBack))
        .AppendCallback([this] {
            Panel_Rule_LootEpic->SetActive(false);
            isRuleAct = false;
        });
}

// Closes one layer at a time: the rules, then the ticket panel, then the window. While something
// moves, an answer is awaited or the results are up, the key does nothing.
void UI_OfferGift_LootEpic::BackKey() {
    if (isRuleAct || isLootTickestAct || isTurning || mAsking_ || Panel_GetReward->IsActiveSelf()) return;
    if (Panel_Rule_LootEpic->IsActiveSelf()) return OprateRuleDes();
    if (Panel_LootTicket->IsActiveSelf()) return OperateLootTicketUI();
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_OfferGift_LootEpic::HidePreview() {
    if (ActivityChest_Reward->IsActiveSelf()) ActivityChest_Reward->SetActive(false);
}

// The results panel.

Handle<Panel_GetRewardSAComponent> UI_OfferGift_LootEpic::RewardsPanel() const {
    return Panel_GetReward->GetComponent<Panel_GetRewardSAComponent>();
}

// Leaves the panel hidden, transparent and shrunk, with its closing controls off; GetRewards
// brings it up from this state.
void UI_OfferGift_LootEpic::InitRewardsUI() {
    const auto panel = RewardsPanel();
    rewardsCanvas = Panel_GetReward->GetComponent<CanvasGroup>();
    if (rewardsCanvas) rewardsCanvas->SetAlpha(0.f);
    panel->Popup->SetLocalScale(Vec3(0.f));
    SetRewardsUIEnable(false);
    if (const auto tap = Panel_GetReward->GetComponent<UI_EventExtend>())
        tap->OnClick.Add(this, [this](const PointerEvent&) { CloseRewardsUI(); });
    panel->Btn_Close->OnClick.Add(this, [this] { CloseRewardsUI(); });
    panel->Btn_Confirm->OnClick.Add(this, [this] { CloseRewardsUI(); });
    panel->Btn_Turn_1->OnClick.Add(this, [this] { PayButton({1, true, CostType::eOneTicket}, true); });
    panel->Btn_Turn_1_Gem->OnClick.Add(this, [this] { PayButton({1, false, CostType::eOneGem}, true); });
    panel->Btn_Turn_5->OnClick.Add(this, [this] { PayButton({kRunSpins, true, CostType::eFiveTicket}, true); });
    panel->Btn_Turn_5_Gem->OnClick.Add(this, [this] { PayButton({kRunSpins, false, CostType::eFiveGem}, true); });
    Panel_GetReward->SetActive(false);
}

// Offers only the size of spin just made, paid with tickets if there are enough. After a run with
// 3 tickets left, only the run for gems shows.
void UI_OfferGift_LootEpic::CheckAgainBtn(bool fiveDraw) {
    const auto panel = RewardsPanel();
    const int tickets = Tickets();
    panel->Btn_Turn_1->GetNode().SetActive(!fiveDraw && tickets > 0);
    panel->Btn_Turn_1_Gem->GetNode().SetActive(!fiveDraw && tickets < 1);
    panel->Btn_Turn_5->GetNode().SetActive(fiveDraw && tickets > 4);
    panel->Btn_Turn_5_Gem->GetNode().SetActive(fiveDraw && tickets < 5);
    ShowGemPrices();
}

// Called with false before the panel fades out and with true once it is fully open, so the tap
// area and the close and confirm buttons cannot start a second close during a fade.
void UI_OfferGift_LootEpic::SetRewardsUIEnable(bool enable) {
    const auto panel = RewardsPanel();
    if (const auto tap = Panel_GetReward->GetComponent<UI_EventExtend>()) tap->SetEnabled(enable);
    panel->Btn_Close->SetInteractable(enable);
    panel->Btn_Confirm->SetInteractable(enable);
    panel->Btn_Turn_1->SetInteractable(enable);
    panel->Btn_Turn_5->SetInteractable(enable);
}

void UI_OfferGift_LootEpic::GetRewards(const std::vector<std::shared_ptr<BaseItemData>>& rewards, bool fiveDraw) {
    // The panel takes over the prizes from here, so the list is emptied, or OnDisposed would grant
    // the same goods as unshown.
    mUnshown_.clear();
    const auto panel = RewardsPanel();
    CheckAgainBtn(fiveDraw);
    panel->RefreshRewards(rewards);
    Panel_GetReward->SetActive(true);
    panel->PlayEffect();
    Tween(this)
        .Append(Tween(this).Fade(rewardsCanvas, 1.f, 0.2f))
        .Join(Tween(this).Scale(panel->Popup, 1.f, 0.25f).SetEase(Ease::eOutBack))
        .AppendCallback([this] { SetRewardsUIEnable(true); });
}

void UI_OfferGift_LootEpic::CloseRewardsUI() {
    const auto panel = RewardsPanel();
    SetRewardsUIEnable(false);
    panel->ClearImmediately();
    Tween(this)
        .Append(Tween(this).Fade(rewardsCanvas, 0.f, 0.3f))
        .Join(Tween(this).Scale(panel->Popup, 0.f, 0.25f).SetEase(Ease::eInBack))
        .AppendCallback([this, panel] {
            // The panel is hidden before its fly effect plays, and its contents are cleared last.
            // Its handle is checked because this runs after the fade.
            Panel_GetReward->SetActive(false);
            if (!panel) return;
            panel->ShowFlyEffect();
            panel->Clear();
        });
}

// The chests of the spins.

void UI_OfferGift_LootEpic::IintGrandTotalRewards() {
    mGrandTotalRewards.clear();
    mGrandTotalRewardItems.clear();
    const int chests = RowCount(tables::LottoAward::kTable);
    for (int row = 0; row < chests; ++row) {
        auto award = std::make_shared<GrandTotalAward>();
        award->Init(row);
        // The last row's need remains as the maximum, so the rows must go up in the number of
        // spins.
        mMaxGrandCount = award->mNeedTimes_;
        mGrandTotalRewards.push_back(award);
    }
    const auto bar = Slider_TurnTime->GetNode().GetComponent<UiRect>();
    const float width = bar ? bar->Width() : 0.f;
    const Vec3 origin = Slider_TurnTime->GetNode().Position();
    // The chests stand along the bar, which fills from the right where the window reads from there.
    const float side = RightToLeftMirror::ReadsFromRight(*Icon_TurnChest) ? -1.f : 1.f;
    for (int k = 1; k <= chests; ++k) {
        Handle<Node> cell = Icon_TurnChest;
        if (k > 1) cell = Instantiate(*Icon_TurnChest, Icon_TurnChest->Parent());
        // Chest k stands at k parts of the bar's width, measured from its middle. On a bar 300
        // wide with three chests that gives -50, 50 and 150, so the last one stands at the end;
        // reading from the right flips the sign.
        const float x = side * (width * static_cast<float>(k) / static_cast<float>(chests) - width / 2.f);
        // Each chest is first put on the bar and then shifted along its parent's axis, so a copy
        // does not add its shift to the template's.
        cell->SetPosition(origin);
        cell->SetLocalPosition(cell->LocalPosition() + Vec3(x, 0.f, 0.f));
        const auto part = cell->GetComponent<Icon_TurnChestSAComponent>();
        part->InitWithData(mGrandTotalRewards[static_cast<size_t>(k - 1)]);
        mGrandTotalRewardItems.push_back(part);
    }
}

// Each chest has an equal share of the bar, however many spins it needs, which matches how the
// chests are spaced. With needs 10, 30 and 60, 20 spins fill one third plus half of the next
// third, so 0.5.
float UI_OfferGift_LootEpic::ProgressOf(int spins) const {
    const int chests = static_cast<int>(mGrandTotalRewards.size());
    if (chests == 0) return 0.f;
    const float share = 1.f / static_cast<float>(chests);
    float value = 0.f;
    int before = 0;
    for (const auto& chest : mGrandTotalRewards) {
        const int need = chest->mNeedTimes_;
        if (spins < need) {
            // At least 1 is used as the divisor, so two chests with the same need cannot divide by
            // zero.
            value += share * static_cast<float>(spins - before) / static_cast<float>(std::max(need - before, 1));
            break;
        }
        value += share;
        before = need;
    }
    return value;
}

void UI_OfferGift_LootEpic::RefreshGrandProgress(bool animate) {
    // The saved total plus the stops of a run still under way.
    const int spins = Manager<EventCounters>().mGrandTotalTimes_ + mTempTimes;
    Text_TurnTime_Num->SetText(Format("{0}/{1}", spins, mMaxGrandCount));
    Slider_TurnTime->SetValue(ProgressOf(spins));
    for (const auto& chest : mGrandTotalRewardItems)
        if (chest) chest->RefreshStatus(animate);
}

void UI_OfferGift_LootEpic::AddGrandTotalTimes(int spins) {
    int& total = Manager<EventCounters>().mGrandTotalTimes_;
    // The total stops at the last chest's need: 58 of 60 and a run of five gives 60. It is saved
    // before the bar is redrawn.
    total = std::min(total + spins, mMaxGrandCount);
    SaveSection(ArchiveSection::eGrandTotal);
    RefreshGrandProgress(true);
}

// Hides the old preview before anything else, so a bad index or a preview still growing leaves
// none shown. The cells are rebuilt for the chosen chest, and popActOver is false until the new
// preview has its full size.
void UI_OfferGift_LootEpic::ShowExpRewardsPop(int index) {
    ActivityChest_Reward->SetActive(false);
    if (index < 0 || index >= static_cast<int>(mGrandTotalRewards.size()) || !popActOver) return;
    TransformExtension::DestoryAllChildren(ActivityChest_Reward);
    for (const auto& good : mGrandTotalRewards[static_cast<size_t>(index)]->mAwardList_) {
        const Handle<Node> cell = Instantiate(*GrandReward, ActivityChest_Reward);
        cell->SetActive(true);
        if (const auto part = cell->GetComponent<GrandRewardSAComponent>()) part->InitWithData(good, index);
    }
    popActOver = false;
    // Both chest lists are filled in the same order, so one index fits the two.
    if (const auto& chest = mGrandTotalRewardItems[static_cast<size_t>(index)])
        ActivityChest_Reward->SetPosition(chest->GetNode().Position());
    ActivityChest_Reward->SetLocalScale(Vec3(0.f));
    ActivityChest_Reward->SetActive(true);
    Tween(this).Scale(ActivityChest_Reward, 1.f, 0.3f).SetEase(Ease::eOutBack).OnComplete([this] {
        popActOver = true;
    });
}

// The ticket panel.

void UI_OfferGift_LootEpic::InitLootTicketUI() {
    LootTicketCanvas = Panel_LootTicket->GetComponent<CanvasGroup>();
    if (LootTicketCanvas) LootTicketCanvas->SetAlpha(0.f);
    const auto panel = Panel_LootTicket->GetComponent<Panel_LootTicketSAComponent>();
    panel->PopupTicket->SetLocalScale(Vec3(0.f));
    Btn_GetLootTicket->OnClick.Add(this, [this] { OperateLootTicketUI(); });
    // Closing counts the tickets again, so the spin buttons match what the player holds after
    // using the panel.
    const auto closeRefreshing = [this] {
        RefreshTickets();
        OperateLootTicketUI();
    };
    panel->Btn_Close->OnClick.Add(this, closeRefreshing);
    if (const auto tap = Panel_LootTicket->GetComponent<UI_EventExtend>())
        tap->OnClick.Add(this, [closeRefreshing](const PointerEvent&) { closeRefreshing(); });
    Panel_LootTicket->SetActive(false);
}

// Opens or closes the ticket panel in the same way as the rules. Only opening looks at the event's
// end, so a panel already open can still be closed after it.
void UI_OfferGift_LootEpic::OperateLootTicketUI() {
    if (isLootTickestAct) return;
    isLootTickestAct = true;
    const auto panel = Panel_LootTicket->GetComponent<Panel_LootTicketSAComponent>();
    if (!Panel_LootTicket->IsActiveSelf()) {
        if (mEndTime < Now()) {
            Running<Tips>().ShowTips(kEventOverTip);
            // The flag must be released on this way out too, as no animation follows to do it and
            // the panel would stay blocked.
            isLootTickestAct = false;
            return;
        }
        Panel_LootTicket->SetActive(true);
        Tween(this)
            .Append(Tween(this).Fade(LootTicketCanvas, 1.f, 0.3f))
            .Join(Tween(this).Scale(panel->PopupTicket, 1.f, 0.25f).SetEase(Ease::eOutBack))
            .AppendCallback([this] { isLootTickestAct = false; });
        return;
    }
    Tween(this)
        .Append(Tween(this).Fade(LootTicketCanvas, 0.f, 0.3f))
        .Join(Tween(this).Scale(panel->PopupTicket, 0.f, 0.25f).SetEase(Ease::eInBack))
        .AppendCallback([this] {
            isLootTickestAct = false;
            Panel_LootTicket->SetActive(false);
        });
}

void UI_OfferGift_LootEpic::ShowLog(std::string_view text) const {
    Log::Info("[ UI_OfferGift_LootEpic:]{}", text);
}

// Uses no member of the window, so an answer that comes after the window is gone can still be
// granted through it. Empty records are skipped.
void UI_OfferGift_LootEpic::GrantUnshown(const std::vector<std::shared_ptr<BaseItemData>>& goods) {
    Storage& storage = Running<Storage>();
    for (const auto& record : goods)
        if (record) storage.AddBaseItemToStorage(record, false);
}

void UI_OfferGift_LootEpic::KeepUnshown() {
    // The list is emptied as it is handed over, so OnDisposed finds nothing left to grant again.
    // After local draws it is empty and nothing happens.
    if (!mUnshown_.empty()) GrantUnshown(std::exchange(mUnshown_, {}));
}

void UI_OfferGift_LootEpic::OnDisposed() {
    // The registered callback holds this window's bare pointer, so it has to go before the window
    // does. The control itself may already be gone at this point.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // Gone while the wheel turned, as a scene change takes every window: the server booked the spins when it
    // answered, so what they brought is granted without the results panel.
    if (!mUnshown_.empty() && HasManager()) GrantUnshown(std::exchange(mUnshown_, {}));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_OfferGift_LootEpic, UI_WindowBase);
