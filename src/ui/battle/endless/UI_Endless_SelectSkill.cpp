/*
 * Runs the pick of skill cards before the fight. LoadSkillList fills the cells, and a tapped cell
 * asks the window through OnSelect or OnUnSelect before it changes its look. A picked card enters
 * mSelectedSkills_ at once and flies to a free slot; a landing that finds the full number chosen
 * starts a short timer, after which Update sends the skills to the player and has the window
 * removed. A ticket or a watched video leads to ChangeSkill, which loads a second offer. The slots
 * and mSelectedSkills_ describe the same choice, so they have to change together.
 */
#include "ui/battle/endless/UI_Endless_SelectSkill.h"

#include <algorithm>

#include "battle/player/Player.h"
#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/modes/HonorRoad.h"
#include "game/record/BattleRecorder.h"
#include "game/session/AppFocus.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/battle/ModeSkillOffers.h"
#include "game/state/battle/SkillOffers.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/battle/video/RewardedVideo.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kNoRerollTip = 50;
constexpr int kNoVideoTip = 41;
constexpr int kTutorialHonorRoadLevels = 6;
constexpr int kVideoPayment = 0;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

bool Contains(const StageSkillList& list, const std::shared_ptr<StageSkill>& skill) {
    // Compares the pointers, not the skill types: two objects made for the same skill count as
    // different cards.
    return std::ranges::find(list, skill) != list.end();
}

}  // namespace

// --- A slot ---

bool Selected_Pos_ItemSAComponent::Select(Bg_Endless_Skill_ItemSAComponent& cell, std::function<void()> arrived) {
    if (mStageSkill_) return false;
    // The slot counts as taken from the tap on, not from the landing, so a second card tapped
    // during the flight goes to the next slot.
    mStageSkill_ = cell.Skill();
    if (Icon_Skill) {
        Icon_Skill->GetNode().SetActive(true);
        mStageSkill_->GetIcon(ItemLook::Into(Handle<Image>(Icon_Skill.Get())));
    }
    // A copy of the card's icon flies from the cell to the slot, over both.
    if (cell.Icon_Skill && Icon_Skill) {
        Node& from = cell.Icon_Skill->GetNode();
        // The marker hangs under the slot's parent, so it can travel outside the slot, and starts
        // at the place of the card's icon.
        mMarker_ = Instantiate(from, Handle<Node>(GetNode().Parent()));
        mMarker_->SetPosition(from.Position());
        // The slot's own icon stays hidden until the marker lands, or the card would be seen in
        // both places. It was switched on above for the case that nothing flies.
        Icon_Skill->GetNode().SetActive(false);
    }
    const Handle<Selected_Pos_ItemSAComponent> self(this);
    const auto land = [self, arrived = std::move(arrived)] {
        // The tween's end may find the slot gone, so everything here goes through the handle.
        if (!self) return;
        if (self->mMarker_) self->mMarker_->Destroy();
        self->mMarker_ = {};
        if (self->Icon_Skill && self->mStageSkill_) self->Icon_Skill->GetNode().SetActive(true);
        if (arrived) arrived();
    };
    // Without an icon to fly, the slot takes as long as a flight.
    mFlyTween_ = mMarker_ ? Tween(this).Move(mMarker_, Icon_Skill->GetNode().Position(), kFlightSeconds)
                          : Tween(this).Value(0.f, 1.f, kFlightSeconds, [](float) {});
    // Real time, as for the closing timer in Update, so the flight does not hang on the speed of
    // the game's clock.
    mFlyTween_.SetEase(Ease::eInSine).RealTime().OnComplete(land);
    return true;
}

bool Selected_Pos_ItemSAComponent::UnSelect() {
    // A card in flight cannot be taken back: its landing still has to remove the marker and report
    // to the window.
    if (mFlyTween_.IsActive()) return false;
    mFlyTween_ = {};
    mStageSkill_ = nullptr;
    if (Icon_Skill) Icon_Skill->GetNode().SetActive(false);
    return true;
}

REGISTER_CLASS(Selected_Pos_ItemSAComponent, Component);

// --- An offer cell ---

void Bg_Endless_Skill_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Bg_Endless_Skill_ItemSAComponent:]{0}", text);
}

