/*
 * Runs the entry window of one illegal zone level. Init sets the prices and wires the buttons,
 * InitUI fills in what stays the same while the window is open, and RefreshUI chooses the visible
 * buttons from the entries left and the zone's sweep record. RefreshUI runs again on three events
 * and when a sweep ends, while Update only moves the countdown in between. Starting, whether free
 * or for gems, goes through Enter, which hands ActivityEnter a request with callbacks. Callbacks
 * that may outlive the window hold a handle to it and test that handle first.
 */
#include "ui/modes/zone/UI_IllegalZone_Ready.h"

#include "data/Tables.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/sweep/SweepData.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/Tips.h"
#include "protocol/common/Activities.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "tables/Activity.h"
#include "ui/modes/sweep/UI_Sweep_SelectPlane.h"
#include "ui/modes/zone/UI_IllegalZone_Main.h"
#include "ui/shop/UI_Activity_BuyPlayTime.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/items/RecordViews.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// Used both to find the level's linked rewards and to create their records, so a link's row is
// read in the same table it was found for.
constexpr int kItemTable = 11;
constexpr float kRewardScale = 0.8f;
constexpr int kSweepLockedTip = 99;
// Compared with the activity's own id, which is the row of the zone's first level, and not with
// the row of the level being entered.
constexpr int kIllegalZoneKind = 3;
constexpr std::string_view kLevelsChanged = "RefreshActivityLevelItem";
constexpr std::string_view kActivitiesChanged = "RefreshActivities";
constexpr std::string_view kSweepChanged = "RefreshSweepShowUI";

IllegalZone& Zone() {
    return Manager<IllegalZone>();
}

void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

}  // namespace

void UI_IllegalZone_Ready::InitWithData(std::shared_ptr<Activity> activity, int id, int index) {
    mActivityData = std::move(activity);
    mAcID = id;
    mIndex = index;
}

void UI_IllegalZone_Ready::ShowLog(std::string_view text) const {
    Log::Info("[ UI_IllegalZone_Ready:]{0}", text);
}

void UI_IllegalZone_Ready::ClearUIComponents() {
    mDropList.clear();
    mSweepData_.reset();
}

// The current level, whose slot equals the cleared count, can be entered but does not pass here,
// so it cannot be swept yet.
bool UI_IllegalZone_Ready::IsCleared() const {
    return mIndex < Zone().mIllegalZoneArchivedCount_;
}

void UI_IllegalZone_Ready::Init() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { Close(); });
    // Must be settled before InitUI, because RefreshUI picks the start button by it.
    mEnergy_ = ActivityEnter::UsesEnergy();
    ShowIf(Btn_Activity_Start, !mEnergy_);
    ShowIf(Btn_Energy_Start, mEnergy_);
    if (mActivityData) {
        if (Text_Buy) Text_Buy->SetText(Counts::TileCountText(mActivityData->diamondcount()));
        // Every level costs what the zone's first level does.
        const int first = static_cast<int>(mActivityData->activityid());
        // A first row outside the table leaves the price at 0.
        if (first >= 0 && first < RowCount(tables::Activity::kTable))
            mStamina_ = Cell(tables::Activity::Stamina, first);
    }
    if (Text_TMP_SpNum) Text_TMP_SpNum->SetText(Counts::TileCountText(mStamina_));
    // Both start buttons take the same route, and the stamina price is passed along either way;
    // the energy flag only decides which of the two is shown.
    if (Btn_Activity_Start) Btn_Activity_Start->OnClick.Add(this, [this] { Enter(false); });
    if (Btn_Energy_Start) Btn_Energy_Start->OnClick.Add(this, [this] { Enter(false); });
    if (Btn_Activity_Buy_Gem) Btn_Activity_Buy_Gem->OnClick.Add(this, [this] { OnBuyWithGems(); });
    if (Vip_Bubble)
        Vip_Bubble->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Vip"); });
    // RefreshUI returns at once without an activity, so the listeners can be added before that is
    // tested.
    Listen(kLevelsChanged, [this] { RefreshUI(); });
    Listen(kActivitiesChanged, [this] { RefreshUI(); });
    if (mActivityData) InitUI();
    if (Btn_Sweep) Btn_Sweep->OnClick.Add(this, [this] { OnSweep(); });
    if (Btn_Sweep_ClaimReward) Btn_Sweep_ClaimReward->OnClick.Add(this, [this] { OnClaimSweep(); });
    Listen(kSweepChanged, [this] { RefreshUI(); });
}

