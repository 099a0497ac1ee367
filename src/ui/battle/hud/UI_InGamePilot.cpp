/*
 * Carries the pilot's skill from set-up to the moment it goes off. InitPilotSkillData decides
 * whether this battle has a skill, and RefreshPilotSkillMode then shows the form that the current
 * mode asks for and hides the other. The panel's energy lives in the BattleTally, so code here
 * that changes it calls RefreshPilotSkillInfo afterwards, which sets a goal that
 * DoPilotSkillFillAmountLogic approaches step by step. A press leads to PilotSkillSpine, which
 * pauses the game and plays the portrait, and from there to SpinePilotOver, which executes the
 * skill. While mCurPilotSkill is null, no skill is shown or fired.
 */
#include "battle/player/Player.h"
#include "battle/player/pilot/PilotSkillBtn.h"
#include "data/hangar/PilotData.h"
#include "data/skills/PilotSkill.h"
#include "data/stages/StageData.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/pools/PoolManager.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/HudFlights.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/show/SkillButtonFade.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/session/SessionFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/ArchiveSections.h"
#include "ui/battle/hud/UI_InGame.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

// The pilot's skill: a panel on the HUD, or a button that flies with the plane. Its energy counts tenths of a unit.

namespace {

// Counted in calls of DoPilotSkillFillAmountLogic, not in seconds, so the overlay's speed follows
// the rate of those calls.
constexpr int kFillFrames = 15;
constexpr float kPressScale = 0.8f;
constexpr float kPressSeconds = 0.2f;
constexpr float kPauseSeconds = 0.1f;
constexpr float kEnergyFlightSeconds = 0.7f;
constexpr float kEnergyTrailScale = 90.f;
constexpr std::string_view kPortraitClip = "02";

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

// A reference into the tally itself, so an assignment changes the battle's record directly. The
// cost of a skill is in whole units: 150 here pays for a cost of 15.
int& Energy() {
    return Running<BattleTally>().mPilotSkillEnergyInBattle_;
}

bool IsCopilotBanned() {
    return Manager<HomelandBoosters>().hasHomeLandSkill(ItemType::eBooster_NoCopilot);
}

// The invalid mark is for a battle without a skill. A mode switch passes false, because
// InitFollowMode shows the button again without making it valid.
void HideFollowButton(const Handle<PilotSkillBtn>& button, bool invalid) {
    if (!button) return;
    if (invalid) button->SetValid(false);
    button->GetNode().SetActive(false);
    button->HideLine();
}

}  // namespace

void UI_InGame::InitPilotSkillData() {
    CurrentBattle& battle = Battle();
    const auto stage = battle.CurrentStage();
    const auto pilot = Running<Roster>().GetCurPilotData();
    if (const Handle<Player> plane = battle.mPlayer_) Pilot_SkillBtn = plane->mPilotSkillBtn_;
    // If one of these conditions fails, mCurPilotSkill is not set here, and the block at the end
    // of the method hides both forms of the skill.
    const bool on = Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_PilotUpgrade && stage &&
                    stage->mActivityType_ != ActivityType::eWorldBoss && !battle.mFirstPlayTag_ && pilot;
    if (on) {
        const std::string path = pilot->mSkeletonAnimPath_ + (Manager<SessionFlags>().mStyleTag_ ? "_en" : "");
        const auto portrait = path.empty() ? nullptr : Assets::Load<SkeletonData>(path);
        // When the data or its place is missing, mSpinePilot stays null, and PilotSkillSpine then
        // fires the skill without a portrait.
        if (portrait && PilotSpinePos) {
            const Handle<Node> node = Node::Create("PilotSpine", Handle(&*PilotSpinePos));
            node->SetLocalPosition(Vec3(0.f));
            node->SetLocalScale(Vec3(1.f));
            const auto graphic = node->AddComponent<SkeletonGraphic>();
            graphic->SetData(portrait);
            // The portrait plays while the game is paused, and its end is what moves the skill on,
            // so it must not depend on the game's own time.
            graphic->SetRealTime(true);
            graphic->OnComplete.Add(this, [this](const std::string&) { SpinePilotOver(); });
            mSpinePilot = graphic;
        }
        // Must come before the refresh, which returns at once while there is no skill.
        mCurPilotSkill = pilot->mPilotSkill_;
        RefreshPilotSkillMode();
        Listen("UI_InGame_ChangePilotSkillMode", &UI_InGame::RefreshPilotSkillMode);
    }
    if (!mCurPilotSkill) {
        SetActive(Pilot_Skill, false);
        HideFollowButton(Pilot_SkillBtn, true);
    }
}

