/*
 * Runs the homeland's hub: a viewer for the platforms, the ladder score, the booster slots and a
 * base scene whose objects open other windows. Init moves the main menu aside and reaches SetUp
 * directly or after asking for the welcome gift; SetUp binds the buttons, starts loading the scene
 * and fills the panels. The scene arrives later, so code outside the loading routine tests
 * mInitialData_ before drawing on it. Update then checks the season's end and the scene's effects
 * at intervals. Leave brings the menu back, and OnDisposed clears the scene.
 */
#include "ui/homeland/UI_Home_Initial.h"

#include <algorithm>

#include "battle/field/homeland/HL_InitialData.h"
#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "data/homeland/HomelandRankData.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/stage/BattleStart.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ops/account/AccountOps.h"
#include "ops/chests/ChestOps.h"
#include "ops/homeland/HomelandRaidOps.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "services/bundles/BundleContainer.h"
#include "services/sdk/KeloSdk.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/loading/UI_Loading_Home.h"
#include "ui/widgets/cells/HomelandForgeCells.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/homeland/PlayerAtkInfo.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/UIScreenShot.h"
#include "ui/widgets/session/UI_Date_Update.h"

using homeland_windows::Open;
using homeland_windows::OpenRaids;

namespace {

/// Where the main menu's interface waits while the hub covers it.
constexpr Vec2 kMenuAside{-2000.f, 0.f};
constexpr int kWelcomeGift = 0;
constexpr std::string_view kHubLesson = "Home_2";
constexpr std::string_view kBaseScene = "ScenePrefab/ap_home_base";
// Replaces the scene camera's own field of view on screens with a notch.
constexpr float kNotchFieldOfView = 30.f;
constexpr Vec3 kBoosterCellOffset{30.f, -30.f, 0.f};
/// What a booster slot shows while no booster works in it.
constexpr std::string_view kFreeSlot = "Free";
constexpr int kSeasonOverText = 75;
// Raids beyond this number are sorted but get no strip.
constexpr int kShownAttackRows = 3;
// A season's end or a finished raid can therefore show up to sixty frames late, about a second at
// 60 frames a second.
constexpr int64_t kFramesPerCheck = 60;
// Has to match the slot names listed in SetUp: with fewer names, the rest of that array would be
// null pointers.
constexpr int kBoosterSlots = 4;

// The menu's rectangle is reached through a component on the main camera, and without either one
// nothing moves. The position is absolute, so repeating a call changes nothing.
void MoveMainMenu(Vec2 position) {
    const Handle<Camera> camera = Camera::Main();
    const auto backdrop = camera ? camera->GetComponent<UIScreenShot>() : nullptr;
    if (backdrop && backdrop->mMainUIRectTransform_) backdrop->mMainUIRectTransform_->SetAnchoredPosition(position);
}

/// The localized text of the label's key, or its own text through the localizer.
std::string Localized(const Handle<Text>& label) {
    if (!label) return {};
    const auto localized = label->GetComponent<LocalizerUITextGUI>();
    if (localized && !localized->LocalizerTextID().empty()) return localized->GetLocalizeredText();
    return Localizer::Get(label->Pattern());
}

// The clock for the end times of raids and production. The season and the boosters are compared
// with GetTimeStamp(true) instead, so the two readings should not be mixed.
int64_t NowSeconds() {
    return Calendar::GetTimeStamp(false);
}

}  // namespace

void UI_Home_Initial::OnCreate() {
    UI_WindowBase::OnCreate();
    // These formats have to be in hand before SetUp fills the labels; each refresh then starts
    // from the kept format and not from the text last shown.
    mLvStr_ = ItemLook::FormatOf(Text_Level.Get());
    mSeasionStr_ = Localized(Text_Season_Num.Get());
    mEndTimeStr_ = Localized(Text_Event_Time.Get());
    mScoreStr_ = Localized(Text_Current_Trophy.Get());
    mScoreStr1_ = Localized(Text_Current_Trophy_1.Get());
}

