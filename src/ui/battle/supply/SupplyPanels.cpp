/*
 * Runs the three supplier panels of the supply window, from showing the offer to handing over the
 * chosen skill or boost. Each panel fills itself in OnStart and ends in SupplyPanel::Exit, which
 * runs the window's exit action a single time, whichever of tap, back key or late reply comes
 * first. Skills go to the plane through PlaneEffects, or straight into the run in expedition mode.
 * The master's boost can depend on a server reply or a video, so its state must survive the wait,
 * and its result travels through BattleTally's mMasterOption_. A separate panel shows the details
 * of an offered good.
 */
#include "ui/battle/supply/SupplyPanels.h"

#include "battle/player/Player.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionSkills.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/ModeSkillOffers.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/stats/PlayerStats.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/shop/ShopOps.h"
#include "save/PlayerArchive.h"
#include "save/sections/battle/ExpeditionSections.h"
#include "ui/battle/video/RewardedVideo.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemShow.h"

namespace {

constexpr int kNoVideoTip = 41;
/// A deal costs this share of the plane's base maximum HP.
constexpr float kDealShare = 0.2f;
// The kinds of a good's details.
constexpr int kSkillKindText = 71;
constexpr int kCurrencyKindText = 70;
constexpr int kItemKindText = 69;
constexpr int kEquipmentKindText = 68;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

bool InExpedition() {
    return Battle().IsMode(GameModeType::eActivityMode) && Battle().IsActivity(ActivityType::eExpedition);
}

/// Between two expedition battles there is no plane to fly to: the skill goes straight into the run.
void GiveOutsideBattle(const StageSkill& skill) {
    // The expedition section is loaded before the skill is added and saved before the map moves
    // on, so the saved run includes the skill.
    ExpeditionSections::LoadBattleExpeditionData(CurrentArchive());
    Manager<ExpeditionSkills>().AddSkillToPlayerWithOutGameScene(static_cast<int>(skill.mSkillType_));
    SaveSection(ArchiveSection::eExpedition);
    Manager<ExpeditionMap>().DoPassLevelLogicByExpeditionMode();
}

void RegisterWithoutBackKey(const Component& panel) {
    BackKeyControl::GetInstance()->registUIWindow(Handle(&panel.GetNode()), nullptr);
}

}  // namespace

void Panel_Item_Supply_DescSAComponent::OnCreate() {
    if (mButton) {
        mButton->OnClick.Add(this, [this] {
            GetNode().SetActive(false);
            for (const Handle<Node>& row : mTextList) {
                if (row) row->Destroy();
            }
            mTextList.clear();
        });
    }
}

// The item goes back to its pool, and the handle is emptied so that a second call cannot store the
// same item again.
void Panel_Item_Supply_DescSAComponent::ClearViews() {
    if (item) item->PoolStore();
    item = {};
}

void Panel_Item_Supply_DescSAComponent::InitInfo(const std::shared_ptr<BaseItemData>& data) {
    GetNode().SetActive(true);
    if (Bg_Item_Supply_Desc) {
        if (const auto base = Bg_Item_Supply_Desc->GetComponent<UI_Base>()) base->RunEnterAction();
    }
    // Null data returns after the panel has become visible, with its texts and picture untouched.
    if (!data) return;
    ClearViews();
    const auto setType = [this](int text) {
        if (Text_Supply_Type) Text_Supply_Type->SetText(Tips::GetShowText(text));
    };
    switch (data->mBaseItemType_) {
        case BaseItemType::eSkill:
            if (IconSkill) {
                IconSkill->GetNode().SetActive(true);
                data->GetIcon(ItemLook::Into(*IconSkill));
            }
            setType(kSkillKindText);
            break;
        case BaseItemType::eItem:
        case BaseItemType::eEquipment: {
            if (IconSkill) IconSkill->GetNode().SetActive(false);
            item = ItemShow::CreateItemShow(data);
            if (item && Item_Supply_Pos) {
                // The local placement is kept, so the item sits relative to Item_Supply_Pos. Its
                // own clicks are switched off, as it is only a picture here.
                item->GetNode().SetParent(Handle(&*Item_Supply_Pos), Keep::eLocal);
                item->SetClickEnable(false);
            }
            const auto type = static_cast<ItemType>(data->mDataIndex_);
            const bool currency = type == ItemType::eGold || type == ItemType::eDiamond;
            // Equipment is tested first because mDataIndex_ is read as an ItemType for both kinds:
            // equipment whose index happens to equal that of gold still gets the equipment text.
            setType(data->mBaseItemType_ == BaseItemType::eEquipment ? kEquipmentKindText
                    : currency                                       ? kCurrencyKindText
                                                                     : kItemKindText);
            break;
        }
        // Other kinds keep the type text and picture as they are, but still get their name and
        // description below.
        default:
            break;
    }
    if (Text_Supply_Desc) Text_Supply_Desc->SetText(data->mDescription_());
    if (Text_Supply_Name) Text_Supply_Name->SetText(data->mName_());
}

