#pragma once

#include <memory>

#include "data/stages/BattleState.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

/// A timed state of the plane on the HUD: its icon and a ring that fills as the time runs out. It does not hide
/// itself at the end: the state's removal does.
class Icon_BuffSAComponent : public Component {
public:
    void InitWithData(std::shared_ptr<BattleState> data, float seconds);
    /// A renewed state starts its count anew; the ring keeps the longest period seen.
    void CheckTime(float seconds);
    void ResetUI();
    float LeftTime() const { return mLeftTime; }
    float OriginTime() const { return mOriginTime; }
    const std::shared_ptr<BattleState>& Data() const { return mData; }

protected:
    void OnStart() override;
    void Update() override;

private:
    bool hasStart = false;
    std::shared_ptr<BattleState> mData;
    float mOriginTime = 0.f;
    float mLeftTime = 0.f;

    View<Image> mIcon{this, "."};
    View<Slider> mRing{this, "Ring"};
};

/// The same for the second row of a ball stage.
class Icon_BattingBuffSAComponent final : public Icon_BuffSAComponent {};

/// A skill's icon in the duel's panel, loaded late: it lands only if the cell is still there.
class PvpSkillCell : public Component {
public:
    void ShowStageSkill(int row);
    void ShowInteractionSkill(int id);

    View<Image> Icon_Skill{this, "Icon_Skill"};
};

/// The player's own attack card.
class Bg_Skill_Atk_1PSAComponent final : public PvpSkillCell {
public:
    void OnInit(int id) { ShowInteractionSkill(id); }
};

/// The opponent's attack card, on its way here.
class Bg_Skill_Atk_2PSAComponent final : public PvpSkillCell {
public:
    void OnInit(int id) { ShowInteractionSkill(id); }

    View<Node> Bg_Skill_Box{this, "Bg_Skill_Box"};
};

/// The card of the tip that tells of an attack received.
class Bg_Skill_Atk_TipsSAComponent final : public PvpSkillCell {
public:
    void OnInit(int id) { ShowInteractionSkill(id); }

    View<Node> Bg_Skill_Box{this, "Bg_Skill_Box"};
};

/// A skill of either kind with its frame: a stage skill the player gained, or an attack.
class Bg_Skill_ShowSAComponent final : public PvpSkillCell {
public:
    void OnInit(bool ownSkill, int id);

    View<Node> ImgMask{this, "ImgMask"};
    View<Node> ImgMask_Atk{this, "ImgMask_Atk"};
    View<Node> Bg_Gain_Skill_Box{this, "Bg_Gain_Skill_Box"};
    View<Node> Bg_Atk_Skill_Box{this, "Bg_Atk_Skill_Box"};
};

/// A skill that the player has collected in the duel.
class Bg_Skill_Item1_1pSAComponent final : public PvpSkillCell {
public:
    void OnInit(int row);

    View<Node> ImgMask{this, "ImgMask"};
};

/// A skill that the opponent has collected.
class Bg_Skill_Item1_2pSAComponent final : public PvpSkillCell {
public:
    void OnInit(int row) { ShowStageSkill(row); }
};
