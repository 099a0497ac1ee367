/*
 * Runs the endless mode's window: the counts of entries, the two timed chests, the sweep with its
 * countdown, and the ranking board with the player's own line. Init reads the text formats and
 * asks the server to open the mode; a successful answer draws the counts and chests and hooks up
 * the sweep buttons, while the ranking is requested separately. After that a tick of about a
 * second and the listened events call the redraws, which read the shared managers anew. Callbacks
 * that may outlive the window hold a Handle to it and test that first.
 */
#include "ui/modes/endless/UI_Endless_Main.h"

#include "game/session/Counts.h"
#include "ui/modes/endless/UI_Endless_OpenChest.h"

#include "data/Edition.h"
#include "data/items/ItemData.h"
#include "data/profile/AvatarData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/offers/FreeChests.h"
#include "game/payments/MonthCards.h"
#include "game/session/Calendar.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/SocialAccount.h"
#include "game/session/TutorialFlags.h"
#include "game/session/WarZones.h"
#include "game/state/Wallet.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/Rankings.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "net/NetHost.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Profile.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/modes/sweep/UI_Sweep_SelectPlane.h"
#include "ui/ranking/RankRows.h"
#include "ui/shop/UI_Activity_BuyPlayTime.h"
#include "ui/widgets/cells/RankShowDataItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/kit/TopMenu.h"

namespace {

/// The endless sweep's record, and its type and level.
constexpr int kEndlessSweepKey = 0;
constexpr int kEndlessLevel = 0;
// The two chest types, as DrawChest hands them to the window that opens a chest.
constexpr int kBronzeChest = 0;
constexpr int kGoldChest = 1;
constexpr int kLockedSweepText = 107;
/// What text 107 is filled with.
constexpr int kLockedSweepValue = 5;
constexpr int kGoldNoticeTitle = 192;
constexpr int kGoldNoticeBody = 193;
// The one key under which the gold chest's notification is both pushed and cancelled, so a new one
// can take the old one's place.
constexpr std::string_view kGoldNotice = "GoldChest_Box_Noti";
constexpr std::string_view kChestTutorial = "EndLessBox";
constexpr std::string_view kChestTutorTarget = "Box1";
constexpr std::string_view kGoldSkin = "chest_2";
// The loop for a chest that can be opened; the next one is for a chest that still waits or has a
// count of zero.
constexpr std::string_view kReadyClip = "stand";
constexpr std::string_view kWaitingClip = "stand2";
// Events that make the window redraw: this one and the next lead to CheckEndlessTimes, the last to
// RefreshBoxInfo.
constexpr std::string_view kTimesChanged = "RefreshEndlessTimes";
constexpr std::string_view kSweepChanged = "RefreshSweepShowUI";
constexpr std::string_view kChestsChanged = "RefreshTimeChestBox";

EndlessRecord& Record() {
    return Manager<EndlessRecord>();
}

FreeChests& Chests() {
    return Manager<FreeChests>();
}

void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

void SetText(const View<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void EndlessChestSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ EndlessChestSAComponent:]{0}", text);
}

void EndlessRankRow::OnStart() {
    // The label's own text serves as the format, so it has to be read before Draw writes a result
    // over it.
    if (Text_Wave) mWaveFormat_ = ItemLook::FormatOf(*Text_Wave);
    if (const auto item = GetComponent<RankShowDataItem>()) item->dataChangeAction.Add(this, [this] { Draw(); });
    Draw();
}

void EndlessRankRow::Draw() {
    const auto item = GetComponent<RankShowDataItem>();
    // The row can start before it has data; the listener added in OnStart draws it once the data
    // comes.
    if (!item || !item->Data()) return;
    const RankingShowData& row = *item->Data();
    // Index counts from 0, so the first row reads 1.
    SetText(Text_Place, std::to_string(item->Index() + 1));
    SetText(Text_Name, row.mNameStr_);
    // The score converts to waves and seconds, and a row shows the waves alone.
    SetText(Text_Wave, Format(mWaveFormat_, EndlessRecord::ConvertEndlessScore(row.mScore_).first));
}

void UI_Endless_Main::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Endless_Main:]{0}", text);
}