void Bg_Skill_Item_NSAComponent::Show(const StageSkill& skill) {
    if (Text_TMP_SkillName) Text_TMP_SkillName->SetText(skill.mName_());
    if (Icon_Skill) skill.GetIcon(ItemLook::Into(*Icon_Skill));
}

// The two figures are alternatives: mStyleTag_ shows Figure_En and hides Figure, and the reverse
// when it is off.
void SupplyPanel::ShowFigure() {
    const bool style = Manager<SessionFlags>().mStyleTag_;
    if (Figure) Figure->SetActive(!style);
    if (Figure_En) Figure_En->SetActive(style);
}

void SupplyPanel::Exit() {
    // The flag is set before the action runs, so a call to Exit from within the action does
    // nothing.
    if (std::exchange(mDecided_, true)) return;
    if (exitAction) exitAction();
}

void NomarlSupplySAComponent::OnStart() {
    ShowFigure();
    // The offer is read once and kept; the indices given to Choose refer to this list.
    mSkillList = Running<ModeSkillOffers>().GetShowAngleUISkillsData();
    RegisterWithoutBackKey(*this);
    if (!Bg_Skill_Item_N) return;
    // An offer of one skill shows that one; with none there is nothing to choose, and the angel leaves.
    if (mSkillList.empty()) return Exit();
    Node& source = Bg_Skill_Item_N->GetNode();
    // At most two skills are shown: from a list of five, only entries 0 and 1 can be tapped.
    const int shown = std::min<int>(static_cast<int>(mSkillList.size()), 2);
    if (shown == 2) {
        // The second cell is a copy of the first under the same parent. Each button then gets the
        // index of the skill its own cell displays, so the order of Show and OnClick must change
        // together.
        Bg_Skill_Item_N2 = Instantiate(source, source.Parent())->GetComponent<Bg_Skill_Item_NSAComponent>();
        Bg_Skill_Item_N2->GetNode().SetActive(true);
        Bg_Skill_Item_N->Show(*mSkillList[1]);
        Bg_Skill_Item_N2->Show(*mSkillList[0]);
        Bg_Skill_Item_N->mButton->OnClick.Add(this, [this] { Choose(1); });
        Bg_Skill_Item_N2->mButton->OnClick.Add(this, [this] { Choose(0); });
    } else {
        Bg_Skill_Item_N->Show(*mSkillList[0]);
        Bg_Skill_Item_N->mButton->OnClick.Add(this, [this] { Choose(0); });
    }
}

void NomarlSupplySAComponent::SetCellsEnabled(bool enabled) {
    if (Bg_Skill_Item_N) Bg_Skill_Item_N->mButton->SetInteractable(enabled);
    if (Bg_Skill_Item_N2) Bg_Skill_Item_N2->mButton->SetInteractable(enabled);
}

void NomarlSupplySAComponent::Choose(int index) {
    // Choose is public, so the index is checked here, and a second choice is dropped even if it
    // arrives before the window has gone.
    if (IsDecided() || index < 0 || index >= static_cast<int>(mSkillList.size())) return;
    SetCellsEnabled(false);
    const std::shared_ptr<StageSkill>& skill = mSkillList[index];
    if (InExpedition()) {
        GiveOutsideBattle(*skill);
    } else {
        // Cell 0 shows skill 1 and the copy skill 0.
        const Handle<Bg_Skill_Item_NSAComponent> cell =
            index == 1 || !Bg_Skill_Item_N2 ? *Bg_Skill_Item_N : Bg_Skill_Item_N2;
        // The flight starts at the chosen cell's icon, or at the panel itself when there is no
        // icon to start from.
        const Node& icon = cell && cell->Icon_Skill ? cell->Icon_Skill->GetNode() : GetNode();
        Manager<PlaneEffects>().SkillFlyToPlayer(icon.Position(), icon.Rotation(), Vec3(1.f), skill, false, nullptr,
                                                 false, true);
    }
    Exit();
}

