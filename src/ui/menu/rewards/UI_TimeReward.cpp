/*
 * Counts what has gathered since the last claim, shows it growing and pays it out, plain or
 * doubled. The counts live in mGettedItemDic_, matched by position with the cells in
 * mGettedItemList_. Init restores them from the archive, then CheckTimeCollectData and Update
 * raise them with the elapsed time. Gold is recomputed from the time, while materials are random
 * draws and so are saved as soon as they are drawn. The plain, ticket and advert claims go through
 * ReceiveOfflineRewards716 to GetRewards, which hands over the goods and restarts the clock; with
 * a server, that waits for its answer.
 */
#include "ui/menu/rewards/UI_TimeReward.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/RandomSource.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Window.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/payments/MonthCards.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/DelayedActions.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/TimedLogin.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/IdleGold.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "net/backend/BackEndGate.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdkListener.h"
#include "tables/Item.h"
#include "ui/menu/play/Plane_TimeBonus_Item_StageSAComponent.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr std::string_view kPlacement = "freevideo";
constexpr std::string_view kNotification = "OnTimeReward";
constexpr int kNoVideoTip = 41;
constexpr int kNotificationTitle = 55;
constexpr int kNotificationBody = 56;
constexpr float kNotificationDelaySeconds = 5.f;
// The keys that share the hourly material units. Each must also be among kKeys, because Count
// throws on a key without an entry.
constexpr int kMaterialKeys[] = {0, 1, 2, 3, 19};
// Passed to the server call as a plain int, so these values matter beyond this code.
enum ClaimMode { ePlain = 0, eByTicket = 1, eByVideo = 2 };

int32_t NowSeconds() {
    return static_cast<int32_t>(Calendar::GetTimeStamp(false));
}

/// The gold and materials grow by half while the honour card holds.
float Multiplier() {
    return Manager<MonthCards>().IsHonorCardVip() ? 1.5f : 1.f;
}

int CapSeconds() {
    return Manager<TimedLogin>().mTimeRewardHours() * 3600;
}

// The key serves as the number of a row in the item table.
std::shared_ptr<BaseItemData> ItemOf(int key, int count) {
    return Storage::CreateBaseItem(tables::Item::kNumber, key, count);
}

}  // namespace

// Null data leaves the cell as it was. The cell is activated last, once its count, glyph, icon and
// frame have been set; a cell without an Image of its own goes without a frame.
void TimeRewardItemSAComponent::SetData(const std::shared_ptr<BaseItemData>& data) {
    if (!data) return;
    Text_Count->SetText(Counts::TileCountText(data->mCount_));
    ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*data));
    data->GetIcon(ItemLook::Into(Icon_Item.Get()));
    if (const auto frame = GetComponent<Image>()) ItemLook::ShowRewardFrame(*frame, *data);
    GetNode().SetActive(true);
}

void TimeRewardItemSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ TimeRewardItemSAComponent:]{}", content);
}

// Assigning through the Handle base empties only the handle inside each view.
void TimeRewardItemSAComponent::ClearUIComponents() {
    static_cast<Handle<Image>&>(Icon_Item) = {};
    static_cast<Handle<Text>&>(Text_Count) = {};
    static_cast<Handle<Node>&>(SrcType) = {};
}

