/*
 * Runs one spin of a reward wheel from its layout to the payout. setTableType loads the prizes and
 * draws a slot; a button then starts the spin at once, or after a ticket, a video or a server
 * reply, which may replace the slot. Update steps mSpin_ until it rests, and turnEnd pays what
 * tableItems holds at mSpin_.randResult and closes the window. mSpun_ limits the window to one
 * spin, while mPrizeOwed_ marks a booked prize that OnDisposed still hands out if the wheel goes
 * before it stops.
 */
#include "ui/battle/wheel/UI_LuckyWheel.h"

#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/effects/HudFlights.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/events/WaveEvents.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/GameSounds.h"
#include "game/payments/ChargeType.h"
#include "game/session/AppFocus.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "ops/chests/ChestOps.h"
#include "ui/battle/video/RewardedVideo.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/wheel/WheelSpin.h"

namespace {

constexpr float kPauseSeconds = 0.6f;
constexpr int kNoVideoTip = 41;
constexpr float kSkillIconScale = 0.65f;
constexpr float kItemIconSize = 80.f;
constexpr float kSkillFlightScale = 0.6f;
constexpr float kGoldExitSeconds = 0.1f;
constexpr float kItemExitSeconds = 2.f;
// Shorter than kItemExitSeconds, so the report goes out before the window starts to leave: 1.5 s
// against 2 s.
constexpr float kReportSeconds = 1.5f;
constexpr float kSkillExitSeconds = 1.f;
constexpr float kFadeSeconds = 0.2f;
// The paid spins of a day follow the medal subscriptions.
constexpr ChargeType kMedalChargeTypes[] = {ChargeType::eMedalSilver,    ChargeType::eMedalGold,
                                            ChargeType::eMedalSilverIOS, ChargeType::eMedalGoldIOS,
                                            ChargeType::eMedalSilverNew, ChargeType::eMedalGoldNew};
// How the server is told what paid for a spin.
constexpr int kFreeTurn = 0;
constexpr int kTicketTurn = 1;
constexpr int kVideoTurn = 2;
/// The stage and waves of the second chapter whose wheels are followed.
constexpr int kTrackedStage = 1;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

// Gives 0 when no stage is running, so a request can still be built.
int StageSortId() {
    const auto stage = Battle().CurrentStage();
    return stage ? stage->mSortId_ : 0;
}

// Returns a reference, so that CountPaidSpin lowers the counter in WaveEvents itself and not a
// copy.
int& PaidSpinsLeft() {
    return Manager<WaveEvents>().mAdTurntableTimes;
}

}  // namespace

// Skills and items ask for their own picture; a reward of another kind keeps the glyph. The scale
// is set on the segment's own node, so the texts below it shrink together with a skill's picture.
void Wheel_ItemSAComponent::initWithData(const std::shared_ptr<BaseItemData>& data) {
    if (!data || !mImage) return;
    const Handle<Node> node = Handle(&GetNode());
    // The sign of its kind until its own picture comes.
    ItemLook::ShowGlyph(*mImage, ItemLook::GlyphOf(*data));
    // A skill has no count; its name says what the segment gives.
    if (Text_Name) {
        Text_Name->GetNode().SetActive(data->mBaseItemType_ == BaseItemType::eSkill);
        Text_Name->SetText(data->mName_());
    }
    if (data->mBaseItemType_ == BaseItemType::eSkill) {
        if (Text_TMP) Text_TMP->GetNode().SetActive(false);
        data->GetIcon(ItemLook::Into(*mImage, true));
        node->SetLocalScale(Vec3(kSkillIconScale));
    } else if (data->mBaseItemType_ == BaseItemType::eItem) {
        data->GetIcon(ItemLook::Into(*mImage));
        // An item is brought to 80 by 80 units at scale 1, which also undoes the 0.65 that a skill
        // may have left on the segment when the table is laid out again.
        if (const auto rect = node->GetComponent<UiRect>()) rect->SetSizeDelta(Vec2(kItemIconSize));
        node->SetLocalScale(Vec3(1.f));
        if (Text_TMP) {
            Text_TMP->GetNode().SetActive(true);
            Text_TMP->SetText(Counts::CountText(data->mCount_));
        }
    }
}