void ArmsDealersSAComponent::OnStart() {
    ShowFigure();
    devilSkill = Running<ModeSkillOffers>().GetShowDevilUISkillsData();
    if (devilSkill) {
        if (Text_TMP_SkillName) Text_TMP_SkillName->SetText(devilSkill->mName_());
        if (Icon_Skill) devilSkill->GetIcon(ItemLook::Into(*Icon_Skill));
    }
    // The price is cut to a whole number: a base maximum of 1,234 HP gives 246.8 and shows 246.
    // Nothing is taken here.
    if (Text_TMP_Arms)
        Text_TMP_Arms->Format(
            static_cast<int>(kDealShare * static_cast<float>(Running<PlayerStats>().GetPlayerBaseMaxHp())));
    if (Btn_Deal) Btn_Deal->OnClick.Add(this, [this] { Deal(); });
    if (Btn_Refuse) Btn_Refuse->OnClick.Add(this, [this] { Refuse(); });
    // The back key counts as a refusal, unlike on the angel's panel, which registers no action.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { Refuse(); });
    if (Bg_Skill_Item_A) {
        Bg_Skill_Item_A->OnClick.Add(this, [this] {
            // The handles are read at the time of the tap, so UI_Supply may set mSkillDesc_ after
            // this handler was added.
            if (mSkillDesc_) mSkillDesc_->InitInfo(devilSkill);
        });
    }
}

void ArmsDealersSAComponent::SetButtonsEnabled(bool enabled) {
    if (Btn_Deal) Btn_Deal->SetInteractable(enabled);
    if (Btn_Refuse) Btn_Refuse->SetInteractable(enabled);
}

void ArmsDealersSAComponent::Deal() {
    if (IsDecided()) return;
    SetButtonsEnabled(false);
    // Set before Exit, because UI_Supply asks GetIsDeal when the window ends to choose how long
    // the shop waits. A deal without a skill still counts as one.
    mIsDeal_ = true;
    Running<BattleTally>().ChangeDevilSelectedTimeInBattleScene(1);
    if (devilSkill) {
        if (InExpedition()) {
            GiveOutsideBattle(*devilSkill);
        } else {
            const Node& icon = Icon_Skill ? Icon_Skill->GetNode() : GetNode();
            Manager<PlaneEffects>().SkillFlyToPlayer(icon.Position(), icon.Rotation(), Vec3(1.f), devilSkill, true,
                                                     nullptr, true, true);
        }
    }
    Exit();
}

void ArmsDealersSAComponent::Refuse() {
    if (IsDecided()) return;
    SetButtonsEnabled(false);
    Exit();
}

void VideoSupplySAComponent::OnStart() {
    ShowFigure();
    UI_Manager::Listen(this, "RefreshShow_AD", [this] { RefreshVideoAdShow(); });
    RefreshVideoAdShow();
    if (Btn_Video) Btn_Video->OnClick.Add(this, [this] { PayForBoost(); });
    if (Btn_Close) {
        Btn_Close->OnClick.Add(this, [this] {
            SetButtonsEnabled(false);
            Decline();
        });
    }
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { Decline(); });

    // The option is drawn once for the panel. The same value selects the description shown here
    // and is what MasterExcute later writes to the tally.
    randOption = Random::Range(1, 3);
    const auto showOption = [](const View<Node>& item, const View<Text>& text, int value) {
        if (item) item->SetActive(true);
        if (text) text->Format(value);
    };
    PlayerStats& stats = Running<PlayerStats>();
    auto& held = Running<HeldSkills>().GetAllGettedStageSkillTypeList();
    if (randOption == BattleTally::kMasterAttack) {
        showOption(Bg_Atk_Item, Text_TMP_AtkDesc, stats.GetMasterAtk());
        held.push_back(StageSkillType::ePlayerAtkUpNormal);
    } else if (randOption == BattleTally::kMasterHp) {
        showOption(Bg_Hp_Item, Text_TMP_HpDesc, stats.GetMasterHp());
        held.push_back(StageSkillType::ePlayerMaxHpChange);
    } else {
        Log::Error("VidioSupply-Err!");
    }
}

void VideoSupplySAComponent::OnDestroy() {
    // The key control can already be gone when the scene is torn down, hence the check.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
}

void VideoSupplySAComponent::RefreshVideoAdShow() {
    rewarded_video::RefreshVideoAdShow(*Icon_VideoTicket, *Text_VideoTicket_Num, *Icon_Video);
}

void VideoSupplySAComponent::SetButtonsEnabled(bool enabled) {
    if (Btn_Video) Btn_Video->SetInteractable(enabled);
    if (Btn_Close) Btn_Close->SetInteractable(enabled);
}

