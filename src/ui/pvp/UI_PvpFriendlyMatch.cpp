#include "ui/pvp/UI_PvpFriendlyMatch.h"

#include <cmath>

#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "chat/sdk/ChatErrorCode.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Counts.h"
#include "game/state/Wallet.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "ui/pvp/UI_PvpMatch.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kGemChoice = 3;
constexpr int kSilentTip = 168;
constexpr int kNoSuchRoomTip = 165;
constexpr int kNoRoomNumberTip = 166;

/// The game server's rooms need the chat and its link.
bool IsSetUp() {
    return *VTChatManager::mHasInit && *PvpMatch::mHasCloudInit_;
}

/// The player holds the stake, or else the shop of what is short opens.
bool HoldsStake(bool gems, int fee) {
    const Wallet& wallet = Running<Wallet>();
    if ((gems ? wallet.DiamondCount() : wallet.GoldCount()) >= fee) return true;
    UI_Manager::GetInstance()->CreateAndAddWindowByName(gems ? "UI_LackShop_Gem" : "UI_RescueGoldCoins");
    return false;
}

}  // namespace

int UI_PvpFriendlyMatch::GainOf(int fee) {
    return static_cast<int>(std::ceil(0.75 * fee));
}

void UI_PvpFriendlyMatch::Init() {
    OnInitUI();
    OnInitButtonListener();
    OnInitClickPopForm();
    OnInitRule();
    PvpCatalogue::IsShowActivityPvpMark = false;
}

void UI_PvpFriendlyMatch::OnInitUI() {
    const View<Text>* fees[kChoices] = {&Text_EntryFee1, &Text_EntryFee2, &Text_EntryFee3, &Text_EntryFee4};
    const View<Text>* gains[kChoices] = {&Text_GoldNum1, &Text_GoldNum2, &Text_GoldNum3, &Text_DiamondNum};
    for (int i = 0; i < kChoices; ++i) {
        if (*fees[i]) (*fees[i])->SetText(Format(ItemLook::FormatOf(**fees[i]), Counts::CountText(kFees[i])));
        // The gain keeps its sign beside it, as one figure: "+750" under the word "Win".
        if (*gains[i]) (*gains[i])->SetText("+" + Counts::CountText(GainOf(kFees[i])));
    }
}

void UI_PvpFriendlyMatch::OnInitButtonListener() {
    const View<Button>* choices[kChoices] = {&Btn_GoldGame1, &Btn_GoldGame2, &Btn_GoldGame3, &Btn_Diamond};
    for (int i = 0; i < kChoices; ++i) {
        if (*choices[i]) (*choices[i])->OnClick.Add(this, [this, i] { ChooseFee(i); });
    }
    Btn_QuickStart->OnClick.Add(this, [this] { OnQuickStart(); });
    Btn_CreateRoom->OnClick.Add(this, [this] { OnCreateRoom(); });
    Btn_JoinRoom->OnClick.Add(this, [this] { Mask2.SetActive(true); });
    Btn_Enter->OnClick.Add(this, [this] { OnEnterRoom(); });
    Btn_Back->OnClick.Add(this, [] { UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBack(); });
}

void UI_PvpFriendlyMatch::OnInitClickPopForm() {
    Btn_Close_Mask1->OnClick.Add(this, [this] {
        if (Mask1->IsActive()) Mask1.SetActive(false);
    });
    Btn_Close_Mask2->OnClick.Add(this, [this] {
        if (Mask2->IsActive()) Mask2.SetActive(false);
    });
}

void UI_PvpFriendlyMatch::OnInitRule() {
    Btn_Help->OnClick.Add(this, [this] { Panel_Rule_Friendly.SetActive(true); });
}