// The order matters here: the gold rate and the entries with their cells must be in place before
// the saved counts are loaded, and those before CheckTimeCollectData compares them with the time.
void UI_TimeReward::Init() {
    UI_Manager::Refresh("default", "Page_Play_CheckTimeReward");
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseNow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        // A window with a UI_Window component leaves by its own closing action; one without it is
        // closed directly.
        if (const auto window = GetComponent<UI_Window>())
            window->RunOutAction();
        else
            Close(true);
    });
    Btn_Claim->OnClick.Add(this, [this] { PlainClaim(); });

    mGoldPerSecond = Running<IdleGold>().GetTimeCollecGoldVal(false);
    Text_TMP_RewardNum->SetText(Format(ItemLook::FormatOf(Text_TMP_RewardNum), Calendar::FigureText(mGoldPerSecond)));

    mGettedItemDic_.clear();
    mGettedItemList_.clear();
    TimeRewardItem->GetNode().SetActive(false);
    for (const int key : kKeys) {
        mGettedItemDic_.emplace_back(key, 0);
        // The template itself serves the first key and hidden copies of it serve the others, so
        // cell i always belongs to entry i. A cell is shown only when SetData fills it.
        if (mGettedItemList_.empty()) {
            mGettedItemList_.push_back(TimeRewardItem.Get());
        } else {
            const Handle<Node> copy = Instantiate(TimeRewardItem->GetNode(), TimeReward_List.Get());
            copy->SetActive(false);
            mGettedItemList_.push_back(copy->GetComponent<TimeRewardItemSAComponent>());
        }
    }
    LoadTimeCollectData();

    Plane_TimeBonus_Item_Stage.SetActive(false);
    Plane_TimeBonus_Item_Plane.SetActive(false);
    const Handle<Node> row = Instantiate(*Plane_TimeBonus_Item_Stage, Plane_List.Get());
    row->SetActive(true);
    if (const auto stage = row->GetComponent<Plane_TimeBonus_Item_StageSAComponent>())
        stage->InitData(Plane_TimeBonus_Item_StageSAComponent::kMainStage, true);

    // Zero means that the elapsed time is read from the clock. The result is true when the time
    // has reached the cap; then nothing more can gather and Update stays idle.
    if (!CheckTimeCollectData(0)) mUpdateTag = true;

    Btn_Video->GetNode().SetActive(KeloSdk::Instance().GetRemoteConfigBoolean("timereward"));
    Listen("RefreshShow_AD", [this] { RefreshVideoAdShow(); });
    RefreshVideoAdShow();
    Btn_Video->OnClick.Add(this, [this] { VideoClick(); });
    analytics::TrackEvent("show_time_reward");
    Icon_Card_TimeBonus.SetActive(Manager<MonthCards>().IsHonorCardVip());
    // Gold alone decides whether there is something to claim, for both buttons.
    const bool gathered = CountOf(kGoldKey) > 0;
    Btn_Claim->SetInteractable(gathered);
    Btn_Video->SetInteractable(gathered);
}

// A key without an entry counts as 0 here, whereas Count throws.
int UI_TimeReward::CountOf(int key) const {
    for (const auto& [entry, count] : mGettedItemDic_)
        if (entry == key) return count;
    return 0;
}

// The reference points into the vector, so it must not be kept across a change to the list of
// entries.
int& UI_TimeReward::Count(int key) {
    for (auto& [entry, count] : mGettedItemDic_)
        if (entry == key) return count;
    throw std::logic_error("not a key of the idle reward");
}

int UI_TimeReward::MaterialSum() const {
    int sum = 0;
    for (const int key : kMaterialKeys) sum += CountOf(key);
    return sum;
}

int32_t UI_TimeReward::Elapsed() const {
    // The claim time's low 32 bits, as the count always took them.
    const auto claimed = static_cast<int32_t>(static_cast<uint32_t>(Manager<TimedLogin>().mOfflineRewardSeconds_));
    // Subtracting as unsigned keeps a wrap of the 32-bit clock harmless while the two times lie
    // less than 2^31 seconds apart. The result is negative when the clock stands before the claim
    // time, and the callers check for that.
    return static_cast<int32_t>(static_cast<uint32_t>(NowSeconds()) - static_cast<uint32_t>(claimed));
}

// Works in whole minutes and rounds the gold up; the rate is applied per minute, whatever its name
// says. For 5430 s the time is 1 h 30 min, so 90 minutes: at a rate of 2.5 that makes 225, and
// with the honour card 337.5, paid as 338.
int UI_TimeReward::GoldFor(int32_t elapsed) const {
    const int32_t hours = elapsed / 3600;
    const int32_t minutes = elapsed % 3600 / 60;
    const float gold = Multiplier() * (mGoldPerSecond * static_cast<float>(hours * 60 + minutes));
    return static_cast<int>(std::ceil(gold));
}

// One unit for each full hour, with the card's half rounded down: 3 hours give 3 units, or 4.5 and
// so 4 with the card.
int UI_TimeReward::MaterialsFor(int32_t elapsed) const {
    const int32_t hours = elapsed / 3600;
    return static_cast<int>(Multiplier() * static_cast<float>(hours));
}

// Adds the units one by one, each to a key drawn at random. Draws 0 to 3 are the keys themselves,
// and 4 stands for key 19. Saving is left to the caller.
void UI_TimeReward::DrawMaterials(int units) {
    for (int unit = 0; unit < units; ++unit) {
        const int drawn = Random::Range(0, 5);
        ++Count(drawn == 4 ? 19 : drawn);
    }
}