// InitWithData must have been called before the component starts; without data the tile stays
// untouched.
void WheelRewardSAComponent::OnStart() {
    if (!mData) return;
    if (imgIcon) mData->GetIcon(ItemLook::Into(*imgIcon));
    if (mData->mBaseItemType_ == BaseItemType::eEquipment && mBack)
        Running<EquipmentCatalogue>().GetBackIconByType(ItemLook::QualityOf(*mData), ItemLook::Into(*mBack));
    if (Text_Count) {
        // Hides just a count of exactly 1, where a number would tell the player nothing.
        Text_Count->GetNode().SetActive(mData->mCount_ != 1);
        Text_Count->SetText(Counts::TileCountText(mData->mCount_));
    }
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_GoldPick_String);
    // Grows from nothing to full size in 0.3 s with a slight overshoot, on real time, so that a
    // paused game does not hold it up.
    GetNode().SetLocalScale(Vec3(0.f));
    Tween(this).Scale(Handle(&GetNode()), 1.f, 0.3f).SetEase(Ease::eOutBack).RealTime();
}

REGISTER_CLASS(Wheel_ItemSAComponent, Component);
REGISTER_CLASS(WheelRewardSAComponent, Component);

// Shows one set of controls: the start button for a free wheel; the counter, the back button and
// the video button for a paid one. A later call with another type refills the same segments and
// draws a new slot, so it belongs before the spin.
void UI_LuckyWheel::setTableType(LuckyWheelType type) {
    mWheelType = type;
    const bool paid = type == LuckyWheelType::TTT_ad;
    if (paid) {
        BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { Leave(); });
        analytics::TrackEvent("Store_video", "text,wheelvideo_show");
    } else {
        // No action for the back key: a free wheel is left by spinning it.
        BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    }
    if (Btn_Start) Btn_Start->GetNode().SetActive(!paid);
    if (Text_TMP_Time) Text_TMP_Time->GetNode().SetActive(paid);
    if (Btn_Back) Btn_Back->GetNode().SetActive(paid);
    if (Btn_VideoStart) Btn_VideoStart->GetNode().SetActive(paid);
    // The table has to be in place before initTurnTable, which fills the segments from it.
    tableItems = LuckyWheel::GetLuckyWheelData(type);
    initTurnTable();
}

void UI_LuckyWheel::initTurnTable() {
    if (!Wheel_Item || !Img_Wheel) return;
    // The segments are built once, and a later call just refills them. The template itself serves
    // as slot 0; the copies for slots 1 to 5 go under Wheel_Item_Pos2 to Wheel_Item_Pos6, or
    // straight under the wheel when such a place is missing.
    if (itemList.empty()) {
        itemList.push_back(*Wheel_Item);
        for (int slot = 1; slot < kSlots; ++slot) {
            const Handle<Node> place = Img_Wheel->Find(Format("Wheel_Item_Pos{0}", slot + 1));
            const Handle<Node> copy = Instantiate(Wheel_Item->GetNode(), place ? place : Handle(&*Img_Wheel));
            itemList.push_back(copy->GetComponent<Wheel_ItemSAComponent>());
        }
    }
    // Bounded by the table as well: with 4 prizes, segments 4 and 5 stay as they are, and turnEnd
    // treats a stop on them as no prize.
    for (int slot = 0; slot < kSlots && slot < static_cast<int>(tableItems.size()); ++slot)
        itemList[slot]->initWithData(tableItems[slot]);
    // Drawn before a button is pressed, because the spin merely turns to this slot. The requests
    // send it along, and Booked may overwrite it with the server's choice.
    mSpin_.randResult = Random::Range(0, kSlots);
    mSpin_.randRaius = Random::Range(-205, -155);
    mLaidOut_ = true;
}

