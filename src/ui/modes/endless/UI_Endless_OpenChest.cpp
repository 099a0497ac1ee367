/*
 * Runs one chest window from the first draw to the hand-over of its goods. RefreshUI derives the
 * visible buttons from the chest count, the count-down and the speed-ups left, and Update keeps
 * time and price current once a second. Opening by either button ends in Opened, which stores the
 * goods in mPendingGrant_ and plays the animation, or grants them at once when the window has
 * gone. Tickets and videos both lead to GrantSpeedUp, which shortens the count-down in the shared
 * DailyAllowances. Server callbacks hold a Handle and a copied chest type, because the window may
 * be disposed before the answer comes.
 */
#include "ui/modes/endless/UI_Endless_OpenChest.h"

#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/show/GameSounds.h"
#include "game/offers/FreeChests.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/AppFocus.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "ops/modes/EndlessOps.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/OtherInfoSections.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/battle/video/RewardedVideo.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kGoldChest = 1;
// This feeds the label alone; the time itself is taken off as 3600 seconds in GrantSpeedUp, so the
// two have to change together.
constexpr int kHurryHours = 1;
constexpr int kNoVideoTip = 41;
constexpr std::string_view kVideoPlacement = "freevideo";
constexpr std::string_view kSound = "Sounds/boxopen1";

FreeChests& Chests() {
    return Manager<FreeChests>();
}

// Does nothing for a view that is not bound, so callers need no check of their own. A Node is
// switched directly, while a control is switched through the node it sits on.
template <class T>
void ShowIf(View<T>& view, bool shown) {
    if (!view) return;
    if constexpr (std::is_same_v<T, Node>) {
        view->SetActive(shown);
    } else {
        view->GetNode().SetActive(shown);
    }
}

}  // namespace

void UI_Endless_OpenChest::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Endless_OpenChest:]{0}", text);
}

// Any value but 1 becomes 0, so the rest of the class has just two cases to tell apart. RefreshUI
// has to run before the button is looked at, since it decides whether the video offer is visible
// and so whether its showing is tracked.
void UI_Endless_OpenChest::InitWith(int chestType) {
    mChestType = chestType == kGoldChest ? kGoldChest : 0;
    RefreshUI();
    if (Btn_UnlockVideo && Btn_UnlockVideo->GetNode().IsActive()) {
        analytics::TrackEvent("Store_video", mChestType == kGoldChest ? "text,endless_Gold_video_show"
                                                                      : "text,endless_Bronze_video_show");
    }
}

void UI_Endless_OpenChest::Init() {
    const auto close = [this] { CloseByPlayer(); };
    if (Btn_Close) Btn_Close->OnClick.Add(this, close);
    if (Panel) Panel->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
    // The event reports later changes, so the direct call after it draws the ticket's first state.
    Listen("RefreshShow_AD", [this](const std::string&) { RefreshTicket(); });
    RefreshTicket();
    if (Btn_Open) Btn_Open->OnClick.Add(this, [this] { OpenChest(false); });
    if (Btn_UnlockGem) Btn_UnlockGem->OnClick.Add(this, [this] { OpenChestByDiamond(); });
    if (Btn_UnlockVideo) Btn_UnlockVideo->OnClick.Add(this, [this] { OnVideoClick(); });
}