// Brings the counts and the view in line with the elapsed time, and returns whether the cap is
// reached. An argument below 1 is replaced by the clock's figure; if that is below 1 too, the
// counts stay untouched and the result is false.
bool UI_TimeReward::CheckTimeCollectData(int32_t elapsed) {
    // Taken before the early return, because Update formats the time with it even when nothing had
    // gathered at opening.
    mTimeStr = ItemLook::FormatOf(Text_TMP_Playtime);
    if (elapsed < 1) {
        elapsed = Elapsed();
        if (elapsed < 1) return false;
    }
    const int32_t cap = CapSeconds();
    const bool capped = elapsed >= cap;
    if (capped) elapsed = cap;
    Text_TMP_Playtime->SetText(Format(mTimeStr, Calendar::FormatTimeHMS(elapsed)));
    Count(kGoldKey) = GoldFor(elapsed);
    const int due = MaterialsFor(elapsed);
    const int held = MaterialSum();
    // Only the shortfall is drawn, so materials already shown keep their kinds: with 2 held and 5
    // due, 3 more are drawn.
    if (held < due) {
        DrawMaterials(due - held);
        SaveTimeCollectData();
    } else if (held > due) {
        // More held than due means that the counts stem from a longer stretch, such as one since
        // claimed. With 8 units saved at a claim and the window opened an hour later, 1 is due:
        // the 8 are dropped and 1 is drawn afresh.
        for (const int key : kMaterialKeys) Count(key) = 0;
        DrawMaterials(due);
        SaveTimeCollectData();
    }
    Chest.SetActive(CountOf(kGoldKey) > 0);
    RefreshItemView();
    return capped;
}

void UI_TimeReward::RefreshItemView() {
    bool any = false;
    // The shorter list bounds the walk, since ClearUIComponents empties the cells but leaves the
    // counts.
    for (size_t i = 0; i < mGettedItemDic_.size() && i < mGettedItemList_.size(); ++i) {
        const auto& [key, count] = mGettedItemDic_[i];
        if (count < 1) continue;
        any = true;
        if (mGettedItemList_[i]) mGettedItemList_[i]->SetData(ItemOf(key, count));
    }
    Text_NotYet.SetActive(!any);
}

// Ticks about once a second while mUpdateTag is set, and keeps the time, the counts and the
// buttons current.
void UI_TimeReward::Update() {
    if (!mUpdateTag) return;
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    const int32_t elapsed = Elapsed();
    const int32_t cap = CapSeconds();
    // Past the cap the text is fixed at the full hours, such as 8:00:00 for a cap of 8, and the
    // ticking ends with the counts as they stand.
    if (elapsed > cap) {
        Text_TMP_Playtime->SetText(Format(mTimeStr, Format("{0}:00:00", Manager<TimedLogin>().mTimeRewardHours())));
        mUpdateTag = false;
    } else if (elapsed >= 0) {
        Text_TMP_Playtime->SetText(Format(mTimeStr, Calendar::FormatTimeHMS(elapsed)));
        // Gold depends on whole minutes, so a recount between them would change nothing.
        if (elapsed % 60 == 0) {
            bool changed = false;
            const int gold = GoldFor(elapsed);
            if (gold != CountOf(kGoldKey)) {
                Count(kGoldKey) = gold;
                changed = true;
            }
            const auto refresh = [this] {
                if (!Chest->IsActive()) Chest.SetActive(true);
                RefreshItemView();
            };
            const int due = MaterialsFor(elapsed);
            const int held = MaterialSum();
            // Within the minute test this holds just at a full hour. At 7200 s, 2 units are due,
            // or 3 with the card; the comparison with what is held keeps the same hour from being
            // paid twice.
            if (elapsed % 3600 < 60 && held < due) {
                DrawMaterials(due - held);
                SaveTimeCollectData();
                refresh();
            } else if (changed) {
                refresh();
            }
        }
    }
    const bool gathered = CountOf(kGoldKey) > 0;
    Btn_Claim->SetInteractable(gathered);
    Btn_Video->SetInteractable(gathered);
}

// A ticket takes precedence over an advert, and VideoClick makes the same choice.
void UI_TimeReward::RefreshVideoAdShow() {
    const int tickets = Running<Storage>().GetMovieTicketCount();
    Icon_VideoTicket.SetActive(tickets > 0);
    Icon_Video.SetActive(tickets <= 0);
    if (tickets > 0) Text_VideoTicket_Num->SetText(std::to_string(tickets));
}