// Null for an index outside the built list, so a caller has to test the handle before using its
// node.
Handle<Wheel_ItemSAComponent> UI_LuckyWheel::Slot(int index) const {
    return index >= 0 && index < static_cast<int>(itemList.size()) ? itemList[index] : nullptr;
}

void UI_LuckyWheel::Init() {
    // Opened by name alone, it is the free wheel.
    if (!mLaidOut_) setTableType(LuckyWheelType::TTT_passLevel);
    // The pause lasts until OnDisposed lifts it. The delays and fades of this window therefore
    // count real seconds, not game time.
    Manager<GamePause>().PauseGame(true, kPauseSeconds, Ease::eOutSine);
    plane::SetDestination(plane::kHome);
    // After a spin, control comes back in DelayToExit or, for a won skill, in the callback of its
    // flight.
    plane::SetControl(false);
    mStageIndex_ = Battle().GetCurrentStageIndex();
    mWaveIndex_ = Battle().GetCurrentWaveIndex();
    // The price can change while the window is open, so it is redrawn on this event as well as
    // now.
    Listen("RefreshShow_AD", &UI_LuckyWheel::RefreshVideoAdShow);
    RefreshVideoAdShow();
    if (Btn_Start) Btn_Start->OnClick.Add(this, [this] { StartFreeSpin(); });
    if (Btn_VideoStart) Btn_VideoStart->OnClick.Add(this, [this] { StartPaidSpin(); });
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Leave(); });
    // What follows serves the counter of paid spins, which a free wheel hides.
    if (mWheelType != LuckyWheelType::TTT_ad) return;
    UpdateUI();
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        ChargeType type = ChargeType::eNone;
        // std::stoi throws on text that does not begin with a number and on one too large for an
        // int; such a payload is ignored.
        try {
            type = static_cast<ChargeType>(Running<ChargePoints>().GetChargeInfoTypeFromPayId(std::stoi(payId)));
        } catch (const std::exception&) {
            return;
        }
        if (std::ranges::find(kMedalChargeTypes, type) != std::end(kMedalChargeTypes)) UpdateUI();
    });
}

void UI_LuckyWheel::UpdateUI() {
    // Shows the spins left over the day's maximum: 2 left of 5 reads "2/5".
    if (Text_TMP_Time)
        Text_TMP_Time->Format(Format("{0}/{1}", PaidSpinsLeft(), Manager<PersonFields>().mAdTurntableMaxTimes));
}

void UI_LuckyWheel::RefreshVideoAdShow() {
    rewarded_video::RefreshVideoAdShow(*Icon_VideoTicket, *Text_VideoTicket_Num, *Icon_Video);
}

// A pass-level wheel, or play without the server, spins at once to the slot drawn here. Other free
// wheels ask first and turn to the slot that the reply names. A refusal leaves the wheel unspun
// and its button usable again.
void UI_LuckyWheel::StartFreeSpin() {
    // One spin, one request: the server grants a prize for every request that it allows.
    if (mSpun_ || mAsking_) return;
    const auto spin = [this] {
        if (Btn_Start) Btn_Start->GetNode().SetActive(false);
        StartSpin();
    };
    if (!*SessionFlags::IsUseTcp || mWheelType == LuckyWheelType::TTT_passLevel) return spin();
    mAsking_ = true;
    if (Btn_Start) Btn_Start->SetInteractable(false);
    // The reply may come after the window has gone. self is then null, while prizes, a copy of the
    // table, still lets Booked hand the prize out.
    PlaneTcp::ChestOps::GetLuckyWheelReward(static_cast<int>(mWheelType), kFreeTurn, mSpin_.randResult, StageSortId(),
                                            [self = Handle(this), spin, prizes = tableItems](bool success, int slot) {
                                                if (self) self->mAsking_ = false;
                                                if (self && self->Btn_Start) self->Btn_Start->SetInteractable(true);
                                                if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
                                                // Booked comes before spin, because it sets the slot
                                                // on which the wheel has to stop.
                                                Booked(self, prizes, slot, false);
                                                // spin holds a bare this, so it may run just while
                                                // self is alive.
                                                if (self) spin();
                                            });
}