void UI_Home_Initial::Init() {
    MoveMainMenu(kMenuAside);
    // Comes before SetUp, which draws the first platform, whose picture may lie in the homeland's
    // bundle.
    Manager<HomelandAssets>().SetHomelandBundleContainer();
    // The gift is asked for from the unlock stage on, as long as the lesson is not marked as done.
    // Otherwise the hub is set up at once.
    if (Running<PlayerProgress>().mAchieveStage_ < UnlockStages::UL_Homeland ||
        Manager<PersonFields>().mIsHomelandTutor2) {
        SetUp();
        return;
    }
    // One try is left after this request, so one entry into the hub sends at most two.
    AskWelcomeGift(1);
}

void UI_Home_Initial::AskWelcomeGift(int triesLeft) {
    const Handle<UI_Home_Initial> self(this);
    const auto answered = [self, triesLeft](bool success, std::shared_ptr<RewardItems> increase) {
        if (success && increase) {
            // The goods go into the shared stock before the window is tested, so they are kept
            // even if the player has already left the hub.
            HomelandStock& stock = Manager<HomelandStock>();
            stock.RefreshHLPlatformData(increase->platformarray(), true);
            stock.RefreshHLCannonData(increase->cannonarray(), true);
        }
        // Everything below touches the window, which may have been closed before the answer came.
        if (!self) return;
        // Without the gift the hub still works, only without its lesson; it asks once more at once, and an answer
        // then brings the gift's goods (the lesson, which would come over what the player is doing by then, waits for
        // the next entry).
        const bool first = !self->mIsSetUp_;
        self->SetUp();
        if (success && first) self->DoTutor();
        if (!success && triesLeft > 0) self->AskWelcomeGift(triesLeft - 1);
    };
    PlaneTcp::ChestOps::PopUpReward(kWelcomeGift, answered);
}

// SetUp runs the callback once, and may do so within Init, so it has to be set before that; one
// given later is not run. An empty function leaves an earlier callback in place.
void UI_Home_Initial::SetCreateCallback(std::function<void()> action) {
    if (action) mCreateWindowCallback_ = std::move(action);
}

void UI_Home_Initial::SetUp() {
    // The answers to the gift request and to its retry both lead here. A second pass would bind
    // the handlers again and add another set of booster cells.
    if (mIsSetUp_) return;
    mIsSetUp_ = true;
    const auto& layout = Manager<HomelandLayouts>().mHLPlatformConfigDataDic_;
    // The first and last entries of the layout give the bounds for stepping. An empty layout or a
    // null entry at an end gives -1, for which the arrow on that side stays hidden.
    mFirstPlatformId_ = !layout.empty() && layout.begin()->second ? layout.begin()->first : -1;
    mEndPlatfromId_ = !layout.empty() && std::prev(layout.end())->second ? std::prev(layout.end())->first : -1;
    mCurrentSelectPlatformId_ = mFirstPlatformId_;
    // The platform remembered from an earlier choice is taken if it still has an entry; otherwise
    // the first one stays selected.
    const int remembered = Manager<HomelandLayouts>().mCurSelectPlatformId_;
    if (const auto found = layout.find(remembered); found != layout.end() && found->second)
        mCurrentSelectPlatformId_ = remembered;

    // Bound before the camera is looked up, so the player can leave even when there is no camera
    // and the rest is skipped.
    BindButtons();
    const auto camera = Manager<SceneRegistry>().GetRegisterGameObject<Camera>("HL_Camera");
    if (!camera) return;
    if (KeloSdk::Instance().HasNotch()) camera->fieldOfView = kNotchFieldOfView;
    // The routine waits for its prefab, and the lines below do not wait for the routine.
    StartRoutine(CreateInitialModel(), "CreateInitialModel");
    RefreshPlatform(mCurrentSelectPlatformId_);
    RefreshArrows();
    // Taken out of the member before it is called, so it runs once.
    if (mCreateWindowCallback_) std::exchange(mCreateWindowCallback_, nullptr)();
    Text_Season_Num->SetText(Format(mSeasionStr_, Manager<HomelandPass>().mHL_BP_Version_));
    RefreshScoreData();
    Bg_Ladder_CanClaim.SetActive(Manager<HomelandStanding>().isHaveHLRankRewards());

    // The order matters: a booster's platIndex_ counts along the lists filled from these names.
    const char* slots[kBoosterSlots] = {"Booster_Add1", "Booster_Add2", "Booster_Add3", "Booster_Add4"};
    for (const char* name : slots) {
        const Handle<Node> slot = GetNode().FindDescendant(name);
        if (!slot || !Booster_item) continue;
        // This list and showBoosters grow in the same pass, so one index names a slot and its cell
        // in both.
        AddBoosterBtns.push_back(slot);
        const Handle<Node> copy = Instantiate(*Booster_item.Get(), slot);
        copy->SetLocalPosition(kBoosterCellOffset);
        const auto cell = copy->GetComponent<RowCell_HomeBooster>();
        if (cell && cell->Item_Home_Booster) cell->Item_Home_Booster.SetActive(false);
        if (const auto image = slot->GetComponent<Image>()) image->SetEnabled(true);
        // Hidden until a working booster is found for it. ShowBoosterItem later reads this active
        // state to tell a filled slot from a free one.
        copy->SetActive(false);
        showBoosters.push_back(cell);
    }
    ShowBoosterItem();
}