void UI_Endless_OpenChest::CloseByPlayer() {
    // While the chest plays, mOpening turns away the close button, the backdrop and the back key
    // alike, as all three come through here. The window then closes itself when the animation
    // ends.
    if (mOpening) return;
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Endless_OpenChest::RefreshTicket() {
    if (Icon_VideoTicket && Text_VideoTicket_Num && Icon_Video)
        rewarded_video::RefreshVideoAdShow(*Icon_VideoTicket, *Text_VideoTicket_Num, *Icon_Video);
}

// Redraws everything from the current data and can be called at any time. The count-down has three
// states here: 0 is ready, above 0 is running, and below 0 has not started.
void UI_Endless_OpenChest::RefreshUI() {
    FreeChests& chests = Chests();
    const bool gold = mChestType == kGoldChest;
    // With fewer than two chest records the window stays as it was drawn; GetGemCount has the same
    // guard and answers 0.
    if (chests.mChestDataList.size() < 2) return;
    const FreeChests::ChestData& record = gold ? chests.mGoldChestData() : chests.mBronzeChestData();
    const auto held = gold ? chests.GoldChestItemData() : chests.BronzeChestItemData();
    const int count = held ? held->mCount_ : 0;
    const int remaining = gold ? chests.RemainingGoldChestTime() : chests.RemainingBronzeChestTime();
    const DailyAllowances& allowances = Manager<DailyAllowances>();
    const int speedUps = gold ? allowances.mGoldChestAdTimes : allowances.mBronzeChestAdTimes;

    ShowIf(Text_ChestName_Bronze, !gold);
    ShowIf(Text_ChestName_Golden, gold);
    const std::string skin = gold ? "chest_2" : "chest_1";
    if (ClosedChest) ClosedChest->SetSkin(skin);

    if (Text_Remaining) {
        // The label's own text is the format, so it is kept before the first SetText overwrites
        // it. Reading it again on a later refresh would return the filled-in text, without its
        // placeholder.
        if (mVideoRemaingFormatStr.empty()) mVideoRemaingFormatStr = Text_Remaining->GetText();
        Text_Remaining->SetText(Format(mVideoRemaingFormatStr, speedUps));
    }
    Text* const labels[] = {Text_Reward_CoinNum ? &*Text_Reward_CoinNum : nullptr,
                            Text_Reward_MaterialNum ? &*Text_Reward_MaterialNum : nullptr,
                            Text_Reward_CrystalNum ? &*Text_Reward_CrystalNum : nullptr};
    // Award groups are numbered from 1 and the labels from 0, hence `group - 1`. A label missing
    // from the layout skips its group and leaves the others alone.
    for (int group = 1; group <= 3; ++group) {
        Text* label = labels[group - 1];
        if (!label) continue;
        const auto found = record.mAwards.find(group);
        // A chest without the group shows no slot for it; each slot shows the picture of what it holds.
        const Handle<Node> slot = label->GetNode().Parent();
        // Inside the loop this name hides the outer `held`, the chest item whose count was read
        // above.
        const bool held = found != record.mAwards.end() && !found->second.empty();
        if (slot) slot->SetActive(held);
        if (!held) continue;
        const auto first = std::dynamic_pointer_cast<ItemData>(found->second.front());
        // The range runs from the configured count to about half as much again, with the half
        // rounded up: 10 gives 10 + 11 / 2, shown as 10-15, and 5 gives 5 + 6 / 2, shown as 5-8. A
        // first award that is not an ItemData counts as 1, shown as 1-2, and leaves the icon
        // unchanged.
        const int least = first ? first->mCount_ : 1;
        label->SetText(Format("{0}-{1}", least, least + (least + 1) / 2));
        const Handle<Node> icon = slot ? slot->Find("Icon") : Handle<Node>();
        if (first && icon) first->GetIcon(ItemLook::Into(icon->GetComponent<Image>(), false));
    }

    const bool hasChest = count >= 1;
    ShowIf(Text_Tips_NoChest, !hasChest);
    if (ClosedChest) {
        const std::string_view clip = remaining == 0 ? "stand" : "stand2";
        if (ClosedChest->HasClip(clip)) ClosedChest->Play(clip, true);
    }
    // The open and gem buttons exclude each other through `remaining`, and neither shows without a
    // chest. The video button joins the gem button while at least one speed-up is left today.
    ShowIf(Btn_Open, hasChest && remaining == 0);
    ShowIf(Btn_UnlockCoin, false);
    ShowIf(Btn_UnlockGem, hasChest && remaining != 0);
    ShowIf(Btn_UnlockVideo, hasChest && remaining != 0 && speedUps >= 1);
    if (Text_VideoTime) {
        if (mVideoTimeFormatStr.empty()) mVideoTimeFormatStr = Text_VideoTime->GetText();
        Text_VideoTime->SetText(Format(mVideoTimeFormatStr, kHurryHours));
    }
    // The price is drawn only while time is left. GetGemCount calls RefreshUI at 0, so asking for
    // it here at 0 would make the two call each other without end.
    if (Text_GemNum && remaining > 0) ShowGemPrice();
    if (mTimeText) mTimeText->SetText(gold ? chests.ReamingGoldChestTimeStr() : chests.ReamingBronzeChestTimeStr());
}

void UI_Endless_OpenChest::Update() {
    // `interval` starts at 1, so the first frame with any time in it already refreshes.
    // Subtracting 1 instead of clearing keeps the fraction: 1.02 leaves 0.02 for the next second.
    // After a long frame the surplus is worked off with one refresh a frame.
    interval += Time::Delta();
    if (interval <= 1.f) return;
    interval -= 1.f;
    // Besides the price, this is what notices the end of the count-down: GetGemCount finds 0 and
    // has RefreshUI replace the gem button with the open button.
    if (Text_GemNum && Text_GemNum->GetNode().IsActive()) ShowGemPrice();
    if (mTimeText) {
        const FreeChests& chests = Chests();
        mTimeText->SetText(mChestType == kGoldChest ? chests.ReamingGoldChestTimeStr()
                                                    : chests.ReamingBronzeChestTimeStr());
    }
}

void UI_Endless_OpenChest::ShowGemPrice() {
    const int price = GetGemCount();
    button_look::ShowPayingBeside(Btn_UnlockGem->GetNode(), *Text_GemNum, price, Running<Wallet>().DiamondCount());
}

// Not a plain getter: when the count-down has run out it redraws the window before it returns 0.
int UI_Endless_OpenChest::GetGemCount() {
    FreeChests& chests = Chests();
    if (chests.mChestDataList.size() < 2) return 0;
    const bool gold = mChestType == kGoldChest;
    const int remaining = gold ? chests.RemainingGoldChestTime() : chests.RemainingBronzeChestTime();
    if (remaining == 0) {
        RefreshUI();
        return 0;
    }
    if (remaining < 0) return 0;
    // Adding 59 before the division rounds up to whole minutes. At a price of 2, 60 seconds left
    // give 119 / 60 = 1 minute and cost 2, while 61 seconds give 120 / 60 = 2 minutes and cost 4.
    const int price = (gold ? chests.mGoldChestData() : chests.mBronzeChestData()).mPrice;
    // Each minute that has started costs the whole minute's price.
    return price * ((remaining + 59) / 60);
}

void UI_Endless_OpenChest::OpenChestByDiamond() {
    const int price = GetGemCount();
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    if (Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    // The gems leave the storage before the request is sent. The callback keeps this exact `price`
    // for the refund, because GetGemCount would give a smaller sum once another minute has passed.
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, price, true, "gem_OpenChest");
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "endless_openChest", -price, false, false);
    KeloSdk::Instance().TrackVelkEvent("endless_chest_gems", "value," + std::to_string(price));
    const Handle<UI_Endless_OpenChest> self(this);
    EndlessOps::GetEndlessBoxReward(mChestType, true,
                                    [self, price, chestType = mChestType](bool ok, const RewardItems* rewards) {
                                        if (!ok) {
                                            // The server took nothing: the gems paid for the opening come back.
                                            Running<Storage>().AddItemToStorage(ItemType::eDiamond, price, true);
                                            Running<Tips>().ShowTips(Tips::kSilentTip);
                                            // The refund above does not depend on the window; only
                                            // the redraw needs it to be there still.
                                            if (self) self->RefreshUI();
                                            return;
                                        }
                                        Opened(self, chestType, rewards);
                                    });
}