void UI_TimeReward::VideoClick() {
    if (Running<Storage>().GetMovieTicketCount() <= 0) {
        Btn_Video->SetInteractable(false);
        if (!KeloSdk::Instance().HasRewardAd(std::string(kPlacement))) {
            Running<Tips>().ShowTips(kNoVideoTip);
            Btn_Video->SetInteractable(true);
            return;
        }
        // Listeners left from before are cleared first, so that one advert is not answered by
        // several; this must come before the window adds its own.
        KeloSdkListener::ClearOnAdEvent();
        mAdListener_ = KeloSdkListener::OnAdEvent->Add(
            this, [this](KeloSdk::AdEventType type, int rewardId, const std::string& tag, int adType) {
                OnAdEventCallBack(type, rewardId, tag, adType);
            });
        Manager<SessionServices>().ShowVideoAd();
        return;
    }
    // Without the server the ticket is taken from the local storage and the claim follows at once.
    if (!*SessionFlags::IsUseTcp) {
        Running<Storage>().ConsumeMovieTicket(1, "consume_MovieTicket");
        return TicketClaim();
    }
    // The server spends the ticket whether or not the window is still there by its answer, so the claim that the
    // ticket pays for follows on the window's counts either way.
    const Pin pin(this);
    PlaneTcpOp::ConsumeVideoTickets(
        [pin](int left) {
            // A negative figure means that no ticket was spent, so no claim follows.
            if (left < 0) return;
            if (const auto stack = Running<Storage>().GetStorageItemByType(ItemType::eMovieTicket))
                stack->mCount_ = left;
            pin->TicketClaim();
        },
        PlaneTcpOp::TicketType::eTimeReward, 1);
}

void UI_TimeReward::TicketClaim() {
    if (!BackEndGate::IsNetValidAndPopTip()) return;
    Manager<CurrentBattle>().IsClickResponse = false;
    ReceiveOfflineRewards716(true, eByTicket);
    DailyTaskStep();
    // The pin lets this run after the window has gone, and then there is nothing left to close.
    if (IsAlive()) CloseNow();
}

void UI_TimeReward::OnAdEventCallBack(KeloSdk::AdEventType type, int, const std::string&, int) {
    using enum KeloSdk::AdEventType;
    if (type == AdClosed) AppFocus::IsADShowing(false);
    if (type == AdShown) AppFocus::IsADShowing(true);
    // Only a finished reward advert earns the claim; being shown or closed just updates the focus
    // state.
    if (type == RewardAdShowFinished) {
        Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
        // The server counts the advert whether or not the window is still there by its answer, so the doubled
        // claim that it allows follows on the window's counts either way.
        const Pin pin(this);
        PlaneTcpOp::WatchAdVideo([pin](int) { AppFocus::PushADCloseAction([pin] { pin->VideoClaim(); }); });
    }
    Btn_Video->SetInteractable(true);
}

// The advert counts for its daily task even when the network check stops the claim, and the
// listener is removed in both cases.
void UI_TimeReward::VideoClaim() {
    Running<TaskBook>().UpdateDailyTaskByType(DailyTaskType::eWatchAD, 1);
    if (BackEndGate::IsNetValidAndPopTip()) {
        Manager<CurrentBattle>().IsClickResponse = false;
        ReceiveOfflineRewards716(true, eByVideo);
        DailyTaskStep();
        if (IsAlive()) CloseNow();
    }
    RemoveAdListener();
}

void UI_TimeReward::DailyTaskStep() {
    TaskBook& tasks = Running<TaskBook>();
    // The tag lets the step be taken once, either here or in GetRewards, whichever comes first.
    // Without the server GetRewards has already run and cleared it; with the server this usually
    // comes before the answer, and GetRewards then skips its own step.
    if (!tasks.mTimeRewardTaskTag_) return;
    tasks.mTimeRewardTaskTag_ = false;
    tasks.UpdateWeekTaskProgress(DailyTaskType::eTimeReward, 1, false);
    tasks.UpdateDailyTaskByType(DailyTaskType::eTimeReward, 1);
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
    if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
}