void UI_Home_Initial::BindButtons() {
    const Handle<UI_Home_Initial> self(this);
    Btn_Back->OnClick.Add(this, [this] { Leave(); });
    // An open rule panel takes the first press, and the hub closes on the next.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [self] {
        if (!self) return;
        if (self->Panel_Rule && self->Panel_Rule->IsActive()) return self->Panel_Rule.SetActive(false);
        self->Leave();
    });
    // Closes without Leave, so the main menu stays aside while the loading screen brings up the
    // defence window. The selection is stored first, and SetUp picks it up when the hub opens
    // again.
    Platform_View->OnClick.Add(this, [this] {
        Manager<HomelandLayouts>().mCurSelectPlatformId_ = mCurrentSelectPlatformId_;
        Close();
        UI_Loading_Home::PopHomelandLoading([] { Open("UI_HomeDefense"); });
    });
    Btn_Left->OnClick.Add(this, [this] { Step(-1); });
    Btn_Right->OnClick.Add(this, [this] { Step(1); });
    Btn_Ladder->OnClick.Add(this, [self] {
        const auto ladder = Open("UI_HomeLadder");
        if (!ladder) return;
        // Rewards may be claimed while the ladder is open, so the mark is read again when that
        // window is destroyed. The hub may have gone first, hence the handle.
        ladder->OnDestroyCallBack.Add([self] {
            if (self) self->Bg_Ladder_CanClaim.SetActive(Manager<HomelandStanding>().isHaveHLRankRewards());
        });
    });
    Btn_StartGame->OnClick.Add(this, [] { OpenRaids(0); });
    Btn_FortChest->OnClick.Add(this, [] { Open("UI_Home_FortChest"); });
    Btn_Info->OnClick.Add(this, [this] { Panel_Rule.SetActive(true); });
    Btn_Close_Rule->OnClick.Add(this, [this] { Panel_Rule.SetActive(false); });
    // The event carries no value; the panel's state is read from the shared booster data.
    Listen("GetBooster_Begain_Show", [this] { Bg_Booster.SetActive(Manager<HomelandBoosters>().mIsShowBoosterPlat); });
    // A raid on the base while the hub is open shows on it at once.
    Listen(HomelandSync::kBaseRaided, [this] {
        // Before the scene has loaded there is nothing to draw on, and the loading routine asks
        // for the raids itself when it gets that far.
        if (!mInitialData_) return;
        DrawAttackers(*mInitialData_);
        RefreshShowEffect();
    });
}