// Runs once, from Init. It takes the templates out of the labels before finished text is written
// over them, and calls RefreshUI last because that needs the templates for both entry counts and
// the countdown.
void UI_IllegalZone_Ready::InitUI() {
    if (Text_LevelName) {
        mLevelNameStr_ = ItemLook::FormatOf(*Text_LevelName);
        Text_LevelName->SetText(Format(mLevelNameStr_, mIndex + 1));
    }
    const auto& best = Zone().mIllegalZoneMaxStagePointList_;
    // A slot beyond the stored list has no best yet, and the label keeps the text it came with.
    if (Score && mIndex >= 0 && mIndex < std::ssize(best)) Score->SetText(Counts::CountText(best[mIndex]));

    // Guards the table reads below: a row outside the table gives an empty reward list and no
    // picture.
    const bool known = mAcID >= 0 && mAcID < RowCount(tables::Activity::kTable);
    if (ActivityReward_ItemList) {
        // Whatever the list already holds is removed, so that only this level's rewards are shown.
        for (const Handle<Node>& child : ActivityReward_ItemList->Children()) child->Destroy();
        for (const DataLinkList& link :
             known ? LinksTo(kItemTable, tables::Activity::kTable, mAcID) : std::vector<DataLinkList>{}) {
            // The record is made with a count of 1 only to have something to show; the count text
            // is hidden below, so the cell tells which reward it is and not how many.
            const auto record = Storage::CreateBaseItem(kItemTable, link.row, 1);
            const auto view = record ? RecordViews::CreateEquipmentOrItem<ItemNormal>(record) : Handle<ItemNormal>();
            if (!view) continue;
            view->SetClickEnable(true);
            view->HideCountText(true);
            Node& node = view->GetNode();
            node.SetParent(Handle<Node>(&*ActivityReward_ItemList), Keep::eLocal);
            // Place and scale are set after the parent and anew for each cell, since these cells
            // go back to a pool and may carry values from an earlier use.
            node.SetLocalPosition(Vec3(0.f));
            node.SetLocalScale(Vec3(kRewardScale));
            mDropList.push_back(view);
        }
    }
    if (known && Bg_Activity) {
        const std::string picture = Cell(tables::Activity::Picture, mAcID);
        if (!picture.empty()) {
            // The picture arrives later, when the window may have closed, so the callback holds a
            // handle to the image and tests it before setting the sprite.
            const Handle<Image> image(&*Bg_Activity);
            Assets::LoadAsync<Sprite>(this, picture, [image](std::shared_ptr<Sprite> sprite) {
                if (image && sprite) image->SetSprite(std::move(sprite));
            });
        }
    }
    if (Text_Sweep_Countdown) mSweepStr_ = ItemLook::FormatOf(*Text_Sweep_Countdown);
    if (Text_Atitvity_PlayTime) mRemainNumberFormatStr_ = ItemLook::FormatOf(*Text_Atitvity_PlayTime);
    if (Text_Atitvity_CanBuyTime) mRemainBuyNumberFormatStr_ = ItemLook::FormatOf(*Text_Atitvity_CanBuyTime);
    RefreshUI();
}