void UI_PvpFriendlyMatch::OnBack() {
    for (const View<Node>* form : {&Mask2, &Mask1, &Panel_Rule_Friendly}) {
        if (*form && (*form)->IsActive()) return form->SetActive(false);
    }
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

void UI_PvpFriendlyMatch::ChooseFee(int choice) {
    if (choice < 0 || choice >= kChoices) return;
    const bool gems = choice == kGemChoice;
    const int fee = kFees[choice];
    if (!HoldsStake(gems, fee)) return;
    Mask1.SetActive(true);
    mLevelDataType_ = gems ? PvpLevelDataType::eDiamondLevel : PvpLevelDataType::eCoinLevel;
    mFriendlyType_ = PvpMatch::GetPvpFriendlyTypeByCostTypeAndCostNum(gems ? 1 : 0, fee);
    mRoomPrefix_ = PvpMatch::mPvpFriendlyTypeArray_[gems ? 1 : 0] + std::to_string(fee);
}

void UI_PvpFriendlyMatch::OpenMatch(const std::string& roomId, bool isCreateRoomMode, bool isAddRobbot) {
    // An answer that comes while a paid room hands over to its battle opens nothing: that battle is the one fought.
    if (*PvpMatch::mIsEnteringBattle_) return;
    // A match begins here: nothing of the last one is kept.
    PvpMatch::ClearSelfPvpInfo();
    const auto match = UI_Manager::Open<UI_PvpMatch>();
    if (!match) return;
    match->OnInit(roomId, PvpModeType::eFriendshipPvp, mLevelDataType_, mFriendlyType_, isCreateRoomMode, false,
                  isAddRobbot, false);
}

bool UI_PvpFriendlyMatch::StillHoldsStake() const {
    // The start form stays open under whatever comes over it, and a window laid over it may have spent the stake;
    // the server would refuse the entry once the rival has come.
    return HoldsStake(PvpMatch::IsDiamondStake(mFriendlyType_), PvpMatch::FeeOf(mFriendlyType_));
}

void UI_PvpFriendlyMatch::OnQuickStart() {
    if (*PvpMatch::mIsEnteringBattle_ || !StillHoldsStake()) return;
    // A quick start's room is a chat room of the stake's prefix: one that waits for a second player, or a new one.
    // The search names the bare prefix; the service puts the app id before it, and keeps to that stake's rooms.
    const auto joined = [window = Handle<UI_PvpFriendlyMatch>(this)](const std::string& topic) {
        if (window) window->OpenMatch(topic, false, true);
    };
    VantorChatService::FindRoomIdByPrefix(
        mRoomPrefix_, kQuickStartRooms,
        [prefix = mRoomPrefix_, joined](const std::vector<RoomInfo>& rooms, const ChatError& error) {
            if (error) return Log::Warning("Friendly quick start error");
            if (rooms.empty()) {
                return VantorChatService::JoinAutoAddRoom(
                    prefix, kQuickStartMembers, [joined](const std::string& topic, const ChatError& joinError) {
                        if (joinError) return Log::Warning("Friendly quick start join auto room error");
                        joined(topic);
                    });
            }
            for (auto room = rooms.rbegin(); room != rooms.rend(); ++room) {
                if (room->currentNum != 1) continue;
                return VantorChatService::JoinRoom(
                    room->topicId, kQuickStartMembers, [joined](const std::string& topic, const ChatError& joinError) {
                        if (!joinError) return joined(topic);
                        Log::Warning("pvp friendly quick start 1v1 joinRoom error");
                        if (joinError->Code == VelkChat::ChatErrorCode::RoomUserCountOverLimit)
                            Log::Warning("Friendly quick start over limit");
                    });
            }
        });
}

void UI_PvpFriendlyMatch::OnCreateRoom() {
    if (!IsSetUp() || *PvpMatch::mIsEnteringBattle_ || !StillHoldsStake()) return;
    const Pin pin(this);
    PlaneTcpOp::CreatePvpRoom(static_cast<int>(mFriendlyType_),
                              [window = Handle<UI_PvpFriendlyMatch>(this)](bool success, int roomId, int) {
                                  if (!success) return Running<Tips>().ShowTips(kSilentTip), void();
                                  if (roomId < 0) return Running<Tips>().ShowTips("创建房间失败!", true);
                                  if (window) window->OpenMatch(std::to_string(roomId), true, false);
                              });
}

void UI_PvpFriendlyMatch::OnEnterRoom() {
    const std::string text(Trim(InputName->GetText()));
    if (text.empty()) {
        Log::Warning("Friendly pvp room name error");
        Running<Tips>().ShowTips(kNoRoomNumberTip);
        return;
    }
    if (!IsSetUp() || *PvpMatch::mIsEnteringBattle_ || !StillHoldsStake()) return;
    // A text that is no room number names no room.
    const auto room = PvpMatch::RoomNumber(text);
    if (!room || *room <= 0) return Running<Tips>().ShowTips(kNoSuchRoomTip), void();
    const Pin pin(this);
    PlaneTcpOp::JoinPvpRoom(
        false, *room, static_cast<int>(mFriendlyType_),
        [window = Handle<UI_PvpFriendlyMatch>(this)](bool success, int roomId, int, const std::string&) {
            if (!success) return Running<Tips>().ShowTips(kSilentTip), void();
            if (roomId < 0) return Running<Tips>().ShowTips(kNoSuchRoomTip), void();
            if (window) window->OpenMatch(std::to_string(roomId), false, false);
        });
}

void UI_PvpFriendlyMatch::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_PvpFriendlyMatch, UI_WindowBase);
