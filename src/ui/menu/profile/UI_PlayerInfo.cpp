/*
 * Runs the card that shows a player's profile: name, avatar, stage, equipment, planes, pilots,
 * figures and the plane's model. One of ShowSelfInfo, InitWithData or InitWithStageRankData sets
 * the record that Init then draws from. The three pop-ups for name, gender and status share
 * OpenPopUp and ClosePopUp, and their edits go to the running profile and to the card's record
 * alike. Edits set mBaseInfoChangeTag, and OnDisposed saves and commits them once, when the card
 * goes away.
 */
#include "ui/menu/profile/UI_PlayerInfo.h"

#include <cmath>

#include "ui/hangar/PlaneAnchors.h"
#include "ui/hangar/fleet/PilotCells.h"
#include "ui/hangar/fleet/PlaneCells.h"

#include "battle/player/model/PlayerPlaneInfo.h"
#include "data/Edition.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/SuitData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/loading/AddressableAssetLoader.h"
#include "data/profile/AvatarData.h"
#include "data/profile/PlayerInfo.h"
#include "data/profile/RankingShowData.h"
#include "data/stages/StageData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/Counts.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "game/session/SocialAccount.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Roster.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Rankings.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "net/backend/BackEndRequests.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Profile.pb.h"
#include "protocol/http/Rankings.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/ProfileSections.h"
#include "ui/hangar/ModelStage.h"
#include "ui/menu/profile/SocialPicture.h"
#include "ui/widgets/avatar/FBAvatar.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr float kPopUpFadeSeconds = 0.2f;
constexpr float kStripSeconds = 0.3f;
constexpr int kEmptyStatusTip = 114;
constexpr int kRenameFailedTip = 91;
constexpr int kHoursTip = 24;
constexpr int kMinutesTip = 25;
constexpr int kSecondsTip = 26;
constexpr int kModelLayer = ModelStage::kModelLayer;
constexpr float kSlotCellScale = 0.72f;
/// The suit that never shows an effect on the model.
constexpr int kSuitWithoutEffect = 4;
// The slots 0 to 5, which must all carry one suit before its effect shows on the model.
constexpr int kSuitSlots = 6;
// The numbers are the values stored as the sex index, so they must not be reordered. Where icons
// are shown, any other stored value is taken as private.
enum Sex { eMale = 0, eFemale = 1, ePrivate = 2 };

}  // namespace

void UI_PlayerInfo::ShowSelfInfo(bool rankTag) {
    mRankInfoTag = rankTag;
    mSelfTag = true;
    mPlayerInfo = Rankings::GetPlayerSelfInfo();
}

// The row is written into the record that was passed in, so other holders of that record see the
// change too. Without a row the record is shown as it stands, with no avatar address.
void UI_PlayerInfo::InitWithData(std::shared_ptr<PlayerInfo> info, const RankingShowData* rankData) {
    mPlayerInfo = std::move(info);
    if (!mPlayerInfo || !rankData) return;
    profile::TakeRankingRow(*mPlayerInfo, *rankData);
    mAvatarUrl = rankData->mAvatarUrl_;
    mUuid = rankData->mUuid_;
}

// Unlike InitWithData, this also replaces the record's planes, pilots, talents and equipment, so
// the figures follow the row.
void UI_PlayerInfo::InitWithStageRankData(std::shared_ptr<PlayerInfo> info, const StageRankingShowData* rankData) {
    mPlayerInfo = std::move(info);
    if (!mPlayerInfo || !rankData) return;
    profile::TakeStageRankingRow(*mPlayerInfo, *rankData);
    mAvatarUrl = rankData->avatarurl();
    mUuid = rankData->uuid();
}

void UI_PlayerInfo::Init() {
    // Opened by name alone, it is the player's own card, as the menu opens it.
    if (!mPlayerInfo) ShowSelfInfo(false);
    RegisterListeners();
    for (const PopUp& popUp : {RenamePopUp(), GenderPopUp(), StatusPopUp()}) {
        if (popUp.group) popUp.group->GetNode().SetActive(false);
    }
    if (mPlayerInfo) {
        // InitEquipments comes before InitFigures because it creates the figures object, which
        // InitFigures then fills and reads.
        InitBaseInfo();
        InitEquipments();
        InitPlaneList();
        InitPilotList();
        InitFigures();
        // The worn pieces and the plane index are also put where code outside the card can read
        // them. The old pieces are cleared first, or slots that this player leaves empty would
        // keep those of the card before.
        WornEquipment& worn = Running<WornEquipment>();
        worn.otherPlayerPlaneIndex = mPlayerInfo->mCurPlaneIndex_;
        worn.otherPlayerEquipedData.clear();
        for (const auto& [slot, piece] : mPlayerInfo->mEquipedEquipmentDic_) worn.otherPlayerEquipedData[slot] = piece;
    }
    // OnDisposed sends the same message with "false", so the two must stay paired.
    UI_Manager::Refresh("ShowPlaneOrDice", "true");
}