void Bg_Endless_Skill_ItemSAComponent::InitWith(std::shared_ptr<StageSkill> skill, Action select, Action unSelect,
                                                bool isSelect) {
    // Set directly, without the select action, so that a card chosen before a new roll looks
    // chosen but is not put into a second slot.
    IsSelected = isSelect;
    mSkillData_ = std::move(skill);
    selectAction_ = std::move(select);
    unSelectAction_ = std::move(unSelect);
    ShowBoxes();
    if (!mSkillData_) return;
    if (Bg_SkillPlus) Bg_SkillPlus->SetActive(mSkillData_->IsImproved());
    if (Icon_Skill) mSkillData_->GetIcon(ItemLook::Into(Handle<Image>(Icon_Skill.Get())));
    if (Text_TMP_SkillName_I) Text_TMP_SkillName_I->SetText(mSkillData_->mName_());
    if (SrcType) {
        // Cells are used again after a new roll. With the old listener still there, one tap would
        // run SetSelect(true) and then SetSelect(false), and the pick would undo itself.
        SrcType->OnClick.RemoveOwner(this);
        SrcType->OnClick.Add(this, [this] { SetSelect(!IsSelected); });
    }
}

void Bg_Endless_Skill_ItemSAComponent::SetSelect(bool selected) {
    if (IsSelected == selected) return;
    const Action& action = selected ? selectAction_ : unSelectAction_;
    // The window decides: when it refuses, for example because all slots are taken, the card keeps
    // its state and its look.
    if (!action || !action(*this)) return;
    IsSelected = selected;
    ShowBoxes();
}

void Bg_Endless_Skill_ItemSAComponent::ShowBoxes() {
    if (Bg_Skill_Box_Selected) Bg_Skill_Box_Selected->SetActive(IsSelected);
    if (Bg_Skill_Box) Bg_Skill_Box->SetActive(!IsSelected);
}

REGISTER_CLASS(Bg_Endless_Skill_ItemSAComponent, Component);

// --- The window ---

void UI_Endless_SelectSkill::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Endless_SelectSkill:]{0}", text);
}

bool UI_Endless_SelectSkill::IsHonorRoad() const {
    return Battle().IsMode(GameModeType::eHonorRoadMode);
}

void UI_Endless_SelectSkill::Init() {
    if (Btn_MySkill) {
        Btn_MySkill->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Tips_MySkill"); });
    }
    if (Btn_Video) {
        Btn_Video->GetNode().SetActive(true);
        Btn_Video->OnClick.Add(this, [this] { OnVideoClick(); });
    }
    if (Selected_Pos_Item) {
        Node& slotTemplate = Selected_Pos_Item->GetNode();
        slotTemplate.SetActive(false);
        // The template stays hidden and only its copies serve as slots, in the order in which
        // OnSelect looks for a free one.
        for (int slot = 0; slot < mSelectPosCount; ++slot) {
            const Handle<Node> copy = Instantiate(slotTemplate, Handle<Node>(slotTemplate.Parent()));
            copy->SetActive(true);
            copy->SetLocalScale(Vec3(1.f));
            copy->SetLocalPosition(Vec3(0.f));
            if (const auto pos = copy->GetComponent<Selected_Pos_ItemSAComponent>()) {
                if (pos->Icon_Skill) pos->Icon_Skill->GetNode().SetActive(false);
                mSkillPoses_.push_back(pos);
            }
        }
    }
    // Once the layout has placed the slots.
    CallAfter(NextFrame(), [this] {
        for (const auto& pos : mSkillPoses_) {
            const Node* icon = pos && pos->Icon_Skill ? &pos->Icon_Skill->GetNode() : nullptr;
            // A slot without an icon still gets an entry, so that the index of a position stays
            // the index of its slot.
            mIconPoss_.push_back(icon ? icon->Position() : Vec3(0.f));
            mIconRotations_.push_back(icon ? icon->Rotation() : Quat());
        }
    });
    // Tag 1 stands for the first offer, tag 2 for the one that ChangeSkill loads.
    LoadSkillList(1);
    RefreshLabel();
    Listen("RefreshShow_AD", [this](const std::string&) { RefreshTicket(); });
    RefreshTicket();
}

