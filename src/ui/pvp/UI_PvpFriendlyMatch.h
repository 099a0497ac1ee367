#pragma once

#include <string>
#include <string_view>

#include "chat/PvpMatch.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// A friendly duel: the stake first, then a quick start with whoever waits, a room of the player's own whose number
/// the rival types, or a room entered by its number.
class UI_PvpFriendlyMatch final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_PvpFriendlyMatch";
    static constexpr int kChoices = 4;
    /// The fees of the four choices: three of gold and one of gems.
    static constexpr int kFees[kChoices] = {1000, 5000, 10000, 100};
    /// A quick start looks through so many rooms of its stake, of two places each.
    static constexpr int kQuickStartRooms = 100;
    static constexpr int kQuickStartMembers = 2;

    void Init() override;
    void OnQuickStart();
    void OnCreateRoom();
    void OnEnterRoom();
    /// Opens the start form with that stake, or the shop of what is short.
    void ChooseFee(int choice);

    PvpFriendlyType FriendlyType() const { return mFriendlyType_; }
    const std::string& RoomPrefix() const { return mRoomPrefix_; }
    /// What the winner has more than the stake.
    static int GainOf(int fee);

private:
    void OnInitUI();
    void OnInitButtonListener();
    void OnInitClickPopForm();
    void OnInitRule();
    void OnBack();
    void OpenMatch(const std::string& roomId, bool isCreateRoomMode, bool isAddRobbot);
    /// The chosen stake is still held when a start is tapped, or else the shop of what is short opens.
    bool StillHoldsStake() const;
    void OnDisposed() override;

    PvpLevelDataType mLevelDataType_ = PvpLevelDataType::eCoinLevel;
    PvpFriendlyType mFriendlyType_ = PvpFriendlyType::eNormal;
    std::string mRoomPrefix_;

    View<Button> Btn_GoldGame1{this, "Btn_GoldGame1"};
    View<Button> Btn_GoldGame2{this, "Btn_GoldGame2"};
    View<Button> Btn_GoldGame3{this, "Btn_GoldGame3"};
    View<Button> Btn_Diamond{this, "Btn_Diamond"};
    View<Text> Text_EntryFee1{this, "Text_EntryFee1"};
    View<Text> Text_EntryFee2{this, "Text_EntryFee2"};
    View<Text> Text_EntryFee3{this, "Text_EntryFee3"};
    View<Text> Text_EntryFee4{this, "Text_EntryFee4"};
    View<Text> Text_GoldNum1{this, "Text_GoldNum1"};
    View<Text> Text_GoldNum2{this, "Text_GoldNum2"};
    View<Text> Text_GoldNum3{this, "Text_GoldNum3"};
    View<Text> Text_DiamondNum{this, "Text_DiamondNum"};
    View<Node> Mask1{this, "Mask1"};
    View<Button> Btn_QuickStart{this, "Btn_QuickStart"};
    View<Button> Btn_CreateRoom{this, "Btn_CreateRoom"};
    View<Button> Btn_JoinRoom{this, "Btn_JoinRoom"};
    View<Button> Btn_Close_Mask1{this, "Btn_Close_Mask1"};
    View<Node> Mask2{this, "Mask2"};
    View<InputField> InputName{this, "InputName"};
    View<Button> Btn_Enter{this, "Btn_Enter"};
    View<Button> Btn_Close_Mask2{this, "Btn_Close_Mask2"};
    View<Node> Panel_Rule_Friendly{this, "Panel_Rule_Friendly"};
    View<Button> Btn_Help{this, "Btn_Help"};
    View<Button> Btn_Back{this, "Btn_Back"};
};