void UI_PlayerInfo::RegisterListeners() {
    Btn_Close->OnClick.Add(this, [this] { CloseCard(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBackKey(); });
    // A newly chosen avatar has to be saved, so the change is marked here. The login refresh below
    // only redraws and marks nothing.
    Listen("Refresh_Avatar_Icon", [this] {
        mBaseInfoChangeTag = true;
        RefreshAvatar();
    });
    Listen("RefreshFbLogin", [this] { RefreshAvatar(); });
    Btn_ChangeAvatar->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_SelectAvatar"); });
    Btn_ChangeName->OnClick.Add(this, [this] { OpenRename(); });
    Btn_Confirm->OnClick.Add(this, [this] { ConfirmRename(); });
    Btn_Close_Rename->OnClick.Add(this, [this] { ClosePopUp(RenamePopUp()); });
    Select_PlayerGender->OnClick.Add(this, [this] {
        if (IsEditable()) OpenGender();
    });
    Btn_Confirm_SelectGender->OnClick.Add(this, [this] { ClosePopUp(GenderPopUp()); });
    const std::pair<Handle<Toggle>, int> genders[] = {
        {*Btn_Gender_Male, eMale}, {*Btn_Gender_Female, eFemale}, {*Btn_Gender_Private, ePrivate}};
    for (const auto& [toggle, sex] : genders) {
        toggle->OnValueChanged.Add(this, [this, sex](bool on) {
            // Switching from one gender to another can report both toggles; only the one turned on
            // makes a choice.
            if (on) ChooseGender(sex);
        });
    }
    PersonalStatus->OnClick.Add(this, [this] {
        if (IsEditable()) OpenStatus();
    });
    Btn_Confirm_PersonalStatus_Edit->OnClick.Add(this, [this] { ConfirmStatus(); });
    Btn_Close_PersonalStatus_Edit->OnClick.Add(this, [this] { ClosePopUp(StatusPopUp()); });
    // A tap on a pop-up's backdrop closes it.
    for (const PopUp& popUp : {RenamePopUp(), GenderPopUp(), StatusPopUp()}) {
        if (const auto backdrop = popUp.group ? popUp.group->GetComponent<UI_EventExtend>() : nullptr) {
            // The listener keeps the group alone and builds the pop-ups anew on a tap to find the
            // one it belongs to.
            backdrop->OnClick.Add(this, [this, group = popUp.group](const PointerEvent&) {
                for (const PopUp& open : {RenamePopUp(), GenderPopUp(), StatusPopUp()}) {
                    if (open.group == group) ClosePopUp(open);
                }
            });
        }
    }
    // The byte limit is that of the card's own name field, so a name typed in the pop-up is held
    // to what that field allows.
    InputName_Rename->SetCharacterFilter([this](const std::string& text, char32_t character) {
        return AcceptsNameCharacter(text, character, InputName->CharacterLimit());
    });
    // The left arrow moves the content by minus one cell width and the right arrow by plus one.
    Icon_Left->OnClick.Add(this, [this] { MoveStrip(*ScrollContent, -mCellWidth); });
    Icon_Right->OnClick.Add(this, [this] { MoveStrip(*ScrollContent, mCellWidth); });
    Icon_Left_Pilot->OnClick.Add(this, [this] { MoveStrip(*ScrollContentPilot, -mCellWidth); });
    Icon_Right_Pilot->OnClick.Add(this, [this] { MoveStrip(*ScrollContentPilot, mCellWidth); });
}

// The profile's own fields.

void UI_PlayerInfo::InitBaseInfo() {
    const PlayerInfo& record = *mPlayerInfo;
    const bool editable = IsEditable();
    Btn_ChangeAvatar.SetActive(editable);
    Btn_ChangeName.SetActive(editable);
    InputName->SetInteractable(false);
    // Must follow the two SetActive calls above: for the player's own signed-in card,
    // RefreshAvatar hides both buttons again.
    RefreshAvatar();
    RefreshGenderIcons();
    if (Edition::IsChina) {
        Country.SetActive(false);
    } else if (!record.mCountryCode_.empty()) {
        if (const auto loader = AddressableAssetLoader::GetInstance())
            loader->GetAssetAsync<engine::Sprite>(Format("Textures/Icon_Country/Flag/{0}@3x", record.mCountryCode_),
                                                  ItemLook::Into(*Country));
    }
    // Exactly one of the four frames shows for 0 to 3, and none for any other value.
    const int frame = record.mExclusiveIndex();
    Bg_Avatar_Nomal.SetActive(frame == 0);
    Bg_Avatar_Silver.SetActive(frame == 1);
    Bg_Avatar_Gold.SetActive(frame == 2);
    Bg_Avatar_Super.SetActive(frame == 3);
    Text_PersonalStatus->SetText(record.mSignStr_.empty() ? Tips::GetShowText(kEmptyStatusTip) : record.mSignStr_);
    // The label's own text serves as the format. The stored level counts from 0, so a level of 0
    // is shown as 1.
    Text_Level->SetText(Format(ItemLook::FormatOf(*Text_Level), record.mLevel_ + 1));
    Text_PlayTime_Num->SetText(GetTimeStr(record.mGameTime_));

    // The same stage limit keeps the pilot's bonuses out of the figures, so the card does not show
    // a pilot that brings nothing.
    if (record.mStage_ < UnlockStages::UL_PilotUpgrade) {
        MyEquip_Pilot.SetActive(false);
    } else {
        if (const auto pilot = Running<Roster>().GetCurPilotDataByType(record.mCurPilotType_)) {
            if (Manager<SessionFlags>().mStyleTag_) {
                pilot->GetPilotIconEN(ItemLook::Into(*Pilot));
            } else {
                pilot->GetPilotIcon(ItemLook::Into(*Pilot));
            }
        }
        if (const auto* own = record.mPilotDataDic_.TryGet(record.mCurPilotType_))
            Text_PilotLevel->SetText(Format(ItemLook::FormatOf(*Text_PilotLevel), own->level));
    }
    ShowStage();
    Text_KillEnemy_Num->SetText(Counts::CountText(record.mKillCount_));
}

void UI_PlayerInfo::ShowStage() {
    const PlayerInfo& record = *mPlayerInfo;
    const StageCatalogue& stages = Running<StageCatalogue>();
    const int count = stages.GetAllStagesCount();
    // With no stages there is no last one to fall back on, and the indexing below would run out of
    // the list.
    if (count <= 0) return;
    std::shared_ptr<StageData> stage;
    if (record.mStage_ < count) {
        // The stored stage counts from 0 and the shown one from 1: stage 4 with wave 7 reads
        // "5-7", and with wave 0 just "5".
        stage = stages.mAllStageDataList_[std::max(0, record.mStage_)];
        // A stage not yet begun shows its number alone, not a wave 0.
        Text_Stage_Num->SetText(record.mWave_ > 0 ? Format("{0}-{1}", record.mStage_ + 1, record.mWave_)
                                                  : std::to_string(record.mStage_ + 1));
    } else {
        // A record past the last stage shows that last stage as finished: sort id 59 with 20 waves
        // reads "60-20".
        stage = stages.mAllStageDataList_[count - 1];
        Text_Stage_Num->SetText(Format("{0}-{1}", stage->mSortId_ + 1, stage->mWaveCount_));
    }
    const int difficulty = static_cast<int>(stage->mStageDf_);
    Icon_StageSimple.SetActive(difficulty == 0);
    Icon_StageHard.SetActive(difficulty == 1);
    Icon_StageHell.SetActive(difficulty == 2);
}

// Draws the avatar and the name from one of three sources: the social account for the player's own
// signed-in card, the running profile for the own card otherwise, and the record for another
// player. It runs again when the avatar or the login changes.
void UI_PlayerInfo::RefreshAvatar() {
    if (!mPlayerInfo) return;
    const FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    std::shared_ptr<AvatarData> avatar;
    // The social account dictates the name and the picture here, so the buttons that would change
    // them are hidden.
    if (mSelfTag && social.islogin()) {
        Btn_ChangeAvatar.SetActive(false);
        Btn_ChangeName.SetActive(false);
        ShowName(social.fbname());
        ShowSocialPicture(*Avatar, social.fbpicture());
        return;
    }
    if (mSelfTag) {
        avatar = Running<AvatarCatalogue>().GetCurAvatarData();
    } else {
        avatar = Running<AvatarCatalogue>().GetAvatarDataByIndex(mPlayerInfo->mIconIndex_);
        // Another player's own picture comes with the downloaded avatars.
        if (!mAvatarUrl.empty()) {
            Node& image = Avatar->GetNode();
            // The component is reused if it is there, so a repeated refresh does not stack several
            // on one image.
            const auto picture =
                image.GetComponent<FBAvatar>() ? image.GetComponent<FBAvatar>() : image.AddComponent<FBAvatar>();
            picture->SetData(mUuid, mAvatarUrl);
        }
    }
    if (!avatar) return;
    if (Manager<SessionFlags>().mStyleTag_) {
        avatar->GetIconEN(ItemLook::Into(*Avatar));
    } else {
        avatar->GetIcon(ItemLook::Into(*Avatar));
    }
    ShowName(mSelfTag ? Running<PlayerProfile>().PlayerName() : mPlayerInfo->mNameStr_);
}

void UI_PlayerInfo::ShowName(const std::string& name) {
    // The field only shows the name, and an input field keeps its size and cuts what runs past its box: the name gets
    // the largest size, down to the label's least, at which it fits whole.
    if (const Handle<Text> label = InputName->GetLabel()) {
        // The label's first size is remembered once. Without it, a long name would shrink the
        // label for good and a shorter one after it would stay small.
        if (!mNameSize_) mNameSize_ = label->FontSize();
        // The full size is restored before measuring, so the fit does not start from the size of
        // the previous name.
        label->SetFontSize(*mNameSize_);
        label->SetFontSize(std::floor(label->BestFitSizeOf(name)));
    }
    InputName->SetText(name);
}

void UI_PlayerInfo::RefreshGenderIcons() {
    const int sex = mPlayerInfo->mSexIndex_;
    Icon_Chat_Gender_Male.SetActive(sex == eMale);
    Icon_Chat_Gender_Female.SetActive(sex == eFemale);
    Icon_Chat_Gender_Private.SetActive(sex != eMale && sex != eFemale);
}

// Shows the largest unit and the next one below it, leaving out a second unit of zero. 3725
// seconds give 1 hour and 2 minutes, with the 5 seconds dropped; 3605 give 1 hour alone; 125 give
// 2 minutes and 5 seconds; 0 gives 0 seconds.
std::string UI_PlayerInfo::GetTimeStr(int64_t seconds) {
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds - 3600 * hours) / 60;
    const int64_t rest = seconds % 60;
    const auto unit = [](int tip, int64_t value) { return Format(Tips::GetShowText(tip), value); };
    if (hours >= 1)
        return minutes >= 1 ? unit(kHoursTip, hours) + " " + unit(kMinutesTip, minutes) : unit(kHoursTip, hours);
    if (minutes >= 1)
        return rest >= 1 ? unit(kMinutesTip, minutes) + " " + unit(kSecondsTip, rest) : unit(kMinutesTip, minutes);
    return unit(kSecondsTip, rest);
}

