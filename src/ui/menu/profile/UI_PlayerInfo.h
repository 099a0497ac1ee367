#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/hangar/PlaneAnchors.h"
#include "ui/menu/profile/ProfileFigures.h"

class ItemEquip;
class PlayerInfo;
class StageRankingShowData;
struct RankingShowData;

/// The profile card of a player: avatar and frame, gender, rank, flag, name and status, the pilot, the furthest stage,
/// play time and kills, the eight worn pieces, the planes and pilots owned, the current plane's model and the three
/// figures. The player's own card, opened from the menu, lets name, gender, avatar and status be changed; whatever
/// changed is saved and sent to the back end when the card goes.
class UI_PlayerInfo final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_PlayerInfo";
    static constexpr int kSlots = 8;

    // Exactly one of these is called before the card starts.

    /// `rankTag`: opened from the player's own ranking row, where nothing can be changed.
    void ShowSelfInfo(bool rankTag);
    /// Another player, from a ranking row or from the chat (no row).
    void InitWithData(std::shared_ptr<PlayerInfo> info, const RankingShowData* rankData);
    void InitWithStageRankData(std::shared_ptr<PlayerInfo> info, const StageRankingShowData* rankData);

    void Init() override;

    bool IsEditable() const { return mSelfTag && !mRankInfoTag; }
    const std::shared_ptr<PlayerInfo>& Record() const { return mPlayerInfo; }
    const ProfileFigures::Figures& Figures() const { return mFigures_; }
    /// "1h 5m", "3m 20s", "45s": hours and minutes, or minutes and seconds, leaving out a unit that is 0.
    static std::string GetTimeStr(int64_t seconds);
    /// Whether typing that character into the rename field is allowed: not "<", and within the name field's limit
    /// counted in bytes of UTF-16, so half as many characters as the limit says.
    static bool AcceptsNameCharacter(const std::string& text, char32_t character, int byteLimit);

    std::shared_ptr<PlayerInfo> mPlayerInfo;
    bool mSelfTag = false;
    bool mRankInfoTag = true;
    bool mBaseInfoChangeTag = false;
    std::string mAvatarUrl;
    std::string mUuid;
    float mCellWidth = 99.f;
    /// No strip is moving.
    bool OprateTag = true;

    View<UI_EventExtend> Panel_PlayerInfo{this, "Panel_PlayerInfo"};
    View<Node> Bg_Avatar_Nomal{this, "Bg_Avatar_Nomal"};
    View<Node> Bg_Avatar_Silver{this, "Bg_Avatar_Silver"};
    View<Node> Bg_Avatar_Gold{this, "Bg_Avatar_Gold"};
    View<Node> Bg_Avatar_Super{this, "Bg_Avatar_Super"};
    View<Image> Avatar{this, "Avatar"};
    View<Button> Btn_ChangeAvatar{this, "Btn_ChangeAvatar"};
    View<Button> Select_PlayerGender{this, "Select_PlayerGender"};
    View<Node> Icon_Chat_Gender_Private{this, "Icon_Chat_Gender_Private"};
    View<Node> Icon_Chat_Gender_Male{this, "Icon_Chat_Gender_Male"};
    View<Node> Icon_Chat_Gender_Female{this, "Icon_Chat_Gender_Female"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Image> Country{this, "Country"};
    View<InputField> InputName{this, "InputName"};
    View<Button> Btn_ChangeName{this, "Btn_ChangeName"};
    View<Button> PersonalStatus{this, "PersonalStatus"};
    View<Text> Text_PersonalStatus{this, "Text_PersonalStatus"};
    View<Node> MyEquip_Pilot{this, "MyEquip_Pilot"};
    View<Image> Pilot{this, "Pilot"};
    View<Text> Text_PilotLevel{this, "Text_PilotLevel"};
    View<Text> Text_Attack_Num{this, "Text_Attack_Num"};
    View<Text> Text_Hp_Num{this, "Text_Hp_Num"};
    View<Text> Text_Power_Num{this, "Text_Power_Num"};
    View<RawImage> Plane_Show{this, "Plane_Show"};
    View<Node> WeaponPos{this, "WeaponPos"};
    View<Node> ArmorPos{this, "ArmorPos"};
    View<Node> LeftChipPos{this, "LeftChipPos"};
    View<Node> RightChipPos{this, "RightChipPos"};
    View<Node> LeftWingmanPos{this, "LeftWingmanPos"};
    View<Node> RightWingmanPos{this, "RightWingmanPos"};
    View<Node> LeftSkillEquipPos{this, "LeftSkillEquipPos"};
    View<Node> RightSkillEquipnPos{this, "RightSkillEquipnPos"};
    View<Node> Plane_ItemList{this, "Plane_ItemList"};
    View<Node> ScrollContent{this, "ScrollContent"};
    View<Node> PlaneItem{this, "PlaneItem"};
    View<Button> Icon_Left{this, "Icon_Left"};
    View<Button> Icon_Right{this, "Icon_Right"};
    View<Node> Pilot_ItemList{this, "Pilot_ItemList"};
    View<Node> ScrollContentPilot{this, "ScrollContentPilot"};
    View<Node> PilotItem{this, "PilotItem"};
    View<Button> Icon_Left_Pilot{this, "Icon_Left_Pilot"};
    View<Button> Icon_Right_Pilot{this, "Icon_Right_Pilot"};
    View<Text> Text_PlayTime_Num{this, "Text_PlayTime_Num"};
    View<Node> Icon_StageSimple{this, "Icon_StageSimple"};
    View<Node> Icon_StageHard{this, "Icon_StageHard"};
    View<Node> Icon_StageHell{this, "Icon_StageHell"};
    View<Text> Text_Stage_Num{this, "Text_Stage_Num"};
    View<Text> Text_KillEnemy_Num{this, "Text_KillEnemy_Num"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<CanvasGroup> Panel_Rename{this, "Panel_Rename"};
    View<Node> Popup_Rename{this, "Popup_Rename"};
    View<InputField> InputName_Rename{this, "InputName_Rename"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Close_Rename{this, "Btn_Close_Rename"};
    View<CanvasGroup> Panel_SelectGender{this, "Panel_SelectGender"};
    View<Node> Popup_SelectGender{this, "Popup_SelectGender"};
    View<Toggle> Btn_Gender_Private{this, "Btn_Gender_Private"};
    View<Toggle> Btn_Gender_Female{this, "Btn_Gender_Female"};
    View<Toggle> Btn_Gender_Male{this, "Btn_Gender_Male"};
    View<Node> Checkmark_Private{this, "Checkmark_Private"};
    View<Node> Checkmark_Female{this, "Checkmark_Female"};
    View<Node> Checkmark_Male{this, "Checkmark_Male"};
    View<Node> Img_Set_Private{this, "Img_Set_Private"};
    View<Node> Img_Set_Female{this, "Img_Set_Female"};
    View<Node> Img_Set_Male{this, "Img_Set_Male"};
    View<Button> Btn_Confirm_SelectGender{this, "Btn_Confirm_SelectGender"};
    View<CanvasGroup> Panel_PersonalStatus_Edit{this, "Panel_PersonalStatus_Edit"};
    View<Node> Popup_PersonalStatus_Edit{this, "Popup_PersonalStatus_Edit"};
    View<InputField> InputField_PersonalStatus_Edit{this, "InputField_PersonalStatus_Edit"};
    View<Button> Btn_Confirm_PersonalStatus_Edit{this, "Btn_Confirm_PersonalStatus_Edit"};
    View<Button> Btn_Close_PersonalStatus_Edit{this, "Btn_Close_PersonalStatus_Edit"};

private:
    /// One of the card's three small pop-ups, each with its backdrop, panel and controls.
    struct PopUp {
        Handle<CanvasGroup> group;
        Handle<Node> panel;
        std::vector<Handle<Selectable>> controls;
    };

    void OnDisposed() override;
    void RegisterListeners();
    void InitBaseInfo();
    void RefreshAvatar();
    void ShowName(const std::string& name);
    void RefreshGenderIcons();
    void ShowStage();
    void InitEquipments();
    void InitPlaneList();
    void InitPilotList();
    void InitFigures();
    void MoveStrip(Handle<Node> content, float step);
    void OpenPopUp(const PopUp& popUp, std::function<void()> opened);
    void ClosePopUp(const PopUp& popUp);
    bool IsOpen(const PopUp& popUp) const;
    void OnBackKey();
    void OpenRename();
    void ConfirmRename();
    void OpenGender();
    void ChooseGender(int sex);
    void OpenStatus();
    void ConfirmStatus();
    void CloseCard();
    Routine RefreshPlaneModelInPlayerInfo(bool first);
    PopUp RenamePopUp();
    PopUp GenderPopUp();
    PopUp StatusPopUp();
    Handle<Node> SlotAnchor(int slot);
    static void ShowLog(std::string_view text);

    std::optional<ProfileFigures> mFiguresOf_;
    /// The name field's size in the window's template.
    std::optional<float> mNameSize_;
    ProfileFigures::Figures mFigures_;
    std::vector<Handle<ItemEquip>> mEquipedItemList;
    Vec3 mTargetPos{};
    Vec3 mTargetPosPilot{};
    PlaneAnchors mAnchors;
    RoutineHandle mModelRoutine_;
};