void UI_Endless_Main::Init() {
    // The labels still hold their formats at this point. Once a redraw has filled them in, the
    // placeholders are gone and could not be read back.
    if (Text_BuyTime) TextBuyTimer = ItemLook::FormatOf(*Text_BuyTime);
    if (Text_Sweep_Countdown) mSweepStr_ = ItemLook::FormatOf(*Text_Sweep_Countdown);
    if (mRemainingText_) mRemainingFormatText_ = ItemLook::FormatOf(*mRemainingText_);
    if (WaveNum) mWaveNumFormatStr = ItemLook::FormatOf(*WaveNum);
    // Below a notch the frame gives up its top to it, and keeps its bottom where it was.
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    if (KeloSdk::Instance().HasNotch() && notch > 0.f && Panel) {
        if (const auto rect = Panel->GetComponent<UiRect>()) {
            // With a notch of 80 the height loses 80 and the position moves down by 40, which for
            // a pivot in the middle lowers the top by 80 and leaves the bottom alone.
            rect->SetSize(eAxisY, rect->Size().y - notch);
            rect->SetAnchoredPosition(rect->AnchoredPosition() - Vec2(0.f, notch / 2.f));
        }
    }
    // The handler captures this, so OnDisposed has to remove it under the same node.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
    Btn_Back->OnClick.Add(this, [this] { Close(); });
    Btn_StartGame->OnClick.Add(this, [this] { mEntry_.StartEndless(false); });
    Btn_Activity_Buy_Gem->OnClick.Add(this, [this] { OnBuyWithGems(); });
    Listen(kTimesChanged, [this] { CheckEndlessTimes(); });
    Listen(kChestsChanged, [this] { RefreshBoxInfo(); });

    // The chests' stamps come from the server; without them the window has nothing right to show.
    const Handle<UI_Endless_Main> window(this);
    PlaneTcpOp::OpenEndless([window](bool success) {
        // The player may have closed the window while the request was out.
        if (!window) return;
        if (!success) return window->Close();
        window->CheckEndlessTimes();
        window->RefreshBoxInfo();
        window->InitSweepBtnListener();
        // Opens the gate in UpdateChestTime, so the ticks leave the chests alone until they have
        // been drawn from the server's stamps.
        window->UpdateTag = true;
    });
    // Update acts once the sum is above 1, so starting at 1 makes the very first frame with time
    // in it tick.
    timeInterval = 1.f;
    LoadRankList();
    // Fills the player's line from the profile and the recorded best score without waiting for the
    // ranking, whose reply draws the line again.
    RefreshSelfInfo();
}

void UI_Endless_Main::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_Endless_Main::Update() {
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    // Taking off 1 rather than setting 0 keeps the remainder, so the ticks don't drift: 1.25
    // leaves 0.25. After a long frame the missed ticks are made up one per frame.
    timeInterval -= 1.f;
    UpdateChestTime();
    CheckSweepTime();
}

// Makes the gold cell on first use by copying the bronze one under the same parent, and returns
// that same copy afterwards. Without a bronze cell there is nothing to copy and the handle stays
// empty, which callers have to test.
Handle<EndlessChestSAComponent> UI_Endless_Main::GoldChest() {
    if (GoldChestItem || !EndlessChest) return GoldChestItem;
    Node& bronze = EndlessChest->GetNode();
    const Handle<Node> copy = Instantiate(bronze, Handle<Node>(bronze.Parent()));
    copy->SetName("GoldChest");
    copy->SetLocalScale(Vec3(1.f));
    copy->SetActive(true);
    GoldChestItem = copy->GetComponent<EndlessChestSAComponent>();
    if (GoldChestItem && GoldChestItem->Chest) GoldChestItem->Chest->SetSkin(std::string(kGoldSkin));
    return GoldChestItem;
}

void UI_Endless_Main::RefreshBoxInfo() {
    const Handle<EndlessChestSAComponent> gold = GoldChest();
    if (!EndlessChest || !gold) return;
    // The gold cell is a copy and so carries both name labels; each cell hides the one that
    // belongs to the other.
    ShowIf(gold->Text_ChestName_Bronze, false);
    ShowIf(EndlessChest->Text_ChestName_Golden, false);
    DrawChest(*EndlessChest, false);
    // Cancelled before the gold chest is drawn, because that draw pushes a new notification only
    // while the chest still waits. A chest that is ready or used up is thus left with none.
    KeloSdk::Instance().CancelLocalNotification(std::string(kGoldNotice));
    DrawChest(*gold, true);
}