// Decides whether one more character may follow the text. The length is counted in UTF-16 units at
// two bytes each, although the text itself is UTF-8, so an ASCII letter and a Chinese character
// cost the same.
bool UI_PlayerInfo::AcceptsNameCharacter(const std::string& text, char32_t character, int byteLimit) {
    size_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character whose first byte has been counted
        // already.
        if ((byte & 0xC0) == 0x80) continue;
        // A character past the basic plane takes two UTF-16 units.
        units += byte >= 0xF0 ? 2 : 1;
    }
    units += character > 0xFFFF ? 2 : 1;
    // A limit of 12 allows six units: with five letters typed, a sixth fits, but an emoji of two
    // units makes seven and is refused. A limit of 0 or less sets no bound.
    if (byteLimit > 0 && units * 2 > static_cast<size_t>(byteLimit)) return false;
    // The character that would open a markup tag is refused whatever the length.
    return character != U'<';
}

// Equipment, planes and pilots.

Handle<Node> UI_PlayerInfo::SlotAnchor(int slot) {
    // The place in this list is the slot's number, the same that InitEquipments casts to
    // EquipGoodPos, so the order must match that enum.
    const Handle<Node> anchors[kSlots] = {*WeaponPos,      *ArmorPos,        *LeftChipPos,       *RightChipPos,
                                          *LeftWingmanPos, *RightWingmanPos, *LeftSkillEquipPos, *RightSkillEquipnPos};
    return slot >= 0 && slot < kSlots ? anchors[slot] : Handle<Node>();
}