void UI_TimeReward::PlainClaim() {
    if (!BackEndGate::IsNetValidAndPopTip()) return;
    UI_Manager::GetInstance()->OnWindowRemoved("PopUp", 1);
    Manager<CurrentBattle>().IsClickResponse = false;
    ReceiveOfflineRewards716(false, ePlain);
    CloseNow();
}

// Fixes the goods at the moment of the claim, so later ticks cannot alter them. The doubling
// happens here, 30 becoming 60, which is why GetRewards takes the list as it is and ignores the
// flag and the mode.
void UI_TimeReward::ReceiveOfflineRewards716(bool isDouble, int mode) {
    SharedList<BaseItemData> goods;
    for (const auto& [key, count] : mGettedItemDic_) {
        if (count < 1) continue;
        goods.push_back(ItemOf(key, isDouble ? count * 2 : count));
    }
    if (!*SessionFlags::IsUseTcp) return GetRewards(goods, NowSeconds(), isDouble, mode);
    // The answer usually comes after the window has gone; it finishes on the window's data.
    const Pin pin(this);
    PlaneTcpOp::GetOfflineTimeRewards(
        static_cast<uint64_t>(Calendar::GetTimeStamp(true)), goods, mode,
        [this, pin, goods, isDouble, mode](const PlaneTcp::MaybeItems& items, uint64_t lastCollected) {
            // No items means that the claim was refused: nothing is added and the claim time
            // stays, so the goods remain claimable. The answer's items serve only for this test;
            // what is handed over is the list sent.
            if (!items || items->empty()) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            // The answer's time is in milliseconds and the claim time in seconds, so 7200000
            // becomes 7200.
            GetRewards(goods, static_cast<int64_t>(lastCollected / 1000), isDouble, mode);
        });
}

void UI_TimeReward::GetRewards(const SharedList<BaseItemData>& items, int64_t ts, bool, int) {
    // The flights add the goods: the server books the same list, and nothing else brings it to this device.
    Manager<CollectPopUps>().ShowItemCollectEffect(items, false, true);
    // The new claim time is set before the refresh, so that the play page checks against it, and
    // the ticking resumes from there even if it had stopped at the cap.
    Manager<TimedLogin>().mOfflineRewardSeconds_ = ts;
    mUpdateTag = true;
    UI_Manager::Refresh("default", "Page_Play_CheckTimeReward");
    for (const auto& record : items) {
        const auto* item = dynamic_cast<const ItemData*>(record.get());
        if (!item) continue;
        if (item->mItemType_ == ItemType::eGold)
            KeloSdk::Instance().TrackVelkEvent("total_playtime_coins", Format("value,{0}", item->mCount_));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "get_offline_reward", item->mCount_, false,
                                                          false);
    }
    // The counts are written as they stand; CheckTimeCollectData later squares them with the new
    // elapsed time.
    SaveTimeCollectData();
    KeloSdk::Instance().CancelLocalNotification(std::string(kNotification));
    // The reminder falls due when the cap is reached again, 28800 s ahead for 8 hours. The old one
    // is cancelled first, and the new one captures only this number, so it does not depend on the
    // window when it is pushed.
    const int64_t due = int64_t{Manager<TimedLogin>().mTimeRewardHours()} * 3600;
    Manager<DelayedActions>().PushActionDelaySeconds(
        [due] {
            KeloSdk::Instance().PushLocalNotification(std::string(kNotification), Tips::GetShowText(kNotificationTitle),
                                                      Tips::GetShowText(kNotificationBody), due, 0, false, false, {},
                                                      {});
        },
        kNotificationDelaySeconds);
    UI_Manager::Refresh("UpdateEquipUI");
    TaskBook& tasks = Running<TaskBook>();
    // The same one-time step as in DailyTaskStep; saving and syncing follow below in any case.
    if (tasks.mTimeRewardTaskTag_) {
        tasks.mTimeRewardTaskTag_ = false;
        tasks.UpdateWeekTaskProgress(DailyTaskType::eTimeReward, 1, false);
        tasks.UpdateDailyTaskByType(DailyTaskType::eTimeReward, 1);
        if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    }
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
}

