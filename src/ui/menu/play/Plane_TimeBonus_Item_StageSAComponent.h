#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// An icon of the idle reward's bonus, with its figure.
class Icon_Stage_TimeBonusSAComponent final : public Component {
public:
    View<Image> SrcType{this, "."};
    View<Text> Text_Stage_TimeBonus{this, "Text_Stage_TimeBonus"};
};

/// Where the idle gold comes from: the furthest stage and wave with the gold they earn, or the proving ground's
/// levels with the five bonuses they give. Its button takes the player back to play.
class Plane_TimeBonus_Item_StageSAComponent final : public Component {
public:
    static constexpr int kMainStage = 0;
    static constexpr int kProvingGround = 1;
    /// The proving ground's bonuses, one for each of these rows of the item table, in order.
    static constexpr int kBonusRows[] = {0, 1, 2, 3, 19};

    /// Before the cell starts.
    void InitData(int type, bool unlock) {
        mType_ = type;
        mUnlock_ = unlock;
    }
    /// Per cent: every ten levels add a hundred to the next bonus in turn, every fifty to all five.
    static int BonusPercent(int levels, int bonus);

    int mType_ = kMainStage;
    bool mUnlock_ = false;

    View<Node> Bg_Unlocked{this, "Bg_Unlocked"};
    View<Node> Bg_Locked{this, "Bg_Locked"};
    View<Node> MainStage{this, "MainStage"};
    View<Text> Text_Stage_Level{this, "Text_Stage_Level"};
    View<Node> Icon_Stage{this, "Icon_Stage"};
    View<Node> PGStage{this, "PGStage"};
    View<Text> Text_PG_Level{this, "Text_PG_Level"};
    View<Node> Icon_PG{this, "Icon_PG"};
    View<Node> Bg_Stage_Bonus{this, "Bg_Stage_Bonus"};
    View<Text> Text_Locked_Stage{this, "Text_Locked_Stage"};
    View<Icon_Stage_TimeBonusSAComponent> Icon_Stage_TimeBonus{this, "Icon_Stage_TimeBonus"};
    View<Node> Icon_Lock{this, "Icon_Lock"};
    View<Button> Btn_GoTo{this, "Btn_GoTo"};

private:
    void OnStart() override;
    void ShowMainStage();
    void ShowProvingGround();
};

/// A plane's line in the idle reward's window; it only holds what the window gives it.
class Plane_TimeBonus_Item_PlaneSAComponent final : public Component {
public:
    void InitData(int type, bool unlock) {
        mType_ = type;
        mUnlock_ = unlock;
    }

    int mType_ = 0;
    bool mUnlock_ = false;

    View<Text> Text_Plane_Name{this, "Text_Plane_Name"};
    View<Text> Text_Plane_Level{this, "Text_Plane_Level"};
    View<Node> Bg_Unlocked{this, "Bg_Unlocked"};
    View<Node> Bg_Locked{this, "Bg_Locked"};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Node> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Node> Icon_Lock{this, "Icon_Lock"};
    View<Text> Text_TimeBonus_Num{this, "Text_TimeBonus_Num"};
    View<Button> Btn_Upgrade{this, "Btn_Upgrade"};
    View<Button> Btn_Unlock{this, "Btn_Unlock"};
};

/// A stage skill in the midway challenge's window.
class HalfSkillItemSAComponent final : public Component {
public:
    View<Image> Icon_Skill{this, "Icon_Skill"};
    View<Text> Text_SkillName{this, "Text_SkillName"};
    View<Node> Bg_SkillPlus{this, "Bg_SkillPlus"};
};