void UI_PlayerInfo::InitEquipments() {
    // Created here because the crystal badges below need it. They read the record's sockets
    // directly, so the bonus tables may still be empty at this point.
    mFiguresOf_.emplace(mPlayerInfo);
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto* piece = mPlayerInfo->mEquipedEquipmentDic_.TryGet(static_cast<EquipGoodPos>(slot));
        if (!piece || !*piece) continue;
        const Handle<ItemEquip> cell = ItemEquip::CreateItemEquipFromPool(*piece);
        if (!cell) continue;
        // The cell comes from a pool, so its position and scale are set explicitly after it is put
        // under the slot.
        cell->GetNode().SetParent(SlotAnchor(slot), Keep::eLocal);
        cell->GetNode().SetLocalPosition(Vec3(0.f));
        // The slot's frame is smaller than a cell.
        cell->GetNode().SetLocalScale(Vec3(kSlotCellScale));
        cell->mEquipedPos = static_cast<EquipGoodPos>(slot);
        cell->SetEquipState(ItemEquip::EquipState::eNormal);
        cell->JustShowEquipment(true);
        cell->SetOtherEquipTag(true);
        // The list is what lets OnDisposed give the cells back to the pool.
        mEquipedItemList.push_back(cell);
        const int tier = mFiguresOf_->GetCrystalLevelByEquipPos(slot);
        if (tier >= 0) cell->ShowCrystalCore(tier);
    }
}