// A sweep record, running or finished, hides the start, gem and sweep buttons until it is claimed.
// Without one, free entries bring up a start button and the sweep; with 2 free, for example, the
// gem button stays hidden. At 0 free the gem button takes the start button's place. Each branch
// sets the buttons it governs both on and off, because the window may come here from any other
// state.
void UI_IllegalZone_Ready::RefreshUI() {
    if (!mActivityData) return;
    ActivityEntries& entries = Manager<ActivityEntries>();
    const uint32_t free = entries.GetActivityRemainingEnterTime(*mActivityData);
    const uint32_t buyable = entries.GetActivityRemainingBuyEnterTime(*mActivityData);
    mSweepData_ = Running<Sweeps>().GetSweepDataByKey(UI_IllegalZone_Main::kSweepKey);
    if (mSweepData_) {
        ShowIf(Text_Atitvity_PlayTime, free != 0);
        ShowIf(Text_Atitvity_CanBuyTime, free == 0);
        ShowIf(Btn_Activity_Start, false);
        ShowIf(Btn_Energy_Start, false);
        ShowIf(Btn_Activity_Buy_Gem, false);
        ShowIf(Btn_Sweep, false);
        if (mSweepData_->GetIsCompleteSweep()) {
            ShowIf(Btn_Sweep_ClaimReward, true);
            ShowIf(Sweep_Countdown, false);
            // Stops the ticking in Update, as there is no time left to count.
            mIsNeedSweepTime_ = false;
        } else {
            ShowIf(Btn_Sweep_ClaimReward, false);
            ShowIf(Sweep_Countdown, true);
            // Written right away, so that the slider and the time do not show old values until the
            // next tick.
            WriteCountdown();
            mIsNeedSweepTime_ = true;
        }
    } else {
        ShowIf(Btn_Sweep_ClaimReward, false);
        ShowIf(Sweep_Countdown, false);
        mIsNeedSweepTime_ = false;
        if (free != 0) {
            ShowIf(Text_Atitvity_PlayTime, true);
            ShowIf(Text_Atitvity_CanBuyTime, false);
            ShowIf(Btn_Activity_Start, !mEnergy_);
            ShowIf(Btn_Energy_Start, mEnergy_);
            ShowIf(Btn_Activity_Buy_Gem, false);
            ShowIf(Btn_Sweep, true);
            // The button stays in view but looks locked until the level is cleared; OnSweep makes
            // the same test again on a tap.
            button_look::ShowLocked(Btn_Sweep->GetNode(), Bg_Lock.Get(), !IsCleared());
        } else {
            ShowIf(Text_Atitvity_PlayTime, false);
            ShowIf(Btn_Activity_Start, false);
            ShowIf(Btn_Energy_Start, false);
            ShowIf(Text_Atitvity_CanBuyTime, true);
            // Shown even when no entry can be bought any more: OnBuyWithGems then answers with a
            // tip.
            ShowIf(Btn_Activity_Buy_Gem, true);
            // With no free entry left, a sweep is offered only while entries can still be bought.
            ShowIf(Btn_Sweep, buyable != 0);
            if (buyable != 0) button_look::ShowLocked(Btn_Sweep->GetNode(), Bg_Lock.Get(), !IsCleared());
        }
    }
    // Both counts are written whichever label is showing, so the hidden one is right when it
    // appears.
    if (Text_Atitvity_PlayTime) Text_Atitvity_PlayTime->SetText(Format(mRemainNumberFormatStr_, free));
    if (Text_Atitvity_CanBuyTime) Text_Atitvity_CanBuyTime->SetText(Format(mRemainBuyNumberFormatStr_, buyable));
    ShowIf(Vip_Bubble, false);
}

void UI_IllegalZone_Ready::WriteCountdown() {
    if (!mSweepData_) return;
    if (Sweep_Countdown) Sweep_Countdown->SetFraction(mSweepData_->GetProgressValue());
    if (Text_Sweep_Countdown) {
        Text_Sweep_Countdown->SetText(Format(mSweepStr_, Calendar::GetTimeStrAuto(mSweepData_->GetCompleteTime())));
    }
}