// Draws a cell from the held item and the time left: no item gives a count of 0, a count below 1
// shows the text for no chest, and otherwise the time decides between open and waiting. The click
// handler is added in each case, so a chest that isn't ready opens its window too.
void UI_Endless_Main::DrawChest(EndlessChestSAComponent& cell, bool gold) {
    FreeChests& chests = Chests();
    const auto held = gold ? chests.GoldChestItemData() : chests.BronzeChestItemData();
    const auto loop = [&cell](std::string_view clip) {
        // The clip is looked for first, so a cell without it goes on with what it was playing.
        if (cell.Chest && cell.Chest->HasClip(clip)) cell.Chest->Play(clip, true);
    };
    if (held) {
        SetText(cell.Text_ChestNum, Counts::CountText(held->mCount_));
        // The handler is added again at the end of the method, so those of earlier draws go first.
        cell.SrcType->OnClick.Clear();
        if (held->mCount_ < 1) {
            ShowIf(cell.Text_NoChest, true);
            ShowIf(cell.Text_TMP_UnlcokTime, false);
            ShowIf(cell.Text_Open, false);
            ShowIf(cell.EndlessChest_Open, false);
            loop(kWaitingClip);
        } else {
            TutorialFlags& tutorial = Manager<TutorialFlags>();
            // This comes before the remaining time is read below, so the cleared stamp can already
            // count in the same draw.
            if (!gold && tutorial.mEndlessTutorValue_ == 0) {
                // The first bronze chest opens at once, and the lesson shows how.
                Manager<DailyAllowances>().mBronzeChestTimeStamp = 0;
                // The lesson's target is registered by name before the lesson is started, so it is
                // there to be found from the first step.
                UI_TutorManager::GetInstance()->AddAssignTransform(std::string(kChestTutorTarget),
                                                                   Handle(&cell.SrcType->GetNode()));
                UI_TutorManager::GetInstance()->RunTutorWithName(std::string(kChestTutorial));
            }
            const int remaining = gold ? chests.RemainingGoldChestTime() : chests.RemainingBronzeChestTime();
            const bool ready = remaining == 0;
            ShowIf(cell.EndlessChest_Open, ready);
            ShowIf(cell.Text_Open, ready);
            ShowIf(cell.Text_TMP_UnlcokTime, !ready);
            loop(ready ? kReadyClip : kWaitingClip);
            ShowIf(cell.Text_NoChest, false);
            if (gold && !ready) GoldChepterBoxNotifi();
        }
    } else {
        SetText(cell.Text_ChestNum, "0");
    }
    const int type = gold ? kGoldChest : kBronzeChest;
    cell.SrcType->OnClick.Add(this, [type] {
        const auto chest =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Endless_OpenChest>(UI_Endless_OpenChest::kName);
        if (chest) chest->InitWith(type);
    });
}

// Schedules the notification for when the gold chest becomes ready, with the remaining time turned
// into a push time. A chest with no time left gets none.
void UI_Endless_Main::GoldChepterBoxNotifi() {
    const int remaining = Chests().RemainingGoldChestTime();
    if (remaining < 1) return;
    KeloSdk& sdk = KeloSdk::Instance();
    // Cancelling first keeps a single notification pending under the key, even if this runs
    // without RefreshBoxInfo before it.
    sdk.CancelLocalNotification(std::string(kGoldNotice));
    sdk.PushLocalNotification(std::string(kGoldNotice), Tips::GetShowText(kGoldNoticeTitle),
                              Tips::GetShowText(kGoldNoticeBody), SessionServices::GetTimeStempWithPush(remaining), 0,
                              false, false, {}, {});
}

// Runs on each tick, redrawing the cells when a wait ends and otherwise just rewriting the two
// time labels.
void UI_Endless_Main::UpdateChestTime() {
    if (!UpdateTag) return;
    const FreeChests& chests = Chests();
    const int bronze = chests.RemainingBronzeChestTime();
    const int gold = chests.RemainingGoldChestTime();
    // Redraws only on the step to zero. With 1 second at the last tick and 0 now the cells are
    // redrawn; at the next tick both values are 0 and nothing happens, so the loops aren't
    // restarted every second.
    if ((bronze == 0 && LastFrameBronzeTime != 0) || (gold == 0 && LastFrameGoldTime != 0)) RefreshBoxInfo();
    // Stored after the comparison, which needs the values of the tick before.
    LastFrameBronzeTime = bronze;
    LastFrameGoldTime = gold;
    if (EndlessChest) SetText(EndlessChest->Text_TMP_UnlcokTime, chests.ReamingBronzeChestTimeStr());
    if (GoldChestItem) SetText(GoldChestItem->Text_TMP_UnlcokTime, chests.ReamingGoldChestTimeStr());
}