// Takes nothing from the storage beforehand, so a refused request needs no refund and ends with a
// tip.
void UI_Endless_OpenChest::OpenChest(bool useGems) {
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    const Handle<UI_Endless_OpenChest> self(this);
    EndlessOps::GetEndlessBoxReward(mChestType, useGems,
                                    [self, chestType = mChestType](bool ok, const RewardItems* rewards) {
                                        if (!ok) {
                                            Running<Tips>().ShowTips(Tips::kSilentTip);
                                            return;
                                        }
                                        Opened(self, chestType, rewards);
                                    });
}

// Static, since it must finish its work without a window as well. Both ways of opening arrive here
// after the server's yes, and the task credits are given before the window is looked at.
void UI_Endless_OpenChest::Opened(const Handle<UI_Endless_OpenChest>& self, int chestType, const RewardItems* rewards) {
    // The link is asked about before the request only: once the server has answered, the chest is opened, whatever
    // the link does afterwards.
    CreditDailyTask(DailyTaskType::eOpenEndlessBox);
    CreditNoviceTask(NoviceSevenDayTaskType::NST_eOpenEndlessBox);
    const bool gold = chestType == kGoldChest;
    // The server's rewards take precedence; the chest's configured awards stand in when the answer
    // carries none.
    const SharedList<BaseItemData> awards =
        rewards ? RewardSets::ConvertFrom(*rewards)
                : (gold ? Chests().mGoldChestData() : Chests().mBronzeChestData()).GetAwards();
    // The server has opened the chest: what it holds is the player's also when the window has gone meanwhile, or
    // goes before its opening has played.
    if (!self) return GrantOpened(gold, awards);
    // This must be set before ShowOpening, which may finish within the same call when there is no
    // clip to play and would then find nothing to grant.
    self->mPendingGrant_ = [gold, awards] { GrantOpened(gold, awards); };
    self->ShowOpening(gold);
}