void UI_PlayerInfo::InitPlaneList() {
    // The item in the layout is only the template for the copies, so it is hidden and each copy is
    // switched on.
    PlaneItem.SetActive(false);
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    // Orders the planes by sort id, one pass for each value from 0 to the number of planes less
    // one. A plane whose id lies outside that range does not appear, and planes with equal ids
    // follow each other in the table's order.
    for (int sort = 0; sort < static_cast<int>(planes.size()); ++sort) {
        for (const auto& [index, plane] : planes) {
            if (!plane || plane->mSortID_ != sort) continue;
            const auto* own = mPlayerInfo->mPlaneDataDic_.TryGet(index);
            // A plane that the record does not know gets no cell, while a known one that is not
            // owned still gets one.
            if (!own) continue;
            const Handle<Node> cell = Instantiate(*PlaneItem, PlaneItem->Parent());
            cell->SetActive(true);
            cell->GetComponent<PlaneItemSAComponent>()->InitWithData(plane, mPlayerInfo->mCurPlaneIndex_, own->owned,
                                                                     own->level);
        }
    }
    // The strip starts where its template lies; the arrows move it from there.
    if (mTargetPos == Vec3(0.f)) mTargetPos = ScrollContent->LocalPosition();
    // Puts the strip at the remembered target, which MoveStrip updates; a zero target means that
    // none has been taken yet.
    ScrollContent->SetLocalPosition(mTargetPos);
}

void UI_PlayerInfo::InitPilotList() {
    PilotItem.SetActive(false);
    // The same limit as in ProfileFigures, so a pilot shown as owned here is one whose bonuses can
    // count.
    const bool pilotsCount = mPlayerInfo->mStage_ >= UnlockStages::UL_PilotUpgrade;
    for (const auto& [type, pilot] : Running<Roster>().mAllPilotDataDic_) {
        const auto* own = mPlayerInfo->mPilotDataDic_.TryGet(type);
        if (!pilot || !own) continue;
        const Handle<Node> cell = Instantiate(*PilotItem, PilotItem->Parent());
        cell->SetActive(true);
        // Portraits count only once the owner has reached the pilots' stage.
        cell->GetComponent<PilotItemSAComponent>()->InitWithData(pilot, static_cast<int>(mPlayerInfo->mCurPilotType_),
                                                                 own->owned && pilotsCount, own->level);
    }
    if (mTargetPosPilot == Vec3(0.f)) mTargetPosPilot = ScrollContentPilot->LocalPosition();
    ScrollContentPilot->SetLocalPosition(mTargetPosPilot);
    // An earlier routine is stopped first, or two of them could each place a model on the stage.
    mModelRoutine_.Stop();
    mModelRoutine_ = StartRoutine(RefreshPlaneModelInPlayerInfo(true), "RefreshPlaneModelInPlayerInfo");
}

void UI_PlayerInfo::InitFigures() {
    // InitEquipments has normally made the object already; this covers a call without it.
    if (!mFiguresOf_) mFiguresOf_.emplace(mPlayerInfo);
    // All three tables have to be filled before the calculation, which would take an empty one as
    // no bonuses at all.
    mFiguresOf_->InitExtraAB();
    mFiguresOf_->InitPlaneAB();
    mFiguresOf_->InitPilotAB();
    mFigures_ = mFiguresOf_->CalculateAtkAndHp();
    Text_Attack_Num->SetText(Counts::CountText(mFigures_.attack));
    Text_Hp_Num->SetText(Counts::CountText(mFigures_.hp));
    Text_Power_Num->SetText(Counts::CountText(mFigures_.power));
}

// Slides one strip by a step. OprateTag is a lock shared by both strips: a tap during a slide is
// ignored, so the next start is read from a resting position and not from the middle of a move.
void UI_PlayerInfo::MoveStrip(Handle<Node> content, float step) {
    if (!OprateTag || !content) return;
    OprateTag = false;
    // Unbounded: the strip can be moved past its ends.
    const Vec3 at = content->LocalPosition();
    const Vec3 target(at.x + step, at.y, at.z);
    (content == Handle<Node>(&*ScrollContent) ? mTargetPos : mTargetPosPilot) = target;
    // Only the end of the tween opens the lock again.
    Tween(this).MoveLocal(content, target, kStripSeconds).OnComplete([this] { OprateTag = true; });
}