// Sets every button and label that depends on the entries, the gem purchases left and the sweep. A
// sweep, running or finished, hides the ways to start. Without one, 2 entries show start and
// sweep; 0 entries with 1 purchase show the gem button and sweep; 0 and 0 show the gem button
// alone.
void UI_Endless_Main::CheckEndlessTimes() {
    // Fetched again on each call, so a sweep that was just started or removed is seen; the
    // countdown methods work from this copy of the handle.
    mSweepData_ = Running<Sweeps>().GetSweepDataByKey(kEndlessSweepKey);
    // Both labels are hidden first, and the branch taken below shows exactly one of them again.
    ShowIf(mRemainingText_, false);
    ShowIf(Text_BuyTime, false);
    const int entries = Record().EndlessRemainingTimes();
    const int bought = Record().EndlessDiamondBuyTimes();
    const bool sweepLocked = !Manager<SweepRecords>().GetSweepTypeUnlockTag(SweepType::ST_endless);
    const auto showBuyTimes = [this](int count) {
        ShowIf(Text_BuyTime, true);
        SetText(Text_BuyTime, Format(TextBuyTimer, count));
    };
    const auto showEntries = [this, entries] {
        ShowIf(mRemainingText_, true);
        SetText(mRemainingText_, Format(mRemainingFormatText_, entries));
    };
    if (mSweepData_) {
        // Purchases are shown only once the entries are used up. With both at zero the entries
        // label stays and reads 0.
        if (entries < 1 && bought > 0) {
            showBuyTimes(bought);
        } else {
            showEntries();
        }
        ShowIf(Btn_StartGame, false);
        ShowIf(Btn_Activity_Buy_Gem, false);
        ShowIf(Btn_Sweep, false);
        if (mSweepData_->GetIsCompleteSweep()) {
            // Stops CheckSweepTime from redrawing a sweep that has nothing left to count down.
            mIsNeedSweepTime_ = false;
            ShowIf(Btn_Sweep_ClaimReward, true);
            ShowIf(Sweep_Countdown, false);
        } else {
            mIsNeedSweepTime_ = true;
            ShowIf(Btn_Sweep_ClaimReward, false);
            ShowIf(Sweep_Countdown, true);
            // Drawn at once, so the bar and its text don't wait for the next tick.
            ShowSweepCountdown();
        }
        return;
    }
    ShowIf(Sweep_Countdown, false);
    ShowIf(Btn_Sweep_ClaimReward, false);
    if (entries >= 1) {
        ShowIf(Btn_StartGame, true);
        ShowIf(Btn_Sweep, true);
        ShowIf(Btn_Activity_Buy_Gem, false);
        ShowSweepLock(sweepLocked);
        showEntries();
    } else if (bought >= 1) {
        ShowIf(Btn_StartGame, false);
        ShowIf(Btn_Activity_Buy_Gem, true);
        ShowIf(Btn_Sweep, true);
        ShowSweepLock(sweepLocked);
        showBuyTimes(bought);
    } else {
        ShowIf(Btn_StartGame, false);
        ShowIf(Btn_Sweep, false);
        // The button stays visible with no purchases left, and OnBuyWithGems answers a click on it
        // with a tip.
        ShowIf(Btn_Activity_Buy_Gem, true);
        showBuyTimes(0);
    }
}

void UI_Endless_Main::ShowSweepLock(bool locked) {
    if (Btn_Sweep) button_look::ShowLocked(Btn_Sweep->GetNode(), Bg_Lock.Get(), locked);
}

// Draws the progress bar and the time text from the sweep that CheckEndlessTimes fetched last.
void UI_Endless_Main::ShowSweepCountdown() {
    if (!mSweepData_) return;
    if (Sweep_Countdown) Sweep_Countdown->SetValue(mSweepData_->GetProgressValue());
    SetText(Text_Sweep_Countdown, Format(mSweepStr_, Calendar::GetTimeStrAuto(mSweepData_->GetCompleteTime())));
}