// Tests the bound on the side stepped towards: with platforms 0 to 5 and 5 selected, a step of 1
// does nothing and a step of -1 selects 4. An id between the bounds that has no entry can still be
// reached, and RefreshPlatform draws it as an empty platform.
void UI_Home_Initial::Step(int by) {
    const bool can =
        by < 0 ? mCurrentSelectPlatformId_ > mFirstPlatformId_ : mCurrentSelectPlatformId_ < mEndPlatfromId_;
    if (!can) return;
    mCurrentSelectPlatformId_ += by;
    RefreshPlatform(mCurrentSelectPlatformId_);
    RefreshArrows();
}

// Uses the same bounds as Step, so an arrow is visible only while a press on it would move. It has
// to run after each change of the selection.
void UI_Home_Initial::RefreshArrows() {
    Btn_Left.SetActive(mFirstPlatformId_ != -1 && mFirstPlatformId_ < mCurrentSelectPlatformId_);
    Btn_Right.SetActive(mEndPlatfromId_ != -1 && mEndPlatfromId_ > mCurrentSelectPlatformId_);
}

void UI_Home_Initial::DoTutor() {
    UI_TutorManager::GetInstance()->RunTutorWithName(std::string(kHubLesson));
    // Set when the lesson starts, not when it ends, and before UpdateTeachVars is called. Init
    // reads this flag, so later entries skip both gift and lesson.
    Manager<PersonFields>().mIsHomelandTutor2 = true;
    AccountOps::UpdateTeachVars();
}

// The way out for the back button, the back key and the season's end. Closing without moving the
// menu back would leave it out of view.
void UI_Home_Initial::Leave() {
    MoveMainMenu(Vec2(0.f));
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

Routine UI_Home_Initial::CreateInitialModel() {
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, std::string(kBaseScene), prefab);
    // Looked up after the wait, so it is the node registered at that time. It is kept in a member
    // because OnDisposed has to clear what hangs under it.
    mInitialNode_ = Manager<SceneRegistry>().GetRegisterGameObject("HL_Initial");
    if (!prefab || !mInitialNode_) co_return;
    const Handle<Node> scene = Instantiate(*prefab, mInitialNode_);
    mInitialData_ = scene->GetComponent<HL_InitialData>();
    if (!mInitialData_) co_return;
    using Type = HL_InitialData::CheckObjectType;
    // The kind of each object in the scene decides which window a touch opens. The handlers hold
    // nothing of the hub. The number passed to OpenRaids is 1 for the defence log and 2 for the
    // rank rewards, while the start button passes 0.
    for (const auto& [type, check] : mInitialData_->mCheckObjectDic_) {
        if (!check) continue;
        switch (type) {
            case Type::eBattlePass:
                check->mTouchEvent_.Add(this, [] { Open("UI_HomeBattlePass"); });
                break;
            case Type::eDefenseLog:
                check->mTouchEvent_.Add(this, [] { OpenRaids(1); });
                break;
            case Type::eRankRewards:
                check->mTouchEvent_.Add(this, [] { OpenRaids(2); });
                break;
            case Type::eBox:
                check->mTouchEvent_.Add(this, [] { Open("UI_Home_Idle"); });
                break;
        }
    }
    RefreshPlayerAtkInfo(*mInitialData_);
    // These effects start hidden; the next check in Update shows the box and the pass again if
    // something is due there.
    for (const Type type : {Type::eBattlePass, Type::eRankRewards, Type::eBox})
        mInitialData_->ShowOrHideEffectByType(type, false);
}