// Runs at set-up and again on each mode event, so both branches have to bear repetition. The two
// flags hasInitStayMode and hasInitFollowMode keep their one-time parts from running twice.
void UI_InGame::RefreshPilotSkillMode() {
    if (!mCurPilotSkill) return;
    // The plane may have been built after the HUD started.
    if (const Handle<Player> plane = Battle().mPlayer_; plane && !Pilot_SkillBtn)
        Pilot_SkillBtn = plane->mPilotSkillBtn_;
    if (Battle().GetPilotSkillMode() == PilotSkillMode::eFollowPlayer) {
        InitFollowMode();
        SetActive(Pilot_Skill, false);
    } else {
        InitStayModel();
        HideFollowButton(Pilot_SkillBtn, false);
    }
}

void UI_InGame::InitStayModel() {
    if (!mCurPilotSkill) return;
    SetActive(Pilot_Skill, true);
    SetActive(Pilot_Skill_Ban, IsCopilotBanned());
    // Done on the first entry into this mode only; otherwise each switch back would register the
    // listeners again.
    if (!hasInitStayMode) {
        hasInitStayMode = true;
        if (Icon_Pilot_Skill) mCurPilotSkill->GetIcon(ItemLook::Into(*Icon_Pilot_Skill));
        if (Btn_PilotSkill) {
            // The plane's touches are tested against the button's place on the screen.
            const auto rect = Btn_PilotSkill->GetNode().GetComponent<UiRect>();
            const Canvas* canvas = Canvas::Around(&Btn_PilotSkill->GetNode());
            if (rect && canvas) {
                // Three corners are enough for an upright rectangle: the width is taken from
                // bottom left to top right, the height from bottom left to top left. The place is
                // measured once, so a button moved later would leave the stored rectangle behind.
                const auto corners = rect->WorldCorners();
                const Vec2 bottomLeft = canvas->WorldToScreen(corners[0]);
                const Vec2 topLeft = canvas->WorldToScreen(corners[1]);
                const Vec2 topRight = canvas->WorldToScreen(corners[2]);
                Manager<SkillButtonFade>().mSkillButtonScreenRect_ =
                    Rect{bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topLeft.y - bottomLeft.y};
            }
            Manager<SkillButtonFade>().SetSkillCanvasGroup(Btn_PilotSkill->GetNode().GetComponent<CanvasGroup>());
        }
        Listen("PlayPilotSkill_ModeStay", &UI_InGame::OnStayButton);
        Listen("UI_InGame_Active_SkillBtn", [this](const std::string& state) {
            if (Btn_PilotSkill) Btn_PilotSkill->SetInteractable(state == "Active");
        });
        // The text is a number of tenths: "15" adds one and a half units. Text that is not a
        // number, or is below 1, changes nothing.
        Listen("UI_InGame_ModeStay_AddPilotSkillEnergy", [this](const std::string& text) {
            int tenths = 0;
            try {
                tenths = std::stoi(text);
            } catch (const std::exception&) {
                return;
            }
            if (tenths < 1) return;
            Energy() += tenths;
            RefreshPilotSkillInfo();
        });
    }
    // Outside the one-time part, so that the overlay shows the present energy on each return to
    // this mode.
    RefreshPilotSkillInfo();
}

// Without a button nothing is marked as done, so a later mode refresh can still complete the
// set-up once the plane has supplied one.
void UI_InGame::InitFollowMode() {
    const Handle<PilotSkillBtn> button = Pilot_SkillBtn;
    if (!mCurPilotSkill || !button) return;
    button->GetNode().SetActive(true);
    if (!hasInitFollowMode) {
        hasInitFollowMode = true;
        button->SetSkill(mCurPilotSkill);
        Listen("UI_InGame_PlayPilotSkill", [this] { PilotSkillSpine(); });
    }
    button->RefreshPilotSkillInfo();
}