// Shows the gathered goods, undoubled, in the window for received items, records them and then
// sets the counts to 0. It returns false when there is nothing to show, though the ticking has
// stopped by then.
bool UI_TimeReward::GetRewards() {
    mUpdateTag = false;
    SharedList<BaseItemData> goods;
    for (const auto& [key, count] : mGettedItemDic_)
        if (count >= 1) goods.push_back(ItemOf(key, count));
    if (goods.empty()) return false;
    UI_Manager::Refresh("TimeRewardCollected");
    if (const auto window = GetComponent<UI_Window>()) window->RunOutAction();
    if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>()) {
        got->InitWithData(goods, false, false, {});
        got->OnDestroyCallBack.Add(got.Get(), [] {});
    }
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    SaveTimeCollectData();
    for (const auto& record : goods) {
        const auto* item = dynamic_cast<const ItemData*>(record.get());
        if (!item) continue;
        if (item->mItemType_ == ItemType::eGold)
            KeloSdk::Instance().TrackVelkEvent("total_playtime_coins", Format("value,{0}", item->mCount_));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "get_offline_reward", item->mCount_, false,
                                                          false);
    }
    for (auto& entry : mGettedItemDic_) entry.second = 0;
    return true;
}

void UI_TimeReward::RemoveRewards() {
    for (const auto& [key, count] : mGettedItemDic_) {
        if (count < 1) continue;
        // The keys are used as ItemType values here and as item table numbers in ItemOf, so the
        // two numberings must agree for them.
        Running<Storage>().ConsumeStorageItem(static_cast<ItemType>(key), count, true, {});
    }
}

// Writes entries such as {"Content":[{"ItemCount":2,"ItemTypeInt":0}]}. LoadTimeCollectData reads
// the same names, so renaming one would lose the saved counts.
std::string UI_TimeReward::GenerateTimeCollectJsonStr() const {
    nlohmann::json content = nlohmann::json::array();
    for (const auto& [key, count] : mGettedItemDic_) content.push_back({{"ItemTypeInt", key}, {"ItemCount", count}});
    return nlohmann::json{{"Content", content}}.dump();
}

void UI_TimeReward::SaveTimeCollectData() {
    ArchiveData* archive = CurrentArchive();
    if (!archive) return;
    archive->_mTimeCollectData_ = GenerateTimeCollectJsonStr();
    archive->Save();
}

void UI_TimeReward::LoadTimeCollectData() {
    const ArchiveData* archive = CurrentArchive();
    if (!archive) return;
    // Parsing without exceptions turns an empty or broken text into a value that is no object, and
    // the counts then stay at 0.
    const auto record = nlohmann::json::parse(archive->_mTimeCollectData_, nullptr, false);
    if (!record.is_object() || !record.contains("Content") || !record["Content"].is_array()) return;
    for (const auto& entry : record["Content"]) {
        if (!entry.is_object()) continue;
        const auto type = entry.find("ItemTypeInt");
        const auto count = entry.find("ItemCount");
        if (type == entry.end() || count == entry.end() || !type->is_number_integer() || !count->is_number_integer())
            continue;
        const int key = type->get<int>();
        // Count would throw on a key that has no entry, so unknown ones are passed over. If a key
        // is repeated, its last count holds.
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) continue;
        Count(key) = count->get<int>();
    }
}

// Resetting the id makes a second call do nothing.
void UI_TimeReward::RemoveAdListener() {
    if (mAdListener_ != ListenerId::eNone) KeloSdkListener::OnAdEvent->Remove(mAdListener_);
    mAdListener_ = ListenerId::eNone;
}

void UI_TimeReward::CloseNow() {
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

// Removes the back-key handler, which captures this window. The counts are left alone, because a
// pinned claim may still read them.
void UI_TimeReward::OnDisposed() {
    UI_Manager::Refresh("RefreshEnterLevelHint");
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_TimeReward::ShowLog(const std::string& content) const {
    Log::Info("[ UI_TimeReward:]{}", content);
}

// Drops only the cells; the counts stay for a claim that is still under way.
void UI_TimeReward::ClearUIComponents() {
    mGettedItemList_.clear();
}

void UI_Tips_TimeReward::ShowLog(const std::string& content) const {
    Log::Info("[ UI_Tips_TimeReward:]{}", content);
}

void UI_Tips_TimeReward::ClearUIComponents() {
    static_cast<Handle<Button>&>(Btn_Cancel) = {};
    static_cast<Handle<Button>&>(Btn_Confirm) = {};
}

REGISTER_CLASS(TimeRewardItemSAComponent, Component);
REGISTER_CLASS(UI_TimeReward, UI_WindowBase);
REGISTER_CLASS(UI_Tips_TimeReward, UI_WindowBase);