// Stops at 0: a counter already used up is neither lowered nor saved. It is static because a reply
// may have to count a spin when no wheel is left.
void UI_LuckyWheel::CountPaidSpin() {
    if (PaidSpinsLeft() < 1) return;
    --PaidSpinsLeft();
    SaveSectionIfLoaded(ArchiveSection::eOtherInfo);
}

void UI_LuckyWheel::Booked(const Handle<UI_LuckyWheel>& self, const std::vector<std::shared_ptr<BaseItemData>>& prizes,
                           int slot, bool paid) {
    // The server has drawn the slot and booked the spin and its prize: both are the player's also when the wheel has
    // gone meanwhile. A wheel still there turns to that slot, and hands the prize out when it stops, or when it goes
    // before that.
    if (paid) CountPaidSpin();
    // A slot outside the table keeps the local draw when the wheel is still there, and grants
    // nothing when it has gone.
    const bool drawn = slot >= 0 && slot < static_cast<int>(prizes.size());
    if (self) {
        if (drawn) self->mSpin_.randResult = slot;
        // Whichever comes first, turnEnd or OnDisposed, clears this, so the prize is handed out
        // once.
        self->mPrizeOwed_ = true;
        return;
    }
    if (drawn) GrantPrize(prizes[slot]);
}

void UI_LuckyWheel::GrantPrize(const std::shared_ptr<BaseItemData>& prize) {
    // A skill is for the wheel's own battle and is not booked; goods and currencies are.
    if (!prize || prize->mBaseItemType_ != BaseItemType::eItem) return;
    Manager<CollectPopUps>().ShowItemCollectEffect(static_cast<ItemType>(prize->mDataIndex_), prize->mCount_, true,
                                                   true, "gem_LuckyWheel");
}

void UI_LuckyWheel::StartSpin() {
    // The exchange tests and sets the flag in one step, so a second call neither resets a turning
    // wheel nor starts it again.
    if (std::exchange(mSpun_, true)) return;
    mSpin_.Reset();
    isUpdate = true;
}

// Tickets come first: while one is held, no video is offered. Without the server the ticket is
// spent here and the wheel turns at once; with it, the request names the ticket as the price and
// the wheel waits for the reply.
void UI_LuckyWheel::StartPaidSpin() {
    if (mSpun_) return;
    if (rewarded_video::TicketCount() >= 1) {
        if (!*SessionFlags::IsUseTcp) {
            rewarded_video::SpendTicketLocally();
            CountPaidSpin();
            StartVideoWheel();
        } else {
            PlaneTcp::ChestOps::GetLuckyWheelReward(static_cast<int>(mWheelType), kTicketTurn, mSpin_.randResult,
                                                    StageSortId(),
                                                    [self = Handle(this), prizes = tableItems](bool success, int slot) {
                                                        if (self && self->Btn_VideoStart)
                                                            self->Btn_VideoStart->SetInteractable(true);
                                                        if (!success)
                                                            return void(Running<Tips>().ShowTips(Tips::kSilentTip));
                                                        // The reply took the ticket, and counted it for the day's task.
                                                        Booked(self, prizes, slot, true);
                                                        if (self) self->StartVideoWheel();
                                                    });
        }
        // Keeps a second tap from sending another request while the first is unanswered; the reply
        // enables the button again.
        if (Btn_VideoStart) Btn_VideoStart->SetInteractable(false);
        return;
    }
    if (!rewarded_video::IsVideoReady()) return void(Running<Tips>().ShowTips(kNoVideoTip));
    // The video takes the focus from the game, which must not open the pause window meanwhile. The
    // first advertisement event turns this on again.
    Battle().mNeedShowPauseUIWhenLoseFocus_ = false;
    rewarded_video::StartVideo(this, [this](KeloSdk::AdEventType event) { OnAdEventCallBack(event); });
    Manager<AnalyticsEvents>().doAdPlayDot();
    analytics::TrackEvent("Store_video", "text,wheelvideo_click");
    // Reports waves 10, 20, 30 and 40 of that stage. Wave 25 sends nothing, since 25 % 10 is 5,
    // and wave 50 is past the limit.
    if (mStageIndex_ == kTrackedStage && mWaveIndex_ > 0 && mWaveIndex_ <= 40 && mWaveIndex_ % 10 == 0)
        analytics::TrackEvent(Format("start_c2w{0}_AD_Wheel", mWaveIndex_));
    if (Btn_VideoStart) Btn_VideoStart->SetInteractable(false);
}