void UI_Endless_SelectSkill::LoadSkillList(int tag) {
    SavedBattle& saved = Manager<SavedBattle>();
    // Each offer has its own saved list, so a resumed battle gets the same second offer back as
    // well, if that one had been saved in full.
    const std::vector<int>& kept = tag == 1 ? saved.mEndlessRandSkillIndexList1_ : saved.mEndlessRandSkillIndexList2_;
    const bool honorRoad = IsHonorRoad();
    // This case comes before the saved offer: up to and including 6 completed levels the cards are
    // fixed, from 7 on they are not, and the tutorial flag switches the fixed cards off
    // altogether.
    if (honorRoad && Manager<HonorRoad>().GetHonorRoadCompleteLevelNum() <= kTutorialHonorRoadLevels &&
        !Manager<TutorialFlags>().mNotCallForceTudor_) {
        mSkillList_ = Running<ModeSkillOffers>().GetFixStageSkillInHonorRoad(kOffered);
    } else if (setLocalSkillTag && static_cast<int>(kept.size()) == kOffered) {
        // Only a full list of six rows is restored; with fewer, the last branch draws anew. A row
        // that yields no skill is left out, which makes the offer shorter.
        mSkillList_.clear();
        for (const int row : kept) {
            if (auto skill = StageSkill::Create(static_cast<StageSkillType>(row))) mSkillList_.push_back(skill);
        }
    } else {
        mSkillList_ = Running<SkillOffers>().GetAvailableStageSkillInEndless(kOffered, mSelectedSkills_, false);
    }
    if (Bg_Endless_Skill_Item) {
        Node& cellTemplate = Bg_Endless_Skill_Item->GetNode();
        cellTemplate.SetActive(false);
        for (size_t k = 0; k < mSkillList_.size(); ++k) {
            // Cells are made only when there are too few, and the ones from the first offer are
            // filled again by the second.
            if (k >= mAllSkillItems_.size()) {
                const Handle<Node> copy = Instantiate(cellTemplate, Handle<Node>(cellTemplate.Parent()));
                copy->SetLocalScale(Vec3(1.f));
                copy->SetLocalPosition(Vec3(0.f));
                mAllSkillItems_.push_back(copy->GetComponent<Bg_Endless_Skill_ItemSAComponent>());
            }
            const auto& cell = mAllSkillItems_[k];
            if (!cell) continue;
            cell->GetNode().SetActive(true);
            // The new offer may contain a card that is already chosen, and its cell then starts as
            // selected. In the honour road mode it starts unselected, in keeping with OnSelect,
            // which lets a card be taken again there.
            const bool chosen = !honorRoad && Contains(mSelectedSkills_, mSkillList_[k]);
            cell->InitWith(
                mSkillList_[k], [this](Bg_Endless_Skill_ItemSAComponent& which) { return OnSelect(which); },
                [this](Bg_Endless_Skill_ItemSAComponent& which) { return OnUnSelect(which); }, chosen);
        }
        // Cells beyond a shorter offer are hidden, not destroyed: after six cards, an offer of
        // five hides the sixth cell.
        for (size_t k = mSkillList_.size(); k < mAllSkillItems_.size(); ++k) {
            if (mAllSkillItems_[k]) mAllSkillItems_[k]->GetNode().SetActive(false);
        }
    }
    SaveRandSkill(tag);
}

void UI_Endless_SelectSkill::SaveRandSkill(int tag) {
    // Only the endless mode keeps its offers, and only under these two tags.
    if (!Battle().IsMode(GameModeType::eEndlessMode) || (tag != 1 && tag != 2)) return;
    SavedBattle& saved = Manager<SavedBattle>();
    std::vector<int>& kept = tag == 1 ? saved.mEndlessRandSkillIndexList1_ : saved.mEndlessRandSkillIndexList2_;
    // A full list is not written over, so loading a resumed offer does not save it again.
    if (static_cast<int>(kept.size()) == kOffered) return;
    kept.clear();
    for (const auto& skill : mSkillList_) kept.push_back(static_cast<int>(skill->mSkillType_));
    saved.SaveBattleAndDetail();
}

void UI_Endless_SelectSkill::RefreshLabel() {
    // The label is looked up by name on the first call, and its pattern is read before the first
    // SetText replaces it.
    if (!mSelectLabel_) {
        mSelectLabel_ = [this] {
            const Handle<Node> node = GetNode().FindDescendant("Text_SelectedSkill");
            return node ? node->GetComponent<Text>() : Handle<Text>();
        }();
        mSelectText_ = ItemLook::FormatOf(mSelectLabel_);
    }
    if (mSelectLabel_) {
        // Shows how many cards are still to be chosen: 4 slots with 1 card chosen give 3.
        mSelectLabel_->SetText(Format(mSelectText_, mSelectPosCount - static_cast<int>(mSelectedSkills_.size())));
    }
    if (Text_Time) {
        if (mAdTimeStr.empty()) mAdTimeStr = ItemLook::FormatOf(Handle<Text>(Text_Time.Get()));
        Text_Time->SetText(Format(mAdTimeStr, mRemaindReRandomTimes));
    }
}

