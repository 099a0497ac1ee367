#pragma once

#include <string>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

struct HomelandBossUpgradeAttributeData;

/// One bonus of a homeland boss's upgrades in the boss window's list: what it gives, whether the boss's level has
/// reached it, and the level that does.
class Bg_Boss_StatusSAComponent final : public Component {
public:
    void RefreshUI(const HomelandBossUpgradeAttributeData& data, int lv);

    View<Node> Bg_Type{this, "Bg_Type"};
    /// In the mark's place on a bonus that adds guns to this boss alone, so that every row opens with a mark.
    View<Node> Icon_Guns{this, "Icon_Guns"};
    View<Text> Text_status{this, "Text_status"};
    View<Node> Bg_Get{this, "Bg_Get"};
    View<Node> Icon_Get{this, "Icon_Get"};
    View<Node> Icon_Locked{this, "Icon_Locked"};
    View<Text> Text_UnlockLevel{this, "Text_UnlockLevel"};
    View<Node> Split{this, "Split"};
    View<Node> SrcType{this, "SrcType"};
    View<Node> Status{this, "Status"};

private:
    void OnCreate() override;

    std::string mLvStr_;
};

/// The captions of the attack and HP figures in the homeland's windows, which nothing drives.
class Text_TMP_StatsDesc_Home_AtkSAComponent final : public Component {
public:
    View<Node> SrcType{this, "SrcType"};
};

class Text_TMP_StatsDesc_Home_HpSAComponent final : public Component {
public:
    View<Node> SrcType{this, "SrcType"};
};