// Turns energy into the share of the icon that stays covered: 0 when the skill is affordable, near
// 1 when the energy is near 0. With a cost of 20 and an energy of 150 there are 15 units, so the
// goal is 1 - 15 / 20 = 0.25.
void UI_InGame::RefreshPilotSkillInfo() {
    if (!mCurPilotSkill || Battle().GetPilotSkillMode() != PilotSkillMode::eStayScreen) return;
    const float units = static_cast<float>(Energy()) / 10.f;
    const int cost = mCurPilotSkill->mCostEnergy_;
    float goal = 0.f;
    if (units >= static_cast<float>(cost)) {
        // A latch: the effect is switched on when the energy first reaches the cost, not on each
        // later gain. Falling below the cost arms it again.
        if (playEnoughEf) {
            SetActive(FX_nengliang, true);
            playEnoughEf = false;
        }
        SetActive(Img_pilotSkillReady, true);
    } else {
        playEnoughEf = true;
        SetActive(Img_pilotSkillReady, false);
        goal = std::max(1.f - units / static_cast<float>(cost), 0.f);
    }
    SetFillAmount(goal);
}

// A new goal restarts the full count from wherever the overlay stands now. From 1 to 0.25 each of
// the 15 steps adds -0.05.
void UI_InGame::SetFillAmount(float goal) {
    goalFillAmount = goal;
    psFrameCount = kFillFrames;
    const float current = Pilot_Skill_CD ? Pilot_Skill_CD->FillAmount() : goal;
    aveFillAmount = (goal - current) / kFillFrames;
}

void UI_InGame::DoPilotSkillFillAmountLogic() {
    if (psFrameCount <= 0 || !Pilot_Skill_CD) return;
    --psFrameCount;
    // The last step takes the goal itself, so that rounding in the added steps leaves no
    // remainder.
    Pilot_Skill_CD->SetFillAmount(psFrameCount == 0 ? goalFillAmount : Pilot_Skill_CD->FillAmount() + aveFillAmount);
}

// "TouchEnter" only shrinks the button; any other phase counts as the release and fires the skill.
// Both need stay mode, an interactable button and enough energy.
void UI_InGame::OnStayButton(const std::string& phase) {
    if (Battle().GetPilotSkillMode() != PilotSkillMode::eStayScreen || !mCurPilotSkill || !Btn_PilotSkill ||
        !Btn_PilotSkill->IsInteractable())
        return;
    if (static_cast<float>(Energy()) / 10.f < static_cast<float>(mCurPilotSkill->mCostEnergy_)) return;
    const Handle<Node> button = Handle(&Btn_PilotSkill->GetNode());
    if (phase == "TouchEnter") {
        // The button's node serves as the tween's id, so press and release find and stop each
        // other's scaling instead of running against it.
        Tweens::WithId(button).Kill();
        button->SetLocalScale(Vec3(1.f));
        Tween(this).Scale(button, kPressScale, kPressSeconds).SetId(button).RealTime();
        return;
    }
    if (IsCopilotBanned()) return;
    Tweens::WithId(button).Kill();
    Tween(this).Scale(button, 1.f, kPressSeconds).SetId(button).RealTime();
    PilotSkillSpine();
    // The whole store is spent, not just the cost: with 23 units and a cost of 20, the 3 left over
    // are lost too. It is saved at once.
    Energy() = 0;
    SaveSection(ArchiveSection::eBattle);
    RefreshPilotSkillInfo();
}

