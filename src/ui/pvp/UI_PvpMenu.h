#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

/// A duel window's rules, which hide by their close button or a tap anywhere on them.
class Panel_Rule_PvpMenuSAComponent final : public Component {
private:
    void OnStart() override;

    View<Node> SrcType{this, "SrcType"};
    View<Node> Redeem_ItemList{this, "Redeem_ItemList"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
};

/// The same for the friendly match.
class Panel_Rule_FriendlySAComponent final : public Component {
private:
    void OnStart() override;

    View<Node> SrcType{this, "SrcType"};
    View<Node> Redeem_ItemList{this, "Redeem_ItemList"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
};

/// The entry to duels: the player's rank and score, the medal pass's progress with its mark while rewards wait, and
/// the ways to the friendly match, the pass, the rank rewards and the rules.
class UI_PvpMenu final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_PvpMenu";

    void Init() override;
    void CheckPassTips();

private:
    void OnInitUI();
    void OnButtonListener();
    void InitBattlePass();
    void OnBack();
    void OnDisposed() override;

    std::string mRankScoreString_;

    View<Text> Text_Rank{this, "Text_Rank"};
    View<Image> Icon_Rank{this, "Icon_Rank"};
    View<Text> Text_Ladderpoints{this, "Text_Ladderpoints"};
    View<Text> Text_TMP_Pass_Level_Num{this, "Text_TMP_Pass_Level_Num"};
    View<Text> Text_TMP_LadderPassNum{this, "Text_TMP_LadderPassNum"};
    View<Node> LadderPass_HollowBlock{this, "LadderPass_HollowBlock"};
    View<Node> Mark_Hint_LadderPass{this, "Mark_Hint_LadderPass"};
    View<Node> Bg_LadderPass_CanClaim{this, "Bg_LadderPass_CanClaim"};
    View<Button> Bg_LadderPass{this, "Bg_LadderPass"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_Friendly_Match{this, "Btn_Friendly_Match"};
    View<Button> Btn_Help{this, "Btn_Help"};
    View<Button> Btn_1v1{this, "Btn_1v1"};
    View<Button> Btn_Rank_Reward{this, "Btn_Rank_Reward"};
    View<Node> Panel_Rule_PvpMenu{this, "Panel_Rule_PvpMenu"};
};