// Ticks about once a second, and only while a sweep is running. When the sweep finishes, RefreshUI
// swaps the countdown for the claim button and clears the flag, which ends the ticking.
void UI_IllegalZone_Ready::Update() {
    if (!mIsNeedSweepTime_) return;
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    timeInterval -= 1.f;
    if (mSweepData_ && mSweepData_->GetIsCompleteSweep()) return RefreshUI();
    WriteCountdown();
}

void UI_IllegalZone_Ready::OnBuyWithGems() {
    if (!mActivityData) return;
    // Asked again at the tap, because the gem button is also shown when the count is 0.
    if (Manager<ActivityEntries>().GetActivityRemainingBuyEnterTime(*mActivityData) == 0) {
        return (void)Running<Tips>().ShowTips(ActivityEnter::kNoEntriesTip);
    }
    const auto offer = UI_Manager::Open<UI_Activity_BuyPlayTime>();
    if (!offer) return;
    const Handle<UI_IllegalZone_Ready> window(this);
    // The answer comes after this method has returned, and the window may be gone by then.
    // Declining changes nothing here.
    offer->InitByActivity(mActivityData, [window](bool sure) {
        if (sure && window) window->Enter(true);
    });
}

void UI_IllegalZone_Ready::Enter(bool useGems) {
    const Handle<UI_IllegalZone_Ready> window(this);
    // Slot, row and kind are copied because the callbacks below may run after the window has
    // closed and cannot read them from it.
    const int slot = mIndex;
    const int row = mAcID;
    const int kind = mActivityData ? static_cast<int>(mActivityData->activityid()) : -1;
    mEnter_.Enter(useGems, {.activity = mActivityData,
                            .extraIndex = mAcID,
                            .stamina = mStamina_,
                            .waitSeconds = kWaitToBattleSeconds,
                            .missingBundles =
                                [row] {
                                    // Without a bundle manager the list is empty, so no bundle is
                                    // reported as missing.
                                    const auto bundles = AssetBundleManager::GetInstance();
                                    return bundles ? bundles->BundleOfActivityStage(row) : std::vector<std::string>{};
                                },
                            .promptStage = kPromptStage,
                            .commit =
                                [window, slot, row] {
                                    // Only the redraw depends on the window; the level and the
                                    // mode are recorded even if it has closed.
                                    if (window) window->RefreshUI();
                                    // The settlement reads the best points of this level.
                                    Zone().SetIllegalLevelIndex(slot);
                                    Manager<CurrentBattle>().SetCurrentActivityModeType(row, true);
                                },
                            .committed =
                                [kind] {
                                    // Without an activity the kind is -1, which never matches.
                                    if (kind == kIllegalZoneKind) analytics::TrackOwnEvent("login_IllegalZone");
                                }});
}

void UI_IllegalZone_Ready::OnSweep() {
    // A level that has not been cleared gets a tip, and the plane choice is not opened.
    if (!IsCleared()) return (void)Running<Tips>().ShowTips(kSweepLockedTip);
    const auto choice = UI_Manager::Open<UI_Sweep_SelectPlane>();
    if (!choice || !mActivityData) return;
    if (const auto id = TryParse<int>(mActivityData->id())) {
        // The sweep is given the level's slot, counted from 0, and not its table row.
        choice->SetSweepType(SweepType::ST_illegalZone, mIndex);
        choice->SetActivityID(mActivityData, *id);
    }
}

void UI_IllegalZone_Ready::OnClaimSweep() {
    const Handle<UI_IllegalZone_Ready> window(this);
    // With TCP the callback waits for the server's reply, hence the handle. If there is no
    // finished sweep, nothing happens and the callback does not run.
    UI_IllegalZone_Main::ClaimFinishedSweep([window] {
        if (window) window->RefreshUI();
    });
}

void UI_IllegalZone_Ready::OnDisposed() {
    // The reward cells go back to their pool before the base class disposes of the window; a cell
    // that is already gone is skipped.
    for (const Handle<ItemNormal>& cell : mDropList)
        if (cell) cell->PoolStore();
    mDropList.clear();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_IllegalZone_Ready, UI_WindowBase);