// Draws the platform at a position or, without an entry or a catalogue row, an empty one with no
// frame, level or picture. Positions count from zero and are shown from one, so position 0 reads
// as 1.
void UI_Home_Initial::RefreshPlatform(int position) {
    // Hidden first, because the path for a missing entry does not touch it and the previous
    // platform's guardian would stay.
    Bg_Boss.SetActive(false);
    if (position >= 0) Text_Platform_Num->SetText(ToText(position + 1));
    // The frames and kGrades run in step: index 2 pairs the A frame with blue. A new grade needs
    // an entry in both and a higher bound in the loop below.
    const View<Node>* frames[] = {&Bg_PlatformTypeC, &Bg_Platform_FrameB, &Bg_Platform_FrameA, &Bg_Platform_FrameS,
                                  &Bg_Platform_FrameSS};
    constexpr QualityType kGrades[] = {QualityType::eWhite, QualityType::eGreen, QualityType::eBlue,
                                       QualityType::ePurple, QualityType::eOrange};
    const auto& layout = Manager<HomelandLayouts>().mHLPlatformConfigDataDic_;
    const auto found = layout.find(position);
    const auto entry = found != layout.end() ? found->second : nullptr;
    if (entry) {
        Bg_Boss.SetActive(entry->mBossData_ != nullptr);
        const auto row = entry->mPlatformData_
                             ? Running<HomelandCatalogue>().GetHomelandPlatformData(entry->mPlatformData_->mDataIndex_)
                             : nullptr;
        if (row) {
            // Goes through all five, so the matching frame comes on and the former one goes off in
            // the same pass. A quality outside the list leaves them all off.
            for (int i = 0; i < 5; ++i) frames[i]->SetActive(row->mQualityType_ == kGrades[i]);
            Text_Level->SetText(Format(mLvStr_, entry->mPlatformData_->mLv_, row->mMaxLevel_));
            RefreshPlatformIcon(row->mIconPath_);
            if (entry->mBossData_) {
                if (const auto boss = Running<HomelandCatalogue>().GetHomelandBossData(entry->mBossData_->mDataIndex_))
                    RefreshBossIcon(boss->mIconPath_);
            }
            // Falling through would clear what has just been drawn.
            return;
        }
    }
    for (const View<Node>* frame : frames) frame->SetActive(false);
    Text_Level->SetText("");
    Display.SetActive(false);
}

void UI_Home_Initial::RefreshPlatformIcon(std::string_view path) {
    if (path.empty()) return;
    // The homeland's bundle first; the pictures that the game carries itself are found without it.
    const auto& container = Manager<BattleStart>().bundleContainer;
    Handle<Node> prefab = container ? container->LoadGameObject(path) : Handle<Node>();
    if (!prefab) prefab = Assets::LoadPrefab(path);
    // Tested before the children are destroyed, so the old picture goes only once a new prefab is
    // in hand.
    if (!prefab || !Display) return;
    Display.SetActive(true);
    for (const Handle<Node>& child : Display->Children()) child->Destroy();
    Instantiate(*prefab, Display.Get())->SetLocalPosition(Vec3(0.f));
}

void UI_Home_Initial::RefreshBossIcon(std::string_view path) {
    const auto& atlas = Manager<HomelandAssets>().mBossIconSA_;
    // A missing atlas or picture clears the sprite, so a former guardian's face does not stay.
    Icon_Boss->SetSprite(atlas ? atlas->Find(IconNameOfPath(path)) : nullptr);
}

void UI_Home_Initial::RefreshScoreData() {
    const HomelandStanding& standing = Manager<HomelandStanding>();
    const int score = standing.mHLRankScore_;
    const int top = Running<HomelandCatalogue>().mHL_RankMaxScore_;
    const auto next = standing.GetHLRankNextScore();
    // Zero means that no next rank exists; the bar below tests for it before dividing.
    const int nextPoints = next ? next->mPoint_ : 0;
    // Two labels with different formats share the place. Below the top score one shows the points
    // held and those of the next rank; from the top score on, the other shows only the points
    // held.
    Text_Current_Trophy.SetActive(score < top);
    Text_Current_Trophy_1.SetActive(score >= top);
    if (score < top) {
        Text_Current_Trophy->SetText(Format(mScoreStr_, Counts::CountText(score), Counts::CountText(nextPoints)));
    } else {
        Text_Current_Trophy_1->SetText(Format(mScoreStr1_, Counts::CountText(score), ""));
    }
    const auto current = standing.GetHLRankCurrentScore();
    // Without a current rank, the icon and the bar keep what they show.
    if (!current) return;
    current->GetIcon(ItemLook::Into(Icon_Rank.Get(), true, true));
    // Measured from zero and not from the current rank's own points: 300 points towards 1200 fill
    // 0.25 of the bar. With no next rank it is full, and the cap below holds it at 1.
    const double fill = nextPoints > 0 ? static_cast<double>(score) / nextPoints : 1.0;
    Bg_Fill->SetValue(static_cast<float>(std::min(fill, 1.0)));
}

