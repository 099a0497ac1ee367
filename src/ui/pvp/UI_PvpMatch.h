#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chat/PvpMatch.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/hangar/PlaneAnchors.h"
#include "ui/menu/profile/ProfileFigures.h"

class ItemEquip;
class PlayerInfo;

/// The waiting room of a duel: the room's number, a clock, the server's notices of the rival, and in a quick start
/// the computer when nobody comes. Once the rival is known its card shows, the stake is paid and the duel begins.
class UI_PvpMatch final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_PvpMatch";
    static constexpr int kSlots = 8;
    /// Ticks, each of 60 frames, before the wait runs out.
    static constexpr int mMaxWaitingTime_ = 25;
    /// A keep-alive goes out every so many ticks.
    static constexpr int kKeepAliveTicks = 30;

    void OnInit(const std::string& roomId, PvpModeType type, PvpLevelDataType levelType, PvpFriendlyType friendlyType,
                bool isCreateRoomMode, bool isEnterGame, bool isAddRobbot, bool isChatPvp);
    /// A room without a number, as a ladder's match would open it.
    void OnInitByMatch(PvpModeType type, PvpLevelDataType levelType);
    void SetMatchPlayerUUIDList(const std::vector<std::string>& uuids);
    /// The rival is known: its card, then the stake.
    void UpdatePlayerInfo(const std::string& uuid, bool isRobbot);
    void RegisterNotifyPvpRoomEvent();
    /// The answer to the stake.
    void WebSocketOpenEvent(bool success);
    void Init() override;

    /// Books a quick start's stake into the computer's pool, and reports it.
    static void CostFee(PvpFriendlyType friendlyType, bool isAddRobbot);
    /// On the manager, so that leaving the room in these seconds does not stop the duel that was paid for.
    static Routine WaitToBattle(PvpFriendlyType friendlyType, bool isAddRobbot, bool isChatPvp);
    /// The first place whose running sum of [20, 80] reaches r: 0 nobody comes, 1 the computer.
    static int RobotDraw(int r) { return PvpMatch::WeightedDraw({20, 80}, r); }

    // The rival's card.
    int GetTalentChangeVal(TalentType type) const;
    void InitExtraAB();
    void InitPlaneAB();
    void InitPilotAB();
    int GetExtraAdditionChangeVal(ExtraSkillType type) const;
    int GetPlaneAttributeVal(PlaneExtraABType type) const;
    int GetPilotAttributeVal(PilotExtraABType type) const;
    const ProfileFigures::Figures& Figures() const { return mFigures_; }

    const std::string& RoomId() const { return mRoomId_; }
    int WaitingTime() const { return mWaitingTime_; }
    bool IsWaiting() const { return mStartUpdate_; }

private:
    void Update() override;
    void OnDisposed() override;
    void Leave();
    void Tick();
    /// A quick start looks for a second player in its chat room. The two meet in a room of the game server's: the one
    /// whose uuid sorts first makes it and says its number in the chat room, and the other joins it by that number.
    void SeekFellow();
    void OfferRoom();
    void LookForOffer();
    /// The quick start is now a duel in that room of the server's, whose notice of its members brings the rival.
    void MeetInRoom(int room);
    /// Back to the quick start's own wait, the room of the pair left.
    void GiveUpMeeting();
    bool StillMeets(int room);
    void OnNotifyPvpRoom(const std::string& text);
    void ShowRival(std::shared_ptr<PlayerInfo> info);
    void FillProfile();
    Routine RefreshPlaneModelInPvpMatch();
    Handle<Node> SlotAnchor(int slot);

    PvpModeType mPvpModeType_ = PvpModeType::eNormal;
    PvpLevelDataType mPvpLevelDataType_ = PvpLevelDataType::eNormal;
    PvpFriendlyType mPvpFriendlyType_ = PvpFriendlyType::eNormal;
    std::string mRoomId_;
    int mWaitingTime_ = 0;
    bool mStartUpdate_ = false;
    bool mIsAddRobbot_ = false;
    bool mIsChatPvp_ = false;
    /// A quick start's chat room, the other player waiting in it, and whether the room of the two is asked for or
    /// stands; the numbers offered there that were tried, each once.
    std::string mQuickTopic_;
    std::string mFellow_;
    bool mMeeting_ = false;
    /// Its fee is paid and its duel is on the way: leaving the window leaves the room's duel as it is.
    bool mHandsOver_ = false;
    std::vector<int> mTriedRooms_;
    std::vector<Handle<ItemEquip>> mEquipedItemList;
    std::shared_ptr<PlayerInfo> mRival_;
    std::optional<ProfileFigures> mFiguresOf_;
    ProfileFigures::Figures mFigures_;
    PlaneAnchors mAnchors_;
    RoutineHandle mModelRoutine_;

    View<Node> Text_Join_1{this, "Text_Join_1"};
    View<Node> Text_Join_2{this, "Text_Join_2"};
    View<Node> Bg_GameMatch{this, "Bg_GameMatch"};
    View<Node> Bg_PlayerInfo{this, "Bg_PlayerInfo"};
    View<Node> Bg_Room_Num{this, "Bg_Room_Num"};
    View<Text> Text_Room_Num{this, "Text_Room_Num"};
    View<Node> Bg_Room_Num_1{this, "Bg_Room_Num_1"};
    View<Text> Text_Room_Num_1{this, "Text_Room_Num_1"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Image> Avatar{this, "Avatar"};
    View<InputField> InputName{this, "InputName"};
    View<Node> Icon_Chat_Gender_Male{this, "Icon_Chat_Gender_Male"};
    View<Node> Icon_Chat_Gender_Female{this, "Icon_Chat_Gender_Female"};
    View<Node> Icon_Chat_Gender_Private{this, "Icon_Chat_Gender_Private"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Image> Country{this, "Country"};
    View<Text> Text_PersonalStatus{this, "Text_PersonalStatus"};
    View<Text> Text_Attack_Num{this, "Text_Attack_Num"};
    View<Text> Text_Hp_Num{this, "Text_Hp_Num"};
    View<Text> Text_Power_Num{this, "Text_Power_Num"};
    View<Node> MyEquip_Pilot{this, "MyEquip_Pilot"};
    View<Image> Pilot{this, "Pilot"};
    View<Text> Text_PilotLevel{this, "Text_PilotLevel"};
    View<Node> WeaponPos{this, "WeaponPos"};
    View<Node> ArmorPos{this, "ArmorPos"};
    View<Node> LeftChipPos{this, "LeftChipPos"};
    View<Node> RightChipPos{this, "RightChipPos"};
    View<Node> LeftWingmanPos{this, "LeftWingmanPos"};
    View<Node> RightWingmanPos{this, "RightWingmanPos"};
    View<Node> LeftSkillEquipPos{this, "LeftSkillEquipPos"};
    View<Node> RightSkillEquipnPos{this, "RightSkillEquipnPos"};
};