// Hears the events of the video that StartPaidSpin began. AdShown and AdClosed are passed to
// AppFocus, and RewardAdShowFinished is the one that pays. The rest, a failure included, end here
// with the button usable again, so the player can try once more.
void UI_LuckyWheel::OnAdEventCallBack(KeloSdk::AdEventType event) {
    Battle().mNeedShowPauseUIWhenLoseFocus_ = true;
    if (Btn_VideoStart) Btn_VideoStart->SetInteractable(true);
    if (event == KeloSdk::AdEventType::AdShown) return AppFocus::IsADShowing(true);
    if (event == KeloSdk::AdEventType::AdClosed) return AppFocus::IsADShowing(false);
    if (event != KeloSdk::AdEventType::RewardAdShowFinished) return;
    // The video's daily task counts also when the wheel has gone; only the turning waits for it.
    const auto grant = [self = Handle(this)] {
        rewarded_video::GrantAfterVideo(self ? &*self : nullptr, [self] {
            if (self) self->StartVideoWheel();
        });
    };
    // Without the server the watched video and the day's spin are counted right here. With it both
    // wait for the reply, so a refusal lowers no counter.
    if (!*SessionFlags::IsUseTcp) {
        rewarded_video::CountWatchedVideo();
        CountPaidSpin();
        return grant();
    }
    PlaneTcp::ChestOps::GetLuckyWheelReward(static_cast<int>(mWheelType), kVideoTurn, mSpin_.randResult, StageSortId(),
                                            [self = Handle(this), grant, prizes = tableItems](bool success, int slot) {
                                                if (!success) {
                                                    // On a refusal grant does not run, so the listener
                                                    // that it would have removed is taken off here.
                                                    if (self) rewarded_video::StopListening(&*self);
                                                    return void(Running<Tips>().ShowTips(Tips::kSilentTip));
                                                }
                                                rewarded_video::CountWatchedVideo();
                                                Booked(self, prizes, slot, true);
                                                // Comes after Booked, because the turning that it
                                                // sets off needs the server's slot.
                                                grant();
                                            });
}

void UI_LuckyWheel::StartVideoWheel() {
    // No leaving while it turns.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    if (Btn_VideoStart) Btn_VideoStart->GetNode().SetActive(false);
    if (Btn_Back) Btn_Back->GetNode().SetActive(false);
    StartSpin();
}

void UI_LuckyWheel::Leave() {
    // Does nothing once the wheel has spun or a first call has begun, so the exit animation is
    // started once.
    if (mSpun_ || std::exchange(mLeaving_, true)) return;
    Battle().IsClickResponse = false;
    if (Btn_VideoStart) Btn_VideoStart->GetNode().SetActive(false);
    if (Btn_Back) Btn_Back->GetNode().SetActive(false);
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
}

void UI_LuckyWheel::Update() {
    if (!isUpdate) return;
    // The angle is applied before the result is looked at, so the last frame shows the wheel at
    // rest and the payout follows.
    const bool rests = mSpin_.Step();
    if (Img_Wheel) Img_Wheel->SetLocalEuler(Vec3(0.f, 0.f, mSpin_.angle));
    if (rests) {
        // Lowered before turnEnd, so that the next frame does not pay a second time.
        isUpdate = false;
        turnEnd();
    }
    if (mSpin_.Tick(Time::RealDelta())) mSpin_.PlayTick(this, Img_Hand ? Handle(&*Img_Hand) : Handle<Node>());
}