void UI_Endless_Main::CheckSweepTime() {
    // The flag alone isn't enough: CheckEndlessTimes leaves it as it was when there is no sweep,
    // so the sweep itself is tested too.
    if (!mIsNeedSweepTime_ || !mSweepData_) return;
    ShowSweepCountdown();
    // The tick on which the sweep finishes swaps the countdown for the claim button. That call
    // also clears the flag, so this method does nothing from the next tick on.
    if (mSweepData_->GetIsCompleteSweep()) CheckEndlessTimes();
}

// Checks the counts and the gems, then asks the player. Nothing is paid here; a yes goes to
// StartEndless, which takes care of the payment.
void UI_Endless_Main::OnBuyWithGems() {
    // One free entry or one purchase left is enough to go on; only with both used up does the tip
    // appear.
    if (Record().EndlessRemainingTimes() <= 0 && Record().EndlessDiamondBuyTimes() <= 0) {
        return (void)Running<Tips>().ShowTips(EndlessEntry::kNoEntriesTip);
    }
    if (Running<Wallet>().DiamondCount() < EndlessEntry::kEntryGems) {
        return (void)Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
    }
    const auto offer = UI_Manager::Open<UI_Activity_BuyPlayTime>();
    if (!offer) return;
    const Handle<UI_Endless_Main> window(this);
    offer->InitByEndless(EndlessEntry::kEntryGems, [window](bool sure) {
        // The answer may come after this window has closed, and then no run is started.
        if (sure && window) window->mEntry_.StartEndless(true);
    });
}

// Called once the server has opened the mode, so until then the sweep buttons do nothing and sweep
// events are not listened to.
void UI_Endless_Main::InitSweepBtnListener() {
    Btn_Sweep->OnClick.Add(this, [this] { OnSweep(); });
    Btn_Sweep_ClaimReward->OnClick.Add(this, [this] { OnClaimSweep(); });
    Listen(kSweepChanged, [this] { CheckEndlessTimes(); });
}

void UI_Endless_Main::OnSweep() {
    // The lock is tested here as well as drawn, so a click that reaches a locked button gets an
    // explanation instead of the plane selection.
    if (!Manager<SweepRecords>().GetSweepTypeUnlockTag(SweepType::ST_endless)) {
        return Running<Tips>().ShowTips(Format(Tips::GetShowText(kLockedSweepText), kLockedSweepValue), true);
    }
    if (Record().EndlessRemainingTimes() < 1 && Record().EndlessDiamondBuyTimes() < 1) {
        return (void)Running<Tips>().ShowTips(EndlessEntry::kNoEntriesTip);
    }
    UI_Sweep_SelectPlane::Show(SweepType::ST_endless, kEndlessLevel);
}

// Claims the finished sweep, locally without TCP and through the server with it. Both ways remove
// the sweep and then call CheckEndlessTimes, which finds none and brings back the ways to start.
void UI_Endless_Main::OnClaimSweep() {
    const Handle<UI_Endless_Main> window(this);
    if (!*SessionFlags::IsUseTcp) {
        // The rewards depend on the plane stored in the sweep, so they are granted before it is
        // removed.
        if (mSweepData_) {
            SweepRewards::GetSweepRewardsByType(SweepType::ST_endless,
                                                static_cast<PlaneType>(mSweepData_->mUsePlaneIndex), kEndlessLevel);
        }
        Running<Sweeps>().RemoveSweepData(kEndlessSweepKey);
        return CheckEndlessTimes();
    }
    PlaneTcpOp::GetSweepReward(
        SweepType::ST_endless, kEndlessLevel, [window](std::optional<SharedList<BaseItemData>> rewards, int exp) {
            if (rewards && !rewards->empty()) {
                UI_Sweep_Over::Show(SweepType::ST_endless, std::move(*rewards), exp, kEndlessLevel, 1);
            } else {
                Running<Tips>().ShowTips(Tips::kSilentTip);
            }
            // Removed after a failed or empty claim too, and even if the window has closed, since
            // only the redraw needs the window.
            Running<Sweeps>().RemoveSweepData(kEndlessSweepKey);
            if (window) window->CheckEndlessTimes();
        });
}