void UI_Home_Initial::ShowBoosterItem() {
    const auto& boosters = Manager<HomelandBoosters>().mHLBoosterDataList_;
    const int64_t now = Calendar::GetTimeStamp(true);
    for (size_t i = 0; i < boosters.size() && i < AddBoosterBtns.size(); ++i) {
        const HL_BoosterData& booster = *boosters[i];
        // A booster is over in the second its end time is reached, and its cell is then not
        // switched on.
        if (!booster.mData || now >= booster.mEndTime_) continue;
        // The slot comes from the booster itself: one that is first in the list with platIndex_ 2
        // goes into the third slot. An index outside the cells is passed over.
        const int at = booster.platIndex_;
        if (at < 0 || at >= static_cast<int>(showBoosters.size()) || !showBoosters[at]) continue;
        const Handle<RowCell_HomeBooster>& cell = showBoosters[at];
        // Has to happen before the second loop, which takes an active cell as the sign of a filled
        // slot.
        cell->GetNode().SetActive(true);
        if (cell->Item_Home_Booster) cell->Item_Home_Booster.SetActive(true);
        cell->SetData(booster);
    }
    // The slot that a booster's cell stands in gives up its frame, which the cell's own frame replaces, whichever place
    // of the list the booster has; a slot with no cell keeps its frame and says that it is free.
    for (size_t at = 0; at < AddBoosterBtns.size(); ++at) {
        const bool filled = at < showBoosters.size() && showBoosters[at] && showBoosters[at]->GetNode().IsActiveSelf();
        if (const auto image = AddBoosterBtns[at]->GetComponent<Image>()) image->SetEnabled(!filled);
        if (const Handle<Node> free = AddBoosterBtns[at]->FindDescendant(kFreeSlot)) free->SetActive(!filled);
    }
    Bg_Booster.SetActive(Manager<HomelandBoosters>().mIsShowBoosterPlat);
}

void UI_Home_Initial::Update() {
    if (!mIsSetUp_ || Time::FrameCount() % kFramesPerCheck != 0) return;
    // Without the scene's camera SetUp stops before it fills the panels, so these checks wait as
    // well.
    if (!Manager<SceneRegistry>().GetRegisterGameObject("HL_Camera")) return;
    RefreshEndTime();
    RefreshShowEffect();
}

void UI_Home_Initial::RefreshEndTime() {
    const int64_t now = Calendar::GetTimeStamp(true);
    const auto& season = Running<TimedOffers>().mHLBattlePassConfig_;
    // A missing season gives zero, which lies before the present, so it is treated as one that has
    // ended.
    const int64_t end = season ? static_cast<int64_t>(season->endtime()) : 0;
    if (end < now && !isEndActivity_) {
        // Raised before the expiry window opens, so this branch runs once; otherwise each check
        // would open another.
        isEndActivity_ = true;
        Text_Event_Time->SetText(Running<Tips>().GetShowText(kSeasonOverText));
        const Handle<UI_Home_Initial> self(this);
        UI_Date_Update::ShowTimeExpiredWindow([self] {
            // The menu comes back into view, as by the back button.
            if (self) self->Leave();
        });
    }
    // Keeps the season-over text from being replaced by a remaining time.
    if (isEndActivity_) return;
    std::string left;
    // The end is not before the present here, so the difference of the two unsigned values cannot
    // wrap.
    Calendar::GetRemainingTimeStr(static_cast<uint64_t>(now), static_cast<uint64_t>(end), left);
    Text_Event_Time->SetText(Format(mEndTimeStr_, left));
}