// A ticket goes before a video. Without the server the ticket is spent and the boost given at
// once; with it, the boost waits for the reply; with no ticket, a video has to be ready.
void VideoSupplySAComponent::PayForBoost() {
    if (rewarded_video::TicketCount() >= 1) {
        if (!*SessionFlags::IsUseTcp) {
            rewarded_video::SpendTicketLocally();
            return MasterExcute();
        }
        // Paid for, the boost is not declined before the server's word: the ticket would be gone for nothing.
        SetButtonsEnabled(false);
        mAsking_ = true;
        PlaneTcp::ShopOps::ConsumeVideoTickets(
            [self = Handle(this)](int left) {
                // The reply can come after the panel is destroyed, so it holds a handle and not a
                // bare pointer.
                if (!self) return;
                self->mAsking_ = false;
                // A negative count means that the ticket was not spent, and the player may choose
                // again. Zero is a success: it is what remains after the last ticket.
                if (left < 0) return self->SetButtonsEnabled(true);
                self->MasterExcute();
            },
            PlaneTcp::ShopOps::TicketType::eBattleSupply, 1);
        return;
    }
    // The tip leaves the offer undecided, so the player can still close it or try again.
    if (!rewarded_video::IsVideoReady()) return void(Running<Tips>().ShowTips(kNoVideoTip));
    // Cleared for the length of the video; OnAdEventCallBack sets it again with each event it
    // receives.
    Battle().mNeedShowPauseUIWhenLoseFocus_ = false;
    // Until the video is watched the offer counts as declined.
    Running<BattleTally>().mMasterOption_ = -1;
    rewarded_video::StartVideo(this, [this](KeloSdk::AdEventType event) { OnAdEventCallBack(event); });
    Manager<AnalyticsEvents>().doAdPlayDot();
    analytics::TrackEvent("Store_video", "text,power_upvideo_click");
}

void VideoSupplySAComponent::OnAdEventCallBack(KeloSdk::AdEventType event) {
    Battle().mNeedShowPauseUIWhenLoseFocus_ = true;
    if (event == KeloSdk::AdEventType::RewardAdShowFinished) {
        // Set before the server is asked: a close event that arrives during the wait then skips
        // the branch below, which would exit without the boost. mAsking_ blocks Decline for the
        // same time.
        mRewarded_ = true;
        rewarded_video::CountWatchedVideo();
        mAsking_ = true;
        PlaneTcp::ShopOps::WatchAdVideo([self = Handle(this)](int success) {
            if (!self) return;
            self->mAsking_ = false;
            // Any answer but 1 ends the listening without a boost. mAsking_ is already false, so
            // the offer can be declined again.
            if (success != 1) return rewarded_video::StopListening(&*self);
            rewarded_video::GrantAfterVideo(&*self, [self] {
                if (self) self->MasterExcute();
            });
        });
        return;
    }
    // Only a video that fails or closes before its reward leaves the supply without the boost.
    if (!mRewarded_ && rewarded_video::IsGivenUp(event)) {
        rewarded_video::StopListening(this);
        SetButtonsEnabled(false);
        Exit();
    }
}

// Gives the paid boost, from a ticket or a video. Once the supply is decided it does nothing, so a
// late reply cannot apply a boost after the exit.
void VideoSupplySAComponent::MasterExcute() {
    if (IsDecided()) return;
    BattleTally& tally = Running<BattleTally>();
    // Written before the plane refreshes, so whatever the refresh reads from the tally is the new
    // option. Without a plane the choice still stands in the tally.
    tally.mMasterOption_ = randOption;
    if (const Handle<Player> plane = Battle().mPlayer_) {
        if (randOption == BattleTally::kMasterHp) {
            plane->RefreshMaxHp(false);
        } else {
            plane->RefreshPlayerData(false, false);
        }
    }
    SetButtonsEnabled(false);
    Exit();
}

void VideoSupplySAComponent::Decline() {
    // While a payment is pending, neither the back key nor the close button can decline.
    if (IsDecided() || mAsking_) return;
    Battle().IsClickResponse = false;
    // The value -1 marks the offer as turned down. UI_Supply offers the master only while the
    // option is 0, so it does not come back after this.
    Running<BattleTally>().mMasterOption_ = -1;
    Exit();
}

REGISTER_CLASS(Panel_Item_Supply_DescSAComponent, Component);
REGISTER_CLASS(Bg_Skill_Item_NSAComponent, Component);
REGISTER_CLASS(SupplyPanel, Component);
REGISTER_CLASS(NomarlSupplySAComponent, SupplyPanel);
REGISTER_CLASS(ArmsDealersSAComponent, SupplyPanel);
REGISTER_CLASS(VideoSupplySAComponent, SupplyPanel);