// Pays by the kind of prize: gold of a pass-level wheel flies to the HUD, other items go to the
// collect pop-up, and a skill flies to the plane. An empty slot just closes the window.
void UI_LuckyWheel::turnEnd() {
    // What the wheel stops on is handed out from here.
    mPrizeOwed_ = false;
    plane::SetControl(false);
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_WheelStop_String);
    // A table shorter than the wheel, or a null entry, means no prize. Negative slots need no test
    // here: the local draw starts at 0, and Booked accepts none below it.
    if (mSpin_.randResult >= static_cast<int>(tableItems.size()) || !tableItems[mSpin_.randResult]) {
        StartRoutine(DelayToExit(kGoldExitSeconds));
        return;
    }
    const std::shared_ptr<BaseItemData>& won = tableItems[mSpin_.randResult];
    const Handle<Wheel_ItemSAComponent> slot = Slot(mSpin_.randResult);
    if (won->mBaseItemType_ == BaseItemType::eItem) {
        const auto type = static_cast<ItemType>(won->mDataIndex_);
        // This gold goes through HudFlights and returns early, so it reaches neither the pop-up
        // nor the report below.
        if (type == ItemType::eGold && mWheelType == LuckyWheelType::TTT_passLevel) {
            Manager<HudFlights>().ShowBattleGoldCollectEffect(won->mCount_, slot ? Handle(&slot->GetNode()) : nullptr);
            StartRoutine(DelayToExit(kGoldExitSeconds));
            return;
        }
        Manager<CollectPopUps>().ShowItemCollectEffect(type, won->mCount_, true, true, "gem_LuckyWheel");
        if (type == ItemType::eDiamond || type == ItemType::eGold) {
            const int count = won->mCount_;
            // type and count are copied, because won refers into tableItems, which goes with the
            // window.
            CallAfter(RealSeconds(kReportSeconds), [type, count] {
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(type, "local_get_wheel_reward", count, true, false);
            });
        }
        StartRoutine(DelayToExit(kItemExitSeconds));
        return;
    }
    if (won->mBaseItemType_ != BaseItemType::eSkill) return;
    const auto skill = std::dynamic_pointer_cast<StageSkill>(won);
    const Handle<Node> from = slot ? Handle(&slot->GetNode()) : Handle(&GetNode());
    // Control is handed back by the flight's own callback, not by the exit of the window, which
    // runs on a separate timer.
    Manager<PlaneEffects>().SkillFlyToPlayer(
        from->Position(), from->Rotation(), Vec3(kSkillFlightScale), skill, false, [] { plane::SetControl(true); },
        false, true);
    // The panel fades in 0.2 s to leave the flight in view; the window itself is removed after 1
    // s.
    if (Panel) Tween(this).Fade(*Panel, 0.f, kFadeSeconds).RealTime();
    CallAfter(RealSeconds(kSkillExitSeconds),
              [] { UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, kName, true); });
}

Routine UI_LuckyWheel::DelayToExit(float seconds) {
    co_await RealSeconds(seconds);
    // The plane can be steered again as soon as the exit animation begins, not when it is over.
    plane::SetControl(true);
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
}

void UI_LuckyWheel::OnDisposed() {
    const int slot = mSpin_.randResult;
    // Pays a booked prize whose wheel did not come to rest. If the server booked slot 3 and the
    // window is closed in mid-spin, tableItems[3] goes to GrantPrize. Without a manager there is
    // nothing to pay into, so the step is skipped.
    if (HasManager() && std::exchange(mPrizeOwed_, false) && slot >= 0 && slot < static_cast<int>(tableItems.size()))
        GrantPrize(tableItems[slot]);
    // The counterpart of the pause in Init; without it the battle would stay paused.
    if (HasManager()) Manager<GamePause>().PauseGame(false, kPauseSeconds, Ease::eOutSine);
    // Takes back the registration that setTableType or StartVideoWheel made for this node. The key
    // control may have gone first, hence the test.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_LuckyWheel, UI_WindowBase);