void UI_Home_Initial::RefreshShowEffect() {
    if (!mInitialData_) return;
    using Type = HL_InitialData::CheckObjectType;
    const int64_t now = NowSeconds();
    const auto& record = Manager<HomelandRecord>();
    // The box opens the window for production and conversion, so it lights up when something waits
    // there: a run whose end lies between 1 and the present, or a raid converted and not avenged.
    // An end time of zero means no run.
    bool box = record.mHomelandMakeMTEndTime >= 1 && record.mHomelandMakeMTEndTime <= now;
    if (!box) {
        box = std::ranges::any_of(record.mHLAttackOtherInfoRF_, [now](const auto& raid) {
            return raid && !raid->isrevenged() && raid->endtimestamp() <= now;
        });
    }
    mInitialData_->ShowOrHideEffectByType(Type::eBox, box);
    mInitialData_->ShowOrHideEffectByType(Type::eBattlePass, Manager<HomelandPass>().IsHomeLandRewardCanClaim());
    mInitialData_->ShowOrHideEffectByType(Type::eRankRewards, false);
}

void UI_Home_Initial::RefreshPlayerAtkInfo(HL_InitialData& marker) {
    if (!marker.Info_Line) return;
    // The line is the template that DrawAttackers copies, so it stays hidden itself.
    marker.Info_Line->SetActive(false);
    // The scene's component and the window are watched separately, as either may be gone when the
    // answer comes.
    const Handle<HL_InitialData> held(&marker);
    PlaneTcp::HomelandRaidOps::QueryHomelandInformation(
        [held, self = Handle<UI_Home_Initial>(this)](bool success, const auto& attacks, const auto& defences) {
            // The answer may come when the managers no longer exist, so this is asked before the
            // record is fetched.
            if (!success || !HasManager()) return;
            HomelandRecord& record = Manager<HomelandRecord>();
            // Stored before the window is tested, because the production window reads the same
            // logs.
            record.mHLAttackInfoRF_ = attacks;
            record.mHLDefenceInfoRF_ = defences;
            if (held && self) self->DrawAttackers(*held);
        });
}

void UI_Home_Initial::DrawAttackers(HL_InitialData& marker) {
    if (!marker.Info_Line) return;
    const Handle<Node> line = marker.Info_Line;
    // The strips drawn before go: a raid heard since draws them all anew.
    for (const Handle<Node>& drawn : line->Parent()->Children())
        if (drawn != line && drawn->GetComponent<PlayerAtkInfo>()) drawn->Destroy();
    // A copy, so that sorting leaves the order in the shared record alone.
    auto ordered = Manager<HomelandRecord>().mHLAttackInfoRF_;
    const int64_t now = NowSeconds();
    // Sorted by a pair in which false comes before true: first raids neither avenged nor expired,
    // then expired ones, then the avenged. An avenged A, an expired B and an open C come out as C,
    // B, A. The sort is stable, so raids of one group keep the record's order.
    std::ranges::stable_sort(ordered, [now](const auto& a, const auto& b) {
        const auto key = [now](const auto& raid) { return std::pair{raid->isrevenged(), raid->endtimestamp() < now}; };
        return key(a) < key(b);
    });
    for (size_t i = 0; i < ordered.size() && i < kShownAttackRows; ++i) {
        // The copies hang beside the template, where the clean-up above finds them by their
        // PlayerAtkInfo on the next call.
        const Handle<Node> copy = Instantiate(*line, line->Parent());
        copy->SetActive(true);
        const auto& raid = *ordered[i];
        if (const auto info = copy->GetComponent<PlayerAtkInfo>())
            info->InitWith(raid.uuid(), {raid.defeatarray().begin(), raid.defeatarray().end()});
    }
}

void UI_Home_Initial::OnDisposed() {
    // The base scene hangs under a registered node and not under this window, so it would stay
    // behind if it were not destroyed here. The node is null if the loading routine did not get
    // that far.
    if (mInitialNode_) {
        for (const Handle<Node>& child : mInitialNode_->Children()) child->Destroy();
    }
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_Initial, UI_WindowBase);
