#include "ui/pvp/UI_PvpMatch.h"

#include <nlohmann/json.hpp>

#include "battle/player/model/PlayerPlaneInfo.h"
#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "data/Edition.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/loading/AddressableAssetLoader.h"
#include "data/profile/AvatarData.h"
#include "data/profile/PlayerInfo.h"
#include "engine/animation/animator/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "framework/json/Json.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/BattleTypes.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/PvpStanding.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/Roster.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "net/RequestResets.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/DotSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/hangar/ModelStage.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kTickFrames = 60;
constexpr int kSilentTip = 168;
constexpr int kDuelActivity = 11;
constexpr float kSecondsToBattle = 3.f;
constexpr float kSlotCellScale = 0.72f;
constexpr const char* kNotice = "NotifyPvpRoom";
/// The latest lines of a quick start's chat room that are read for the other player's offer of a room.
constexpr int kOffersRead = 20;

enum class RoomAction { eMembers = 1, eLeft = 2, eReconnecting = 3 };

/// The room whose entry fee is asked for and not yet answered. The server takes every fee that it is asked for, and
/// each answer starts a hand-over, so a rival heard again meanwhile, or another room's rival that came in the same
/// tick, would pay twice for one duel. The ask is held with the count of the game's drops of every request when it
/// was made: one made before the last drop, as the game's start over from the splash, will never be answered.
PerRun<std::optional<uint64_t>> sFeeAskedAt;
PerRun<Handle<UI_PvpMatch>> sAskingRoom;

bool FeeAsked() {
    return *sFeeAskedAt == request_resets::Count();
}

bool AsksFee(const UI_PvpMatch& room) {
    return *sAskingRoom && sAskingRoom->Get() == &room;
}

}  // namespace

void UI_PvpMatch::OnInit(const std::string& roomId, PvpModeType type, PvpLevelDataType levelType,
                         PvpFriendlyType friendlyType, bool isCreateRoomMode, bool isEnterGame, bool isAddRobbot,
                         bool isChatPvp) {
    mPvpModeType_ = type;
    PvpMatch::mPvpModeType_ = type;
    mPvpLevelDataType_ = levelType;
    mPvpFriendlyType_ = friendlyType;
    PvpMatch::mPvpFriendlyType_ = friendlyType;
    // A quick start's room is a chat topic, no number to give anyone: it shows as what it is.
    Text_Room_Num->SetText(isAddRobbot ? Localizer::Get("Pvp_QuickStart") : roomId);
    if (isAddRobbot) mQuickTopic_ = roomId;
    if (isCreateRoomMode) {
        Text_Room_Num_1->SetText(roomId);
        Bg_Room_Num_1.SetActive(true);
    }
    mRoomId_ = roomId;
    PvpMatch::mRoomId_ = roomId;
    mStartUpdate_ = !isEnterGame;
    mIsAddRobbot_ = isAddRobbot;
    mIsChatPvp_ = isChatPvp;
    if (!isEnterGame) RegisterNotifyPvpRoomEvent();
}

void UI_PvpMatch::OnInitByMatch(PvpModeType type, PvpLevelDataType levelType) {
    mPvpModeType_ = type;
    PvpMatch::mPvpModeType_ = type;
    mPvpLevelDataType_ = levelType;
    mStartUpdate_ = true;
    Bg_Room_Num.SetActive(false);
}

void UI_PvpMatch::SetMatchPlayerUUIDList(const std::vector<std::string>& uuids) {
    for (const std::string& uuid : uuids) PvpMatch::AddPvpMatchPlayerUUIDToList(uuid);
}

void UI_PvpMatch::RegisterNotifyPvpRoomEvent() {
    // One room listens at a time: the chat's, or an older room's, listener goes.
    if (const auto manager = UI_Manager::GetInstance()) manager->UnRegisterRefreshEvent(kNotice);
    if (mPvpModeType_ != PvpModeType::eFriendshipPvp) return;
    Listen(kNotice, [this](const std::string& text) { OnNotifyPvpRoom(text); });
}