// Works from its arguments and the managers alone, so it can run after the window is gone. The
// chest is used up here and not at the request, which leaves a refused opening with its chest.
void UI_Endless_OpenChest::GrantOpened(bool gold, const SharedList<BaseItemData>& awards) {
    Running<Storage>().ConsumeStorageItem(gold ? ItemType::eGoldChest : ItemType::eBronzeChest, 1, true);
    // The window may have gone before the answer came.
    Manager<SessionServices>().ShowRewardsAfterLesson([awards] {
        Manager<CollectPopUps>().ShowGotItemPop(CollectPopUps::Goods(awards.begin(), awards.end()), "gem_EndlessChest");
    });
    // This loop reports the goods to analytics. Awards that are not plain items are passed over,
    // and gold gets an additional event of its own.
    for (const auto& award : awards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(award);
        if (!item || award->mBaseItemType_ != BaseItemType::eItem) continue;
        if (item->mItemType_ == ItemType::eGold)
            KeloSdk::Instance().TrackVelkEvent("endless_chest_coins", "value," + std::to_string(item->mCount_));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "endless_openChest", item->mCount_, false,
                                                          false);
    }
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    // The flag is written with the first opened chest and left alone afterwards, so the update is
    // sent at most once for it, and only when TCP is in use.
    if (tutorial.mEndlessTutorValue_ != 1) {
        tutorial.mEndlessTutorValue_ = 1;
        if (SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    }
}

// Locks the window, swaps the closed chest for the opened one, and leaves closing to `finish`.
void UI_Endless_OpenChest::ShowOpening(bool gold) {
    mOpening = true;
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [] {});
    if (Panel) Panel->SetInteractable(false);
    ShowIf(Chest_Open, false);
    if (Chest_Opened) Chest_Opened->SetActive(true);
    // Nothing more to buy or hurry while it opens.
    for (Button* button : {Btn_Open.Get(), Btn_UnlockGem.Get(), Btn_UnlockVideo.Get(), Btn_UnlockCoin.Get()}) {
        if (button) button->GetNode().SetActive(false);
    }
    ShowIf(Text_Remaining, false);
    ShowIf(mTimeText, false);
    Manager<GameSounds>().PlaySoundsFramePath(std::string(kSound), true);
    // Runs when the clip ends, or directly when there is none. The exchange empties mPendingGrant_
    // before the grant is called, so OnDisposed, which follows the same pattern, cannot give the
    // goods a second time.
    const auto finish = [self = Handle<UI_Endless_OpenChest>(this)] {
        if (!self) return;
        if (const auto grant = std::exchange(self->mPendingGrant_, {})) grant();
        self->mOpening = false;
        self->Close();
    };
    if (OpenedChest) {
        OpenedChest->SetSkin(gold ? "chest_2" : "chest_1");
        if (OpenedChest->HasClip("open")) {
            // Completion is reported with the clip's name, and any clip other than "open" is
            // ignored. The listener is added before Play so that the end cannot be missed.
            OpenedChest->OnComplete.Add(this, [finish](const std::string& clip) {
                if (clip == "open") finish();
            });
            OpenedChest->Play("open", false);
            return;
        }
    }
    // Reached without a skeleton or without the clip: the goods are granted and the window closes
    // with no animation.
    finish();
}