bool UI_Endless_SelectSkill::OnSelect(Bg_Endless_Skill_ItemSAComponent& cell) {
    // Nothing may change once the closing timer has started, as the list is about to be handed to
    // the final flight.
    if (mClosing_ || isCheckClose_) return false;
    if (!IsHonorRoad() && Contains(mSelectedSkills_, cell.Skill())) return false;
    const auto free = std::ranges::find_if(mSkillPoses_, [](const auto& pos) { return pos && !pos->SkillData(); });
    if (free == mSkillPoses_.end()) return false;
    const Handle<UI_Endless_SelectSkill> self(this);
    (*free)->Select(cell, [self] {
        // The count is checked at the landing, not at the tap: if a card was taken back while the
        // fourth was flying, only three are left and the window stays open.
        if (self && static_cast<int>(self->mSelectedSkills_.size()) == self->mSelectPosCount) self->StartClose();
    });
    mSelectedSkills_.push_back(cell.Skill());
    if (cell.Skill()) {
        BattleRecorder::NoteChoice(battle_record::Choice::eSkill, static_cast<int32_t>(cell.Skill()->mSkillType_));
    }
    RefreshLabel();
    return true;
}

bool UI_Endless_SelectSkill::OnUnSelect(Bg_Endless_Skill_ItemSAComponent& cell) {
    if (mClosing_ || isCheckClose_ || !Contains(mSelectedSkills_, cell.Skill())) return false;
    const auto holder = std::ranges::find_if(mSkillPoses_, [&cell](const auto& pos) {
        return pos && pos->SkillData() == cell.Skill() && pos->SkillData()->mTag_ == cell.Skill()->mTag_;
    });
    // The slot is asked before the list is touched. If it refuses because its card is still
    // flying, list, label and cell stay as they were.
    if (holder == mSkillPoses_.end() || !(*holder)->UnSelect()) return false;
    std::erase(mSelectedSkills_, cell.Skill());
    RefreshLabel();
    return true;
}

void UI_Endless_SelectSkill::StartClose() {
    // Hidden so that no new roll can be asked for while the window is about to go.
    if (Btn_Video) Btn_Video->GetNode().SetActive(false);
    isCheckClose_ = true;
    // A later landing starts the count again. With the third card tapped at 0 s and the fourth at
    // 0.3 s, the landings at 0.5 s and 0.8 s both find four cards, and the half second runs from
    // 0.8 s.
    checkCloseTime_ = 0.f;
}

void UI_Endless_SelectSkill::Update() {
    // Reports the video button once per window, in the first frame that finds it active.
    if (Btn_Video && !mIsShowBtnVideo_ && Btn_Video->GetNode().IsActive()) {
        mIsShowBtnVideo_ = true;
        if (IsHonorRoad()) {
            analytics::TrackEvent("show_proving_video");
        } else {
            analytics::TrackEvent("Store_video", "text,endless_skilvideo_show");
        }
    }
    if (!isCheckClose_) return;
    checkCloseTime_ += Time::RealDelta();
    if (checkCloseTime_ <= kCloseSeconds) return;
    isCheckClose_ = false;
    // Takes over from isCheckClose_, so that taps stay refused while the window plays its way out.
    mClosing_ = true;
    // The routine runs on the manager and gets copies of the lists, because it outlives the window
    // that it removes.
    facets::CurrentManager().StartRoutine(EndSelectSkill(mSelectedSkills_, mIconPoss_, mIconRotations_));
    if (const auto window = GetNode().GetComponent<UI_Window>()) window->RunOutAction();
}

Routine UI_Endless_SelectSkill::EndSelectSkill(StageSkillList skills, std::vector<Vec3> positions,
                                               std::vector<Quat> rotations) {
    for (size_t i = 0; i < skills.size(); ++i) {
        // Init notes the positions a frame late; a skill without one starts from the origin.
        const Vec3 position = i < positions.size() ? positions[i] : Vec3(0.f);
        const Quat rotation = i < rotations.size() ? rotations[i] : Quat();
        Manager<PlaneEffects>().SkillFlyToPlayer(
            position, rotation, Vec3(1.f), skills[i], false,
            [] {
                // Gives the player control again at the end of a flight, if there still is a
                // player by then.
                if (Battle().mPlayer_) Battle().mPlayer_->SetPlayerCanControl(true);
            },
            false, i + 1 == skills.size());
    }
    co_await NextFrame();
    // Looked up by name, as this static routine holds no window and the window may have gone in
    // the meantime.
    if (const Handle<Node> window = UI_Manager::GetInstance()->GetWindow(kName)) {
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    }
}