// Asks for the first rows of the board and shows the connecting sign until the reply comes. The
// sign is hidden before the rows are handled, so an exception there can't leave it on screen.
void UI_Endless_Main::LoadRankList() {
    ShowIf(Network_Connect, true);
    const Handle<UI_Endless_Main> window(this);
    RankingRelay::GetRankingList(RankType::RT_Endless, 1, kBoardRows,
                                 [window](const SharedList<RankingShowData>* rows) {
                                     if (!window) return;
                                     ShowIf(window->Network_Connect, false);
                                     try {
                                         // CheckData goes first because it settles the player's
                                         // row and place, which RefreshSelfInfo then writes out.
                                         window->CheckData(rows);
                                         window->RefreshSelfInfo();
                                     } catch (const std::exception& error) {
                                         Log::Warning("LoadRankList Endless {0}", error.what());
                                     }
                                 });
}

// Merges the player's own row into the received board, so it shows the local profile and the
// better of the local and server scores. Null rows leave the board as it was. The rows are
// expected from highest to lowest score.
void UI_Endless_Main::CheckData(const std::vector<std::shared_ptr<RankingShowData>>* rows) {
    if (!rows) return;
    *mRankData_ = *rows;
    // The list is the window's own copy, so inserting and erasing don't touch the caller's, though
    // the row objects are shared.
    auto& board = *mRankData_;
    const auto self = Rankings::GetPlayerSelfInfo();
    const std::string uuid = NetHost::Current().LoginUuid();
    mPlayerRankIndex = kOffBoard;
    // Builds the player's row from the local profile, with only the score left to the caller.
    const auto ownRow = [&](int score) {
        return std::make_shared<RankingShowData>(self->mIconIndex_, score, self->mNameStr_, self->mCountryCode_, uuid,
                                                 self->mVipIndex_, 0, self->mMonthCardIndex_, std::string());
    };
    int best = Record().EndlessHightestScore();
    std::optional<int> serverScore;
    for (size_t place = 0; place < board.size(); ++place) {
        const auto& row = board[place];
        if (!row || row->mUuid_ != uuid) continue;
        isHaveSelfRank = true;
        bool stays = true;
        // With no local score the server's is taken over, and the row stays as received. Otherwise
        // any difference in profile or score means the row is out of date and has to be rebuilt.
        if (best == 0) {
            Record().EndlessHightestScore(row->mScore_);
        } else if (row->mIconIndex_ != self->mIconIndex_ || row->mVipIndex_ != self->mVipIndex_ ||
                   row->mNameStr_ != self->mNameStr_ || row->mCountryCode_ != self->mCountryCode_ ||
                   row->mScore_ != best) {
            stays = false;
            serverScore = row->mScore_;
        }
        mPlayerRankIndex = static_cast<int>(place);
        mPlayerData = ownRow(best == 0 ? row->mScore_ : best);
        if (stays) {
            if (mRankListController) mRankListController->SetData(mRankData_);
            return;
        }
        // Erasing shifts the rows behind it, so the loop is left right after. This happens only
        // with a local score above or below 0, so the block that follows is sure to run.
        board.erase(board.begin() + static_cast<std::ptrdiff_t>(place));
        isHaveSelfRank = false;
        break;
    }
    if (best != 0) {
        // The higher score wins. With 700 here and 900 on the server, 900 is recorded and saved;
        // with 900 here and 700 there, the board shows 900.
        if (serverScore && best < *serverScore) {
            Record().EndlessHightestScore(*serverScore);
            best = *serverScore;
            SaveSection(ArchiveSection::eOtherInfo);
        }
        // The row goes before the first lower score and so behind equal ones: in 900, 700, 500 a
        // score of 700 gets index 2 and is shown as place 3.
        const auto lower = std::ranges::find_if(board, [best](const auto& row) { return row && row->mScore_ < best; });
        if (lower != board.end()) {
            mPlayerRankIndex = static_cast<int>(lower - board.begin());
            board.insert(lower, ownRow(best));
            // Nobody scored lower, so the row can only go last, and it does so only while the
            // board is short enough.
            isHaveSelfRank = true;
        } else if (board.size() <= kMostRowsForOwnAtEnd) {
            mPlayerRankIndex = static_cast<int>(board.size());
            board.push_back(ownRow(best));
            isHaveSelfRank = true;
        }
        // Set even when the row found no room on the board, so the player's line still shows the
        // score.
        mPlayerData = ownRow(best);
    }
    if (mRankListController) mRankListController->SetData(mRankData_);
}