void UI_PvpMatch::Init() {
    Bg_PlayerInfo.SetActive(false);
    mAnchors_.Take();
    Btn_Back->OnClick.Add(this, [this] { Leave(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (Btn_Back && Btn_Back->GetNode().IsActive()) Leave();
    });
}

void UI_PvpMatch::Leave() {
    // The room is given up on the server too, so that nobody joins it to wait for a player who has gone; a room that
    // hands over to its paid duel, or whose fee is asked for, is still fought.
    if (!mHandsOver_ && !AsksFee(*this)) {
        if (const auto room = PvpMatch::RoomNumber(mRoomId_)) PlaneTcpOp::LeavePvpRoom(*room, {});
    }
    mAnchors_.GiveBack();
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

void UI_PvpMatch::Update() {
    if (Time::FrameCount() % kTickFrames != 0 || !mStartUpdate_) return;
    Tick();
}

void UI_PvpMatch::Tick() {
    ++mWaitingTime_;
    if (mIsAddRobbot_ && !mMeeting_) SeekFellow();
    if (mWaitingTime_ >= mMaxWaitingTime_) {
        // A quick start whose second player never came to the room offered it has the computer's rival after all.
        if (!mQuickTopic_.empty() && !mIsAddRobbot_ && !mRival_ && !FeeAsked()) GiveUpMeeting();
        if (mIsAddRobbot_) {
            mMeeting_ = true;
            mStartUpdate_ = false;
            if (RobotDraw(Random::Range(0, 100)) == 0) {
                Btn_Back.SetActive(true);
            } else {
                Text_Join_1.SetActive(false);
                Text_Join_2.SetActive(true);
                UpdatePlayerInfo({}, true);
            }
        } else {
            // The way out comes back on every tick, the rival's card up or not.
            Btn_Back.SetActive(true);
        }
    }
    // A quick start's topic is no room of the server's: it gets no keep-alive.
    if (mWaitingTime_ % kKeepAliveTicks == 0) {
        if (const auto room = PvpMatch::RoomNumber(mRoomId_)) PlaneTcpOp::SetPvpInformation(*room, {}, {});
    }
}

void UI_PvpMatch::SeekFellow() {
    if (mQuickTopic_.empty()) return;
    const Pin pin(this);
    VantorChatService::GetUserListWithWithoutUserInfo(
        mQuickTopic_,
        [window = Handle<UI_PvpMatch>(this)](const std::vector<std::string>& members, const ChatError& error) {
            if (!window || error || !window->mIsAddRobbot_ || window->mMeeting_ || !window->mStartUpdate_) return;
            const std::string& own = BackEndEnvelope::UUID();
            std::string fellow;
            for (const std::string& member : members) {
                // A member is named by its uuid, or by its client id, which puts the app id before it.
                const std::string uuid =
                    member.substr(member.rfind(':') == std::string::npos ? 0 : member.rfind(':') + 1);
                if (!uuid.empty() && uuid != own) fellow = uuid;
            }
            window->mFellow_ = fellow;
            if (fellow.empty()) return;
            if (own < fellow) {
                window->OfferRoom();
            } else {
                window->LookForOffer();
            }
        });
}

void UI_PvpMatch::OfferRoom() {
    mMeeting_ = true;
    const Pin pin(this);
    PlaneTcpOp::CreatePvpRoom(
        static_cast<int>(mPvpFriendlyType_), [window = Handle<UI_PvpMatch>(this)](bool success, int room, int) {
            if (!window) return;
            if (!success || room < 0) {
                window->mMeeting_ = false;
                return;
            }
            if (!window->StillMeets(room)) return;
            window->MeetInRoom(room);
            const PvpFriendlyType stake = window->mPvpFriendlyType_;
            Json offer;
            json::Put(offer, "roomId", room);
            json::Put(offer, "costType", PvpMatch::IsDiamondStake(stake) ? 1 : 0);
            json::Put(offer, "costNum", PvpMatch::FeeOf(stake));
            VantorChatService::TalkTo(window->mQuickTopic_, VTChatManager::mChatPvpTag_ + "|" + json::Compact(offer),
                                      Calendar::GetTimeStamp(false), {}, {});
        });
}

void UI_PvpMatch::LookForOffer() {
    const Pin pin(this);
    VantorChatService::GetTalkHistory(
        mQuickTopic_, 0, kOffersRead, true,
        [window = Handle<UI_PvpMatch>(this)](const std::vector<VantorMqttMsg>& lines, const ChatError& error) {
            if (!window || error || window->mMeeting_ || !window->mIsAddRobbot_ || !window->mStartUpdate_) return;
            for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
                const MqttMsg& said = line->mqttMsg;
                if (said.sender() != window->mFellow_ || !VTChatManager::IsPvpLine(said.content())) continue;
                const auto parts = Split(said.content(), "|");
                if (parts.size() < 2) continue;
                Json offer;
                try {
                    offer = json::Parse(parts[1]);
                } catch (const std::exception&) {
                    continue;
                }
                const auto room = json::Int(offer, "roomId");
                if (!room || *room <= 0 || std::ranges::count(window->mTriedRooms_, *room) != 0) continue;
                window->mTriedRooms_.push_back(*room);
                window->mMeeting_ = true;
                const Pin pin(window.Get());
                PlaneTcpOp::JoinPvpRoom(false, *room, static_cast<int>(window->mPvpFriendlyType_),
                                        [window](bool success, int joined, int, const std::string&) {
                                            if (!window) return;
                                            if (!success || joined < 0) {
                                                window->mMeeting_ = false;
                                                return;
                                            }
                                            if (window->StillMeets(joined)) window->MeetInRoom(joined);
                                        });
                return;
            }
        });
}

void UI_PvpMatch::GiveUpMeeting() {
    if (const auto room = PvpMatch::RoomNumber(mRoomId_)) PlaneTcpOp::LeavePvpRoom(*room, {});
    if (const auto manager = UI_Manager::GetInstance()) manager->UnRegisterRefreshEvent(kNotice);
    mIsAddRobbot_ = true;
    mRoomId_ = mQuickTopic_;
    PvpMatch::mRoomId_ = mRoomId_;
    Text_Room_Num->SetText(Localizer::Get("Pvp_QuickStart"));
}

/// A room of the pair's that comes after the wait has given up on it is left at once.
bool UI_PvpMatch::StillMeets(int room) {
    if (mIsAddRobbot_ && mStartUpdate_) return true;
    PlaneTcpOp::LeavePvpRoom(room, {});
    mMeeting_ = false;
    return false;
}

void UI_PvpMatch::MeetInRoom(int room) {
    mIsAddRobbot_ = false;
    mRoomId_ = std::to_string(room);
    PvpMatch::mRoomId_ = mRoomId_;
    Text_Room_Num->SetText(mRoomId_);
    RegisterNotifyPvpRoomEvent();
}

void UI_PvpMatch::OnNotifyPvpRoom(const std::string& text) {
    if (mIsAddRobbot_ || text.empty()) return;
    const std::vector<std::string> fields = Split(text, "|");
    if (fields.size() != 3) {
        Running<Tips>().ShowTips(Format(Localizer::Get("PvpRoom_NoticeGarbled"), text), true);
        return;
    }
    const std::vector<std::string> uuids = PvpMatch::SplitMembers(fields[1]);
    const auto action = TryParse<int>(fields[2]);
    if (!action) return;
    switch (static_cast<RoomAction>(*action)) {
        case RoomAction::eReconnecting:
            return Running<Tips>().ShowTips(Localizer::Get("玩家正在重连!"), true);
        case RoomAction::eLeft:
            return Running<Tips>().ShowTips(Localizer::Get("玩家已经离开房间!"), true);
        case RoomAction::eMembers:
            if (uuids.size() < 2) return;
            for (const std::string& uuid : uuids) {
                PvpMatch::AddPvpMatchPlayerUUIDToList(uuid);
                if (uuid != BackEndEnvelope::UUID()) UpdatePlayerInfo(uuid, false);
            }
            return;
    }
}

void UI_PvpMatch::UpdatePlayerInfo(const std::string& uuid, bool isRobbot) {
    // While a paid room hands over to its battle, no rival comes to any room: that battle is the one fought, and its
    // fee is paid once.
    if (*PvpMatch::mIsEnteringBattle_) return;
    // Nor while a fee is asked for; another room than the one that asked keeps its way back.
    if (FeeAsked()) {
        if (!AsksFee(*this)) Btn_Back.SetActive(true);
        return;
    }
    if (isRobbot) {
        PvpMatch::InsertPvpRobot();
        return ShowRival(*PvpMatch::mPvpRobbotPlayerInfo_);
    }
    const Pin pin(this);
    PlaneTcpOp::GetPlayerInfo(uuid,
                              [window = Handle<UI_PvpMatch>(this)](bool success, std::shared_ptr<PlayerInfo> info) {
                                  if (!window) return;
                                  if (!success || !info) {
                                      window->Btn_Back.SetActive(true);
                                      return;
                                  }
                                  window->ShowRival(std::move(info));
                              });
}

void UI_PvpMatch::ShowRival(std::shared_ptr<PlayerInfo> info) {
    if (!info || *PvpMatch::mIsEnteringBattle_) return;
    if (FeeAsked()) {
        if (!AsksFee(*this)) Btn_Back.SetActive(true);
        return;
    }
    mRival_ = std::move(info);
    for (const View<Node>* hidden : {&Text_Join_1, &Bg_GameMatch, &Bg_Room_Num_1}) hidden->SetActive(false);
    Btn_Back.SetActive(false);
    Text_Join_2.SetActive(true);
    Bg_PlayerInfo.SetActive(true);
    FillProfile();
    if (!*SessionFlags::IsUseTcp) return WebSocketOpenEvent(true);
    const Pin pin(this);
    sFeeAskedAt = request_resets::Count();
    sAskingRoom = Handle<UI_PvpMatch>(this);
    PlaneTcpOp::PvpEnterCost(static_cast<int>(mPvpFriendlyType_), [window = Handle<UI_PvpMatch>(this)](bool success) {
        sFeeAskedAt->reset();
        if (window) window->WebSocketOpenEvent(success);
    });
}

void UI_PvpMatch::WebSocketOpenEvent(bool success) {
    if (!success) {
        Running<Tips>().ShowTips(kSilentTip);
        // No duel starts. A room that the computer's rival joined has stopped its clock, which alone would show the
        // way back: the player may leave at once.
        Btn_Back.SetActive(true);
        return;
    }
    Manager<CurrentBattle>().SetCurrentActivityModeType(kDuelActivity, true);
    Running<StageCatalogue>().SetCurrentPvpData(mPvpLevelDataType_);
    PvpMatch::mIsPvpUpdate_ = true;
    PvpMatch::mIsEnteringBattle_ = true;
    mHandsOver_ = true;
    facets::CurrentManager().StartRoutine(WaitToBattle(mPvpFriendlyType_, mIsAddRobbot_, mIsChatPvp_), "WaitToBattle");
    int& opened = Manager<AnalyticsCounters>().mPvpOpenNumber;
    ++opened;
    KeloSdk::Instance().TrackVelkEvent("join_pvp", "value," + std::to_string(opened));
    DotSections::saveDotData(CurrentArchive(), true);
}

Routine UI_PvpMatch::WaitToBattle(PvpFriendlyType friendlyType, bool isAddRobbot, bool isChatPvp) {
    const struct Entered {
        ~Entered() { PvpMatch::mIsEnteringBattle_ = false; }
    } entered;
    {
        // The fee is paid: nothing that the menu puts up by itself meanwhile may lead to another battle.
        const battle_hand_over::Waiting waiting;
        co_await Seconds(kSecondsToBattle);
    }
    CostFee(friendlyType, isAddRobbot);
    Manager<PvpStanding>().mShowChatPvpMainUIByTag_ = isChatPvp ? 0 : 1;
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

void UI_PvpMatch::CostFee(PvpFriendlyType friendlyType, bool isAddRobbot) {
    const int fee = PvpMatch::FeeOf(friendlyType);
    if (fee == 0) return;
    const bool gems = PvpMatch::IsDiamondStake(friendlyType);
    if (isAddRobbot) {
        PvpStanding& standing = Manager<PvpStanding>();
        if (gems) {
            standing.SetPvpDiamondPool(fee);
        } else {
            standing.SetPvpCoinPool(fee);
        }
    }
    // The goods themselves went with the server's answer to the stake.
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(gems ? ItemType::eDiamond : ItemType::eGold,
                                                      gems ? "consume_diamond_pvp" : "consume_gold_pvp", -fee, false,
                                                      true);
}

// The rival's card.

int UI_PvpMatch::GetTalentChangeVal(TalentType type) const {
    return mFiguresOf_ ? mFiguresOf_->GetTalentChangeVal(type) : 0;
}

void UI_PvpMatch::InitExtraAB() {
    if (mFiguresOf_) mFiguresOf_->InitExtraAB();
}

void UI_PvpMatch::InitPlaneAB() {
    if (mFiguresOf_) mFiguresOf_->InitPlaneAB();
}

void UI_PvpMatch::InitPilotAB() {
    if (mFiguresOf_) mFiguresOf_->InitPilotAB();
}

int UI_PvpMatch::GetExtraAdditionChangeVal(ExtraSkillType type) const {
    return mFiguresOf_ ? mFiguresOf_->GetExtraAdditionChangeVal(type) : 0;
}

int UI_PvpMatch::GetPlaneAttributeVal(PlaneExtraABType type) const {
    return mFiguresOf_ ? mFiguresOf_->GetPlaneAttributeVal(type) : 0;
}

int UI_PvpMatch::GetPilotAttributeVal(PilotExtraABType type) const {
    return mFiguresOf_ ? mFiguresOf_->GetPilotAttributeVal(type) : 0;
}

Handle<Node> UI_PvpMatch::SlotAnchor(int slot) {
    const Handle<Node> anchors[kSlots] = {*WeaponPos,      *ArmorPos,        *LeftChipPos,       *RightChipPos,
                                          *LeftWingmanPos, *RightWingmanPos, *LeftSkillEquipPos, *RightSkillEquipnPos};
    return slot >= 0 && slot < kSlots ? anchors[slot] : Handle<Node>();
}

void UI_PvpMatch::FillProfile() {
    const PlayerInfo& record = *mRival_;
    // The card's figures count the rival's own planes, pilots and bonuses, as the player's card does, with the duel
    // card's power.
    mFiguresOf_.emplace(mRival_, ProfileFigures::Card::eDuel);
    InitExtraAB();
    InitPlaneAB();
    InitPilotAB();
    mFigures_ = mFiguresOf_->CalculateAtkAndHp();

    if (const auto avatar = Running<AvatarCatalogue>().GetAvatarDataByIndex(record.mIconIndex_)) {
        if (Manager<SessionFlags>().mStyleTag_) {
            avatar->GetIconEN(ItemLook::Into(*Avatar));
        } else {
            avatar->GetIcon(ItemLook::Into(*Avatar));
        }
        InputName->SetText(record.mNameStr_);
    }
    Icon_Chat_Gender_Male.SetActive(record.mSexIndex_ == 0);
    Icon_Chat_Gender_Female.SetActive(record.mSexIndex_ == 1);
    Icon_Chat_Gender_Private.SetActive(record.mSexIndex_ == 2);
    Text_Level->SetText(Format(ItemLook::FormatOf(*Text_Level), record.mLevel_ + 1));
    if (Edition::IsChina) {
        Country.SetActive(false);
    } else if (!record.mCountryCode_.empty()) {
        if (const auto loader = AddressableAssetLoader::GetInstance())
            loader->GetAssetAsync<engine::Sprite>(Format("Textures/Icon_Country/Flag/{0}@3x", record.mCountryCode_),
                                                  ItemLook::Into(*Country));
    }
    Text_PersonalStatus->SetText(record.mSignStr_);
    Text_Attack_Num->SetText(Counts::CountText(mFigures_.attack));
    Text_Hp_Num->SetText(Counts::CountText(mFigures_.hp));
    Text_Power_Num->SetText(Counts::CountText(mFigures_.power));
    mModelRoutine_.Stop();
    mModelRoutine_ = StartRoutine(RefreshPlaneModelInPvpMatch(), "RefreshPlaneModelInPvpMatch");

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
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto* piece = record.mEquipedEquipmentDic_.TryGet(static_cast<EquipGoodPos>(slot));
        if (!piece || !*piece) continue;
        const Handle<ItemEquip> cell = ItemEquip::CreateItemEquipFromPool(*piece);
        if (!cell) continue;
        cell->GetNode().SetParent(SlotAnchor(slot), Keep::eLocal);
        cell->GetNode().SetLocalPosition(Vec3(0.f));
        cell->GetNode().SetLocalScale(Vec3(kSlotCellScale));
        cell->mEquipedPos = static_cast<EquipGoodPos>(slot);
        cell->SetEquipState(ItemEquip::EquipState::eNormal);
        cell->JustShowEquipment(true);
        cell->SetOtherEquipTag(true);
        mEquipedItemList.push_back(cell);
    }
}

Routine UI_PvpMatch::RefreshPlaneModelInPvpMatch() {
    const auto* entry = Running<Roster>().mAllPlaneDataDic_.TryGet(mRival_->mCurPlaneIndex_);
    const std::shared_ptr<PlayerPlaneData> plane = entry ? *entry : nullptr;
    if (!plane || plane->mModelPath_.empty() || !mAnchors_.show) co_return;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, plane->mModelPath_, prefab);
    if (!prefab || !mAnchors_.show) co_return;
    const Handle<Node> model = ModelStage::Place(*prefab, mAnchors_.show, Vec3(0.f), false);
    if (const auto info = PlaneAnchors::PutOnModelLayer(*model)) {
        PlaneAnchors::PlayShow(info->mAnimator_);
    } else {
        PlaneAnchors::PlayShow(model->GetComponentInChildren<Animator>());
    }
}

void UI_PvpMatch::OnDisposed() {
    mModelRoutine_.Stop();
    // A quick start waits in its chat room only while its window stands, so that the next one finds nobody there.
    if (!mQuickTopic_.empty()) VantorChatService::LeaveRoom(mQuickTopic_, [](const ChatError&) {});
    for (const Handle<ItemEquip>& cell : mEquipedItemList) {
        if (cell) cell->PoolStore();
    }
    UI_Manager::Refresh("ShowPlaneOrDice", "false");
    mAnchors_.ClearShow();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_PvpMatch, UI_WindowBase);