// Loads the current plane's model onto the stage and, for a complete suit, adds the suit's effect.
// It waits at several points, during which the card may go away, so the handles are checked again
// after each load.
Routine UI_PlayerInfo::RefreshPlaneModelInPlayerInfo(bool first) {
    co_await NextFrame();
    if (first) mAnchors.Take();
    const auto* planeEntry = Running<Roster>().mAllPlaneDataDic_.TryGet(mPlayerInfo->mCurPlaneIndex_);
    // A shared pointer of its own keeps the plane's data alive across the waits below.
    const std::shared_ptr<PlayerPlaneData> plane = planeEntry ? *planeEntry : nullptr;
    // The suit counts only when all six of its slots are worn, and all carry it.
    int suit = -1;
    bool suitCounts = true;
    for (int slot = 0; slot < kSuitSlots; ++slot) {
        const auto* piece = mPlayerInfo->mEquipedEquipmentDic_.TryGet(static_cast<EquipGoodPos>(slot));
        if (!piece || !*piece) {
            suitCounts = false;
            break;
        }
        // The piece in slot 0 sets the suit that the others are compared with: suits 3, 3, 3, 3,
        // 3, 3 count, while one 5 or 0 among them rules the effect out.
        if (slot == 0) suit = (*piece)->mSuitIndex_;
        if ((*piece)->mSuitIndex_ != suit) suitCounts = false;
    }
    if (!plane || plane->mModelPath_.empty() || !mAnchors.show) co_return;

    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, plane->mModelPath_, prefab);
    // The show anchor may have been cleared by OnDisposed while the prefab was loading.
    if (!prefab || !mAnchors.show) co_return;
    // Our models are flat pictures that already face the model camera: turned as a model that lies flat would be,
    // the card would see it edge on.
    const Handle<Node> model = ModelStage::Place(*prefab, mAnchors.show, Vec3(0.f), false);
    Handle<Node> suitAnchor;
    // A model with PlayerPlaneInfo names its own parts, animator and suit anchor. For one without
    // it, the children are taken instead and the anchor is looked up by the name "FX_suit". Either
    // way the parts go to the model layer.
    if (const auto info = model->GetComponent<PlayerPlaneInfo>()) {
        for (const Handle<Node>& part : info->mAllChildrenObject_) {
            if (part) ModelStage::SetLayerAll(*part, kModelLayer);
        }
        PlaneAnchors::PlayShow(info->mAnimator_);
        suitAnchor = info->mSuitTrans_;
    } else {
        for (const Handle<Node>& child : model->Children()) ModelStage::SetLayerAll(*child, kModelLayer);
        PlaneAnchors::PlayShow(model->GetComponentInChildren<Animator>());
        suitAnchor = model->FindDescendant("FX_suit");
    }

    const auto* suitEntry = Running<EquipmentCatalogue>().GetSuitDataDic().TryGet(suit);
    // Pieces without a suit can all agree on 0, so the index is tested as well as the match.
    if (!suitCounts || suit <= 0 || suit == kSuitWithoutEffect || !suitEntry || !*suitEntry || !suitAnchor) co_return;
    const SuitData& suitData = **suitEntry;
    // A suit made for the current plane shows its special effect, and on any other plane its
    // common one. A negative plane index names no plane and leads to the common effect.
    const std::string effect =
        suitData.mSuitPlaneIndex_ >= 0 && suitData.mSuitPlaneIndex_ == mPlayerInfo->mCurPlaneIndex_
            ? suitData.mSuitSpecialEffect_
            : suitData.mSuitEffect_;
    if (effect.empty()) co_return;
    co_await Assets::AwaitPrefab(*this, effect, prefab);
    if (!prefab || !suitAnchor) co_return;
    // The effect is loaded after the model's layers were set, so it needs the model layer of its
    // own.
    ModelStage::SetLayerAll(*Instantiate(*prefab, suitAnchor), kModelLayer);
}

// The three pop-ups.

UI_PlayerInfo::PopUp UI_PlayerInfo::RenamePopUp() {
    // A pop-up is the group that fades, the panel that plays its entrance and the controls that
    // are locked meanwhile. It is put together from the views at each call, so nothing has to be
    // stored.
    return {*Panel_Rename, *Popup_Rename, {*Btn_Close_Rename, *Btn_Confirm, *InputName_Rename}};
}

