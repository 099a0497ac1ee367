#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"
#include "ops/homeland/HomelandRaidOps.h"

class BaseItemData;
class PlayerInfo;

/// The result of a raid or a revenge: it freezes the battle behind it, reports to the server once, shows the score's
/// change, the platforms beaten and the loot, writes the new scores to the homeland's board and leads back to the
/// hub. A report that fails still offers the way out.
class UI_Home_ATK_End final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Home_ATK_End";

    void Init() override;
    static int GetPlatformBeatedCount(const std::array<bool, 3>& flags);

    std::string mUUID_;
    int mPlayerScore_ = 0;
    int mBattlePlayerScore_ = 0;
    std::shared_ptr<PlayerInfo> mPlayerInfo_;
    SharedList<BaseItemData> mItems_;
    int mDeltaScore_ = 0;
    int mPlayerDeltaScore_ = 0;
    bool mIsRobbot_ = false;

private:
    /// What the revenge's report brings, booked; its goods, to show.
    static SharedList<BaseItemData> BookRevenge(const PlaneTcp::HomelandRaidOps::Set& increase, int rankScore,
                                                const PlaneTcp::HomelandRaidOps::Set& change);
    static void BookRaid(const PlaneTcp::HomelandRaidOps::RaidReport& report);
    void OnFailure();
    /// `scoreBefore` is the ladder score that the count starts from.
    void InitUI(int scoreBefore);
    void RefreshAvatar();
    void RefreshDefeatStatus(const std::array<bool, 3>& flags);
    void RefreshRewards();
    void ShowEnd();
    Routine CountScore();
    void Leave();
    void Update() override;

    bool mIsRevenge_ = false;

    View<Text> Text_CAPlayerID{this, "Text_CAPlayerID"};
    View<Node> Bg_Avatar_Nomal_CA{this, "Bg_Avatar_Nomal_CA"};
    View<Node> Bg_Avatar_Silver_CA{this, "Bg_Avatar_Silver_CA"};
    View<Node> Bg_Avatar_Gold_CA{this, "Bg_Avatar_Gold_CA"};
    View<Node> Bg_Avatar_Super_CA{this, "Bg_Avatar_Super_CA"};
    View<Image> Avatar_CA{this, "Avatar_CA"};
    View<Text> Text_Opponent_Score{this, "Text_Opponent_Score"};
    View<Node> Bg_Light_Area{this, "Bg_Light_Area"};
    View<Text> Text_My_Score{this, "Text_My_Score"};
    View<Text> Text_My_Score_Add{this, "Text_My_Score_Add"};
    View<Text> Text_My_Score_Minus{this, "Text_My_Score_Minus"};
    View<Node> Icon_Armor{this, "Icon_Armor"};
    View<Node> Item_Loss{this, "Item_Loss"};
    View<Button> Btn_Skip{this, "Btn_Skip"};
};

/// A platform's mark in the raid result: one of three pictures of a beaten platform, or one that held.
class Icon_ArmorSAComponent final : public Component {
public:
    /// `deck` is the deck's place, from 0.
    void InitWith(bool isDefeat, int deck);

    View<Node> Icon_Win1{this, "Icon_Win1"};
    View<Node> Icon_Win2{this, "Icon_Win2"};
    View<Node> Icon_Win3{this, "Icon_Win3"};
    View<Node> Icon_Fail{this, "Icon_Fail"};
    /// The mark's word under its picture: the platform beaten, or held.
    View<Node> Text_Beaten{this, "Text_Beaten"};
    View<Node> Text_Held{this, "Text_Held"};
};

/// One kind of goods with its count, on a plain ground or, for goods lost, a red one.
class ResultItemSAComponent final : public Component {
public:
    void SetData(std::shared_ptr<BaseItemData> data, bool red);

    std::shared_ptr<BaseItemData> mData;
    bool mShowRedBgTag = false;
    bool isStart = false;

    View<Node> Bg_Normal{this, "Bg_Normal"};
    View<Node> Bg_Red{this, "Bg_Red"};
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Image> Icon_Crystal{this, "Icon_Crystal"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;
    void Draw();
};
