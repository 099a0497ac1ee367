/*
 * Draws the HUD's battle state icons and the duel's skill cards. A state icon takes its data and
 * time from InitWithData and counts down in Update, which sets the ring from the time left and the
 * longest time given. InitWithData and OnStart may come in either order: the later of the two
 * draws the picture. The skill cards look a skill up by row or by id, and a lookup that finds
 * nothing leaves the picture as it was.
 */
#include "ui/battle/hud/BattleStateIcons.h"

#include "battle/player/Player.h"
#include "data/skills/InteractionSkill.h"
#include "data/skills/StageSkill.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "tables/StageSkill.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The pilot's states stand still while the plane is out of the player's hands.
bool IsPilotState(BattleStateType state) {
    // Relies on the order of the enum: a state placed between these two values would count as the
    // pilot's too.
    return state >= BattleStateType::ePilotSkill2 && state <= BattleStateType::ePilotSkill5;
}

bool PlaneUnderControl() {
    // With no plane the answer is no, so the pilot's states wait then as well.
    const Handle<Player> plane = Manager<CurrentBattle>().mPlayer_;
    return plane && plane->mIsPlayerCanControl_;
}

}  // namespace

void Icon_BuffSAComponent::OnStart() {
    hasStart = true;
    ResetUI();
}

void Icon_BuffSAComponent::ResetUI() {
    if (mData && mIcon) mData->GetIcon(ItemLook::Into(*mIcon));
}

void Icon_BuffSAComponent::InitWithData(std::shared_ptr<BattleState> data, float seconds) {
    mData = std::move(data);
    mOriginTime = mLeftTime = seconds;
    if (mRing) mRing->SetFraction(0.f);
    if (hasStart) ResetUI();
}

// With a period of 10 and 4 left, a call with 6 keeps 10 as the period, and the next Update takes
// the ring from 0.6 back to about 0.4.
void Icon_BuffSAComponent::CheckTime(float seconds) {
    mOriginTime = std::max(mOriginTime, seconds);
    mLeftTime = seconds;
}

void Icon_BuffSAComponent::Update() {
    if (mLeftTime <= 0.f || !mData) return;
    if (!PlaneUnderControl() && IsPilotState(static_cast<BattleStateType>(mData->mIndex_))) return;
    mLeftTime -= Time::Delta();
    // The time left may end slightly below zero, so it is clamped to let the ring stop at exactly
    // 1.
    if (mRing && mOriginTime > 0.f) mRing->SetFraction(1.f - std::max(mLeftTime, 0.f) / mOriginTime);
}

void PvpSkillCell::ShowStageSkill(int row) {
    const auto skill = StageSkill::CreateStageSkill(row);
    if (!skill) return;
    skill->Init(tables::StageSkill::kNumber, row);
    if (Icon_Skill) skill->GetIcon(ItemLook::Into(*Icon_Skill));
}

void PvpSkillCell::ShowInteractionSkill(int id) {
    const auto skill = Running<PvpCatalogue>().GetInteractionSkillData(id);
    if (skill && Icon_Skill) skill->GetIcon(ItemLook::Into(*Icon_Skill));
}

void Bg_Skill_Item1_1pSAComponent::OnInit(int row) {
    if (ImgMask) ImgMask->SetActive(true);
    ShowStageSkill(row);
}

void Bg_Skill_ShowSAComponent::OnInit(bool ownSkill, int id) {
    for (const auto& [node, shown] : {std::pair{&Bg_Gain_Skill_Box, ownSkill}, std::pair{&ImgMask_Atk, !ownSkill},
                                      std::pair{&Bg_Atk_Skill_Box, !ownSkill}}) {
        if (*node) (*node)->SetActive(shown);
    }
    ownSkill ? ShowStageSkill(id) : ShowInteractionSkill(id);
}

REGISTER_CLASS(Icon_BuffSAComponent, Component);
REGISTER_CLASS(Icon_BattingBuffSAComponent, Icon_BuffSAComponent);
REGISTER_CLASS(PvpSkillCell, Component);
REGISTER_CLASS(Bg_Skill_Atk_1PSAComponent, PvpSkillCell);
REGISTER_CLASS(Bg_Skill_Atk_2PSAComponent, PvpSkillCell);
REGISTER_CLASS(Bg_Skill_Atk_TipsSAComponent, PvpSkillCell);
REGISTER_CLASS(Bg_Skill_Item1_1pSAComponent, PvpSkillCell);
REGISTER_CLASS(Bg_Skill_Item1_2pSAComponent, PvpSkillCell);
REGISTER_CLASS(Bg_Skill_ShowSAComponent, PvpSkillCell);