UI_PlayerInfo::PopUp UI_PlayerInfo::GenderPopUp() {
    return {*Panel_SelectGender,
            *Popup_SelectGender,
            {*Btn_Gender_Private, *Btn_Gender_Female, *Btn_Gender_Male, *Btn_Confirm_SelectGender}};
}

UI_PlayerInfo::PopUp UI_PlayerInfo::StatusPopUp() {
    return {*Panel_PersonalStatus_Edit,
            *Popup_PersonalStatus_Edit,
            {*Btn_Close_PersonalStatus_Edit, *Btn_Confirm_PersonalStatus_Edit, *InputField_PersonalStatus_Edit}};
}

// A pop-up that is fading out still counts as open, since its node stays active until the fade
// ends.
bool UI_PlayerInfo::IsOpen(const PopUp& popUp) const {
    return popUp.group && popUp.group->GetNode().IsActiveSelf();
}

// Fades a pop-up in with its controls locked, then unlocks them and runs the callback, if there is
// one.
void UI_PlayerInfo::OpenPopUp(const PopUp& popUp, std::function<void()> opened) {
    for (const auto& control : popUp.controls) control->SetInteractable(false);
    popUp.group->GetNode().SetActive(true);
    // Set to clear after activation, so the fade starts from nothing even though an earlier
    // showing left the group opaque.
    popUp.group->SetAlpha(0.f);
    popUp.panel->SetLocalScale(Vec3(1.f));
    if (const auto base = popUp.panel->GetComponent<UI_Base>()) base->RunEnterAction();
    // The pop-up is captured by value: the caller passes a temporary that is gone long before the
    // fade ends.
    Tween(this).Fade(popUp.group, 1.f, kPopUpFadeSeconds).OnComplete([popUp, opened = std::move(opened)] {
        for (const auto& control : popUp.controls) {
            if (control) control->SetInteractable(true);
        }
        // Runs after the unlocking, so a callback that focuses an input field finds it ready for
        // input.
        if (opened) opened();
    });
}

void UI_PlayerInfo::ClosePopUp(const PopUp& popUp) {
    if (!IsOpen(popUp)) return;
    const auto backdrop = popUp.group->GetComponent<UI_EventExtend>();
    // The backdrop takes no taps during the fade, so a second tap cannot start another close. It
    // is enabled again at the end, ready for the next opening.
    if (backdrop) backdrop->SetEnabled(false);
    for (const auto& control : popUp.controls) control->SetInteractable(false);
    if (const auto base = popUp.panel->GetComponent<UI_Base>()) base->RunOutAction();
    Tween(this).Fade(popUp.group, 0.f, kPopUpFadeSeconds).OnComplete([group = popUp.group, backdrop] {
        if (backdrop) backdrop->SetEnabled(true);
        // The node is switched off only now; done earlier, it would cut the fade short.
        if (group) group->GetNode().SetActive(false);
    });
}

void UI_PlayerInfo::OnBackKey() {
    // The back key closes one pop-up at a time; the card only when none is open.
    for (const PopUp& popUp : {RenamePopUp(), GenderPopUp(), StatusPopUp()}) {
        if (IsOpen(popUp)) {
            ClosePopUp(popUp);
            BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBackKey(); });
            return;
        }
    }
    CloseCard();
}

void UI_PlayerInfo::OpenRename() {
    // The listener of the rename button does not check this, unlike those for gender and status.
    if (!IsEditable()) return;
    InputName_Rename->SetText(InputName->GetText());
    OpenPopUp(RenamePopUp(), [input = Handle<InputField>(&*InputName_Rename)] {
        if (input) input->Focus();
    });
}

void UI_PlayerInfo::ConfirmRename() {
    const std::string name = InputName_Rename->GetText();
    // An empty or unchanged name sends no request and leaves the pop-up open.
    if (name.empty() || name == Running<PlayerProfile>().PlayerName()) return;
    const Pin pin(this);
    const Handle<UI_PlayerInfo> card(this);
    // The name changes only once the request has succeeded. On failure a tip shows, and the pop-up
    // stays open with the typed text.
    PlaneTcpOp::UpDataUserName(name, [this, pin, card, name](bool success) {
        if (!success) {
            Running<Tips>().ShowTips(kRenameFailedTip);
            return;
        }
        // The profile takes the new name before the card is checked, so a reply that arrives after
        // the card has closed still counts. What follows touches the card and needs it alive.
        Running<PlayerProfile>().SetPlayerName(name);
        if (!card) return;
        mPlayerInfo->mNameStr_ = name;
        ShowName(name);
        mBaseInfoChangeTag = true;
        ClosePopUp(RenamePopUp());
    });
}