// Both forms of the button end up here: the panel calls it directly, the follow mode through its
// event. It spends no energy itself; OnStayButton does that for the panel.
void UI_InGame::PilotSkillSpine() {
    if (IsCopilotBanned() || !mCurPilotSkill) return;
    BackKeyControl::GetInstance()->Pause();
    Manager<GamePause>().PauseGame(true, kPauseSeconds, Ease::eOutSine);
    // Must be set before the portrait starts or is skipped, because SpinePilotOver does nothing
    // without it.
    mPilotSpinePlaying_ = true;
    SetActive(Panel_PilotSpine, true);
    const auto pilot = Running<Roster>().GetCurPilotData();
    if (pilot) {
        const std::string& voice = Random::Range(0, 2) == 0 ? pilot->mSound_Battle1 : pilot->mSound_Battle2;
        if (!voice.empty()) Manager<GameSounds>().PlaySoundsFramePath(voice, true);
    }
    // Without its portrait nothing would end the pause, so the skill goes off at once.
    if (!mSpinePilot || !mSpinePilot->HasClip(kPortraitClip)) return SpinePilotOver();
    mSpinePilot->Clear(0);
    mSpinePilot->Play(kPortraitClip, false, 0);
}

// Reached from the portrait's completion or straight from PilotSkillSpine. Clearing the flag first
// means that a further completion cannot execute the skill a second time or resume the back key
// twice.
void UI_InGame::SpinePilotOver() {
    if (!mPilotSpinePlaying_ || !mCurPilotSkill) return;
    mPilotSpinePlaying_ = false;
    // The clearing blast lets the game run again when it is over.
    if (mCurPilotSkill->mType_ != PilotSkillType::ePilotSkill0) Manager<GamePause>().PauseGame(false, kPauseSeconds);
    SetActive(Panel_PilotSpine, false);
    BackKeyControl::GetInstance()->Resume();
    mCurPilotSkill->Execute();
}

// The energy is in tenths and is credited when the trail arrives, not when it sets out. While the
// panel is hidden, as in follow mode, the call does nothing.
void UI_InGame::FlyEnergy(int energy, Vec3 worldPosition) {
    if (!Pilot_Skill || !Pilot_Skill->IsActive()) return;
    const auto rect = GetNode().GetComponent<UiRect>();
    const auto camera = Camera::Main();
    if (!rect || !camera) return;
    const Vec3 start{rect->ScreenToLocal(Vec2(camera->WorldToScreen(worldPosition))).value_or(Vec2(0.f)), 0.f};
    const Vec3 end = Pilot_Skill->LocalPosition();
    const Handle<Node> prototype = GameProtoObjectsManager::GetInstance()->GetProtoObject("GPO_FX_nengliang_Trail");
    const Handle<Node> trail = prototype ? PoolManager::GetInstance()->GetPoolObject(prototype) : nullptr;
    const auto credit = [this, energy] {
        Energy() += energy;
        RefreshPilotSkillInfo();
    };
    // With no trail to wait for, the energy is credited straight away.
    if (!trail) return credit();
    trail->SetParent(Handle(&GetNode()), Keep::eLocal);
    trail->SetLocalPosition(start);
    trail->SetLocalScale(Vec3(kEnergyTrailScale));

    // A bend to a random side, of 10 to 24.5 per cent of the way.
    const int h = Random::Range(20, 50);
    // An odd h bends to one side, an even one to the other: 31 gives 0.155 and 40 gives -0.2.
    const float side = static_cast<float>(h % 2 == 1 ? h : -h) * 0.005f;
    const float dx = start.x - end.x;
    const float dy = start.y - end.y;
    const Vec3 mid = (start + end) * 0.5f;
    // The offset from the middle is kept at right angles to the way, hence the sign that depends
    // on dx * dy. From (300, 400) to (100, 100) with a side of -0.2, the middle (200, 250) moves
    // by (-60, 40) to (140, 290).
    const Vec3 bend{mid.x + std::abs(dy) * side,
                    dx * dy < 0.f ? mid.y + std::abs(dx) * side : mid.y - std::abs(dx) * side, 0.f};
    Manager<HudFlights>()
        .StartBezier(start, end, bend, bend, kEnergyFlightSeconds, Ease::eUnset,
                     [trail](Vec3 at) {
                         if (trail) trail->SetLocalPosition(at);
                     })
        .OnComplete([trail, credit] {
            // The trail goes back to the pool rather than being destroyed, as it was borrowed from
            // there.
            if (trail) PoolManager::GetInstance()->StoreObject(trail);
            credit();
        });
}