void UI_Endless_Main::RefreshSelfInfo() {
    const auto self = Rankings::GetPlayerSelfInfo();
    // Covers the time before the ranking has given a row, and the case where it gives none; a row
    // set by CheckData is kept.
    if (!mPlayerData) {
        mPlayerData = std::make_shared<RankingShowData>(
            self->mIconIndex_, Record().EndlessHightestScore(), self->mNameStr_, self->mCountryCode_,
            NetHost::Current().LoginUuid(), self->mVipIndex_, 0, self->mMonthCardIndex_, std::string());
    }
    const MonthCards& cards = Manager<MonthCards>();
    const bool super = cards.IsShowSuperIcon();
    const bool gold = cards.IsShowGoldIcon();
    const bool silver = cards.IsShowSliverIcon();
    const bool normal = cards.IsShowNormalIcon();
    ShowIf(Text_Name_Super, super);
    ShowIf(Text_Name_Gold, gold);
    ShowIf(Text_Name_Silver, silver);
    ShowIf(Text_Name_Normal, normal);
    ShowIf(Bg_Avatar_SuperMe, super);
    ShowIf(Bg_Avatar_GoldMe, gold);
    ShowIf(Bg_Avatar_SilverMe, silver);
    const FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    const std::string& shownName = social.islogin() ? social.fbname() : mPlayerData->mNameStr_;
    // All four labels get the name, so whichever one the month cards make visible is right.
    for (const View<Text>* name : {&Text_Name_Super, &Text_Name_Gold, &Text_Name_Silver, &Text_Name_Normal}) {
        SetText(*name, shownName);
    }
    if (Img_Country) {
        if (Edition::GAME_CN == 1) {
            Img_Country.SetActive(false);
        } else {
            const auto flag =
                Sprite::FindByKey(Format("Textures/Icon_Country/Flag/{0}@3x", mPlayerData->mCountryCode_));
            // A country code without a flag picture hides the image rather than leaving an old
            // flag in it.
            Img_Country.SetActive(static_cast<bool>(flag));
            if (flag) Img_Country->SetSprite(flag);
        }
    }
    if (AvatarMe && social.islogin()) {
        // The social picture is kept under the last part of its address; a picture not there yet is fetched.
        std::error_code error;
        if (const auto path = TopMenu::FbImagePath(social.fbpicture())) {
            // Given an error code, the test doesn't throw: a path that can't be examined counts as
            // missing and is fetched. The avatar is left unchanged in this call, and a later one
            // can show the file.
            if (std::filesystem::is_regular_file(*path, error)) {
                AvatarMe->SetSprite(SessionServices::GetDownLoadSprite(*path));
            } else {
                Manager<SessionServices>().DownLoadFbImage(social.fbpicture(), *path);
            }
        }
    } else if (AvatarMe) {
        if (const auto avatar = Running<AvatarCatalogue>().GetAvatarDataByIndex(mPlayerData->mIconIndex_)) {
            if (Manager<SessionFlags>().mStyleTag_) {
                avatar->GetIconEN(ItemLook::Into(Handle<Image>(AvatarMe.Get())));
            } else {
                avatar->GetIcon(ItemLook::Into(Handle<Image>(AvatarMe.Get())));
            }
        }
    }
    const int score = mPlayerData->mScore_;
    // A place is shown only with a score, so a player who has none gets a dash. Index 0 reads 1.
    if (mPlayerRankIndex >= 0 && score != 0) {
        SetText(Text_Rank_Num,
                mPlayerRankIndex > kBoardRows ? ranking::BeyondTheBoard() : std::to_string(mPlayerRankIndex + 1));
    } else {
        SetText(Text_Rank_Num, "-");
    }
    // The single score holds both the waves and the seconds, and the conversion takes them apart
    // for the two labels.
    const auto [waves, seconds] = EndlessRecord::ConvertEndlessScore(score);
    SetText(WaveNum, Format(mWaveNumFormatStr, waves));
    SetText(WaveTime, Calendar::FormatTimeHMS(seconds));
    const std::string zone = Manager<WarZones>().GetPlayerWarZoneID(RankType::RT_Endless);
    // Without a war zone the label is hidden, as its text would have nothing to fill in.
    ShowIf(Text_WarZone, !zone.empty());
    if (!zone.empty()) SetText(Text_WarZone, Format(Localizer::Get("Text_WarZone"), zone));
}

REGISTER_CLASS(EndlessChestSAComponent, Component);
REGISTER_CLASS(EndlessRankRow, Component);
REGISTER_CLASS(UI_Endless_Main, UI_WindowBase);