void UI_Endless_OpenChest::OnVideoClick() {
    const bool gold = mChestType == kGoldChest;
    analytics::TrackEvent("Store_video", gold ? "text,endless_Gold_video_click" : "text,endless_Bronze_video_click");
    const Handle<UI_Endless_OpenChest> self(this);
    // A ticket is preferred to a video. Both use the same request, with 1 for a ticket and 0 for a
    // watched video.
    if (Running<Storage>().GetMovieTicketCount() >= 1) {
        EndlessOps::EndlessBoxUseMovieTicket(mChestType, 1, [self, chestType = mChestType](bool ok, int left) {
            if (!ok) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            GrantSpeedUp(self, chestType, left, true);
        });
        return;
    }
    // Disabled so that a second tap cannot start another video. Each way out has to enable it
    // again: no video to show, a video given up, or the server's answer.
    if (Btn_UnlockVideo) Btn_UnlockVideo->SetInteractable(false);
    if (!KeloSdk::Instance().HasRewardAd(std::string(kVideoPlacement))) {
        Running<Tips>().ShowTips(kNoVideoTip);
        if (Btn_UnlockVideo) Btn_UnlockVideo->SetInteractable(true);
        return;
    }
    // Earlier listeners are dropped first, so one video event is not handled twice. The new one
    // captures `this` directly, which is why OnDisposed has to remove it by owner.
    KeloSdkListener::ClearOnAdEvent();
    KeloSdkListener::OnAdEvent->Add(this, [this](auto type, int, std::string, int) { OnAdEvent(type); });
    Manager<SessionServices>().ShowVideoAd();
}

void UI_Endless_OpenChest::OnAdEvent(KeloSdk::AdEventType type) {
    // The video is shown before it finishes: only its end, or its failure, ends the watch.
    if (type != KeloSdk::AdEventType::RewardAdShowFinished) {
        if (!rewarded_video::IsGivenUp(type)) return;
        KeloSdkListener::OnAdEvent->RemoveOwner(this);
        if (Btn_UnlockVideo) Btn_UnlockVideo->SetInteractable(true);
        return;
    }
    // Removed before anything is counted, so one watched video leads to one request.
    KeloSdkListener::OnAdEvent->RemoveOwner(this);
    Manager<SpendingRecords>().AddMonthAdTimeStamp(1);
    const Handle<UI_Endless_OpenChest> self(this);
    const int chestType = mChestType;
    // The request waits in AppFocus's action for the closing of the ad. By then the window may be
    // gone, so the action carries the handle and the chest type instead of `this`.
    AppFocus::PushADCloseAction([self, chestType] {
        EndlessOps::EndlessBoxUseMovieTicket(chestType, 0, [self, chestType](bool ok, int left) {
            if (self && self->Btn_UnlockVideo) self->Btn_UnlockVideo->SetInteractable(true);
            if (!ok) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            // The watching task is credited only after the server accepts; the ticket path gives
            // no such credit.
            CreditDailyTask(DailyTaskType::eWatchAD);
            GrantSpeedUp(self, chestType, left, false);
        });
    });
}

void UI_Endless_OpenChest::GrantSpeedUp(const Handle<UI_Endless_OpenChest>& self, int chestType, int remainingTimes,
                                        bool byTicket) {
    DailyAllowances& allowances = Manager<DailyAllowances>();
    const bool gold = chestType == kGoldChest;
    // Both are references into DailyAllowances, so the changes below are what RefreshUI reads next
    // and what the archive saves.
    int64_t& stamp = gold ? allowances.mGoldChestTimeStamp : allowances.mBronzeChestTimeStamp;
    int& speedUps = gold ? allowances.mGoldChestAdTimes : allowances.mBronzeChestAdTimes;
    stamp -= 3600;
    // A negative count means the server gave no number, so one is taken off locally: 3 with -1
    // becomes 2, while 3 with 1 becomes 1.
    speedUps = remainingTimes < 0 ? speedUps - 1 : remainingTimes;
    OtherInfoSections::SaveOtherInfo(CurrentArchive(), true);
    // The save comes before this check, so the hour is kept even if the window has closed.
    if (!self) return;
    self->RefreshUI();
    if (byTicket) self->RefreshTicket();
}

void UI_Endless_OpenChest::OnDisposed() {
    // Covers a window that goes in the middle of the animation: the goods still waiting are
    // granted here. After a finished opening the function is empty and nothing happens.
    if (const auto grant = std::exchange(mPendingGrant_, {})) grant();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    KeloSdkListener::OnAdEvent->RemoveOwner(this);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Endless_OpenChest, UI_WindowBase);