void UI_PlayerInfo::OpenGender() {
    const int sex = Running<PlayerProfile>().mSexIndex_;
    const Handle<Toggle> current = sex == eMale     ? *Btn_Gender_Male
                                   : sex == eFemale ? *Btn_Gender_Female
                                                    : *Btn_Gender_Private;
    // The toggle is set without telling its listeners, since showing the stored choice is not a
    // choice by the player.
    current->SetOnSilently(true);
    Img_Set_Male.SetActive(sex == eMale);
    Img_Set_Female.SetActive(sex == eFemale);
    Img_Set_Private.SetActive(sex != eMale && sex != eFemale);
    OpenPopUp(GenderPopUp(), {});
}

// Applies a gender as soon as its toggle is turned on; the confirm button only closes the pop-up.
// The same value again changes nothing and marks nothing for saving.
void UI_PlayerInfo::ChooseGender(int sex) {
    PlayerProfile& profile = Running<PlayerProfile>();
    if (sex == profile.mSexIndex_) return;
    Img_Set_Male.SetActive(sex == eMale);
    Img_Set_Female.SetActive(sex == eFemale);
    Img_Set_Private.SetActive(sex == ePrivate);
    profile.mSexIndex_ = sex;
    // The profile is what gets saved and the record is what the card draws from, so both take the
    // value before the icons are refreshed.
    mPlayerInfo->mSexIndex_ = sex;
    mBaseInfoChangeTag = true;
    RefreshGenderIcons();
}

void UI_PlayerInfo::OpenStatus() {
    // The field starts from the stored status and not from the label, which may be showing the tip
    // for an empty one.
    InputField_PersonalStatus_Edit->SetText(Running<PlayerProfile>().mSignStr_);
    OpenPopUp(StatusPopUp(), [input = Handle<InputField>(&*InputField_PersonalStatus_Edit)] {
        if (input) input->Focus();
    });
}

void UI_PlayerInfo::ConfirmStatus() {
    PlayerProfile& profile = Running<PlayerProfile>();
    const std::string text = InputField_PersonalStatus_Edit->GetText();
    // An unchanged text leaves the pop-up open. An empty one is accepted when it differs: it
    // clears the status, and the label goes back to the tip.
    if (text == profile.mSignStr_) return;
    profile.mSignStr_ = text;
    mPlayerInfo->mSignStr_ = text;
    Text_PersonalStatus->SetText(text.empty() ? Tips::GetShowText(kEmptyStatusTip) : text);
    mBaseInfoChangeTag = true;
    ClosePopUp(StatusPopUp());
}

void UI_PlayerInfo::CloseCard() {
    mAnchors.GiveBack();
    // The button and the panel are disabled before closing, so that no further tap reaches them
    // while the window goes.
    Btn_Close->SetInteractable(false);
    Panel_PlayerInfo->SetEnabled(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    Close(true);
}

void UI_PlayerInfo::OnDisposed() {
    // Stopped first, so the routine does not go on placing a model while the card is taken apart.
    mModelRoutine_.Stop();
    // The edits of one visit are written together here, and a card that was only looked at writes
    // nothing. The local save also happens while the game is quitting; only the commit to the back
    // end is skipped then.
    if (mBaseInfoChangeTag && HasManager()) {
        ProfileSections::SavePlayerInfo(CurrentArchive(), true);
        const PlayerProfile& profile = Running<PlayerProfile>();
        const PlaneSelection& selection = Manager<PlaneSelection>();
        // Not while the game shuts down: the back end may have gone already.
        if (!Engine::Current().IsQuitting())
            BackEndRequests::CommitPlayerInfo(profile.mAvatarIndex_, Running<PlayerProfile>().PlayerName(),
                                              selection.mCurSelectedPlaneIndex_, selection.mCurSelectedPilot_,
                                              profile.mSexIndex_, profile.mSignStr_, [](bool) {});
    }
    if (const auto pool = PoolManager::GetInstance()) {
        for (const Handle<ItemEquip>& cell : mEquipedItemList) {
            // The cells belong to the pool and are stored there again; a cell that has already
            // gone is skipped.
            if (cell) cell->PoolStore();
        }
    }
    UI_Manager::Refresh("ShowPlaneOrDice", "false");
    // Clears the anchor that RefreshPlaneModelInPlayerInfo tests after its loads.
    mAnchors.ClearShow();
    // Takes back the pieces that Init handed out, so no other player's equipment stays behind once
    // the card is gone.
    if (HasManager()) Running<WornEquipment>().otherPlayerEquipedData.clear();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_PlayerInfo::ShowLog(std::string_view text) {
    Log::Info("[ UI_PlayerInfo:]{}", text);
}

REGISTER_CLASS(UI_PlayerInfo, UI_WindowBase, mCellWidth);