void UI_Endless_SelectSkill::RefreshTicket() {
    rewarded_video::RefreshVideoAdShow(Handle<Image>(Icon_VideoTicket1.Get()), Handle<Text>(Text_VideoTicket_Num.Get()),
                                       Handle<Image>(Icon_Video.Get()));
}

void UI_Endless_SelectSkill::OnVideoClick() {
    if (mRemaindReRandomTimes < 1) return static_cast<void>(Running<Tips>().ShowTips(kNoRerollTip));
    // A ticket is used before a video is offered.
    if (rewarded_video::TicketCount() >= 1) {
        // Without the server connection the ticket is taken locally and the new cards come at
        // once; with it, they wait for the answer.
        if (!*SessionFlags::IsUseTcp) {
            rewarded_video::SpendTicketLocally();
            return ChangeSkill();
        }
        const Handle<UI_Endless_SelectSkill> self(this);
        // The answer counts the spent ticket for the day's task, whether or not the cards are still there.
        PlaneTcpOp::ConsumeVideoTickets(
            [self](int left) {
                // A negative number left means that no ticket was spent, so the offer stays.
                if (left >= 0 && self) self->ChangeSkill();
            },
            PlaneTcpOp::TicketType::eEndlessSelectSkill, 1);
        return;
    }
    // Locked against a second tap while the video is being started and watched; each way out of
    // the watch unlocks it.
    if (Btn_Video) Btn_Video->SetInteractable(false);
    if (!rewarded_video::IsVideoReady()) {
        Running<Tips>().ShowTips(kNoVideoTip);
        if (Btn_Video) Btn_Video->SetInteractable(true);
        return;
    }
    // The video takes the focus from the game, which must not bring up the pause window. OnAdEvent
    // switches this on again when the watch ends.
    Battle().mNeedShowPauseUIWhenLoseFocus_ = false;
    rewarded_video::StartVideo(this, [this](KeloSdk::AdEventType event) { OnAdEvent(event); });
    if (IsHonorRoad()) {
        analytics::TrackEvent("click_proving_video");
    } else {
        analytics::TrackEvent("Store_video", "text,endless_skillvideo_click");
    }
}

void UI_Endless_SelectSkill::OnAdEvent(KeloSdk::AdEventType type) {
    const auto done = [this] {
        Battle().mNeedShowPauseUIWhenLoseFocus_ = true;
        if (Btn_Video) Btn_Video->SetInteractable(true);
    };
    // The video is shown before it finishes: only its end, or its failure, ends the watch.
    if (type != KeloSdk::AdEventType::RewardAdShowFinished) {
        // Events that neither finish the video nor give it up pass by, and the listening goes on.
        if (!rewarded_video::IsGivenUp(type)) return;
        rewarded_video::StopListening(this);
        return done();
    }
    // The video counts for the month and the day's task also when the window has gone before the server's word;
    // only the new draw waits for the window.
    const Handle<UI_Endless_SelectSkill> self(this);
    const auto reroll = [self] {
        if (self) rewarded_video::StopListening(&*self);
        // The new roll waits in the queue for the closing of the ad, so the cards do not change
        // behind it.
        AppFocus::PushADCloseAction([self] {
            Running<TaskBook>().UpdateDailyTaskByType(DailyTaskType::eWatchAD, 1);
            if (self) self->ChangeSkill();
        });
        rewarded_video::CountWatchedVideo();
    };
    if (!*SessionFlags::IsUseTcp) {
        reroll();
        return done();
    }
    PlaneTcpOp::ChangeSkills(kVideoPayment, [self, reroll](bool success) {
        // The reward is given only on the server's yes; a no ends the listening and leaves the
        // roll unspent.
        if (success) return reroll();
        if (self) rewarded_video::StopListening(&*self);
        Running<Tips>().ShowTips(Tips::kSilentTip);
    });
    done();
}

void UI_Endless_SelectSkill::ChangeSkill() {
    // Counted down before RefreshLabel, so that the label shows 0 after the single roll.
    --mRemaindReRandomTimes;
    RefreshLabel();
    // Chosen cards keep their slots; only the offer is replaced.
    LoadSkillList(2);
    SaveSection(ArchiveSection::eOtherInfo);
}

void UI_Endless_SelectSkill::OnDisposed() {
    // The video's listener holds a bare pointer to this window, so it has to go before the window
    // does.
    rewarded_video::StopListening(this);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Endless_SelectSkill, UI_WindowBase);
