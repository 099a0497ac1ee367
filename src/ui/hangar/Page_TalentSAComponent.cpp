/*
 * Draws the grid of talents and runs the purchase of a random one, from the price check to the
 * badge that lands on the raised cell. Cells and page talk through named UI_Manager messages: a
 * clicked cell sends its type as text, and the page opens a description panel over it. An upgrade
 * starts in OnUpgradeClick, which takes the result from the local draw or from the server's answer
 * and leaves it in resultIndex. The routine UpgrandTalent waits for the roulette window to go,
 * books the gold and the level, then plays the badge. Both of its endings after payment pass
 * through ReleaseAfterUpgrade, which gives the input back and looks for lessons due.
 */
#include "ui/hangar/Page_TalentSAComponent.h"

#include <charconv>

#include "data/skills/TalentSkill.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PoolManager.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/ShortageOffers.h"
#include "game/session/GameQueries.h"
#include "game/session/HangarRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "ui/hangar/TalentLook.h"
#include "ui/hangar/UI_TalentUpgraded.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr float kDescriptionSeconds = 0.3f;
constexpr float kBadgeGrowSeconds = 0.4f;
constexpr float kBadgeFlyAt = 0.7f;
constexpr float kBadgeFlySeconds = 0.2f;
constexpr float kParticleScale = 80.f;
constexpr std::string_view kShowParticle = "TalentShowParticle";
/// The remote offer of gold that pops once a day when a talent cannot be paid.
constexpr std::string_view kShortageOffer = "up_talent_shortage_coins";
/// The steps of the ladder at which the first two talent lessons run.
constexpr int kAfkStep = 2;
constexpr int kTalentMenuStep = 3;

// Types 0, 2, 3 and 6 take the first panel of Talent_Desc_List; the others take the second.
bool UsesLeftPanel(int type) {
    return type == 0 || type == 2 || type == 3 || type == 6;
}

}  // namespace

// The cell holds no link to its page: it sends its type as text, and the page's listener turns it
// back into a number. mType_ is read at the click, so a cell filled again later still sends the
// right type.
void Talent_ItemSAComponent::OnStart() {
    if (Btn_Icon)
        Btn_Icon->OnClick.Add(this, [this] { UI_Manager::Refresh("Talent_Des_Pop", std::to_string(mType_)); });
}

// Serves both the first fill and later redraws, since the page calls it again on the same cell. A
// null talent leaves the old look in place, and RefreshUI then does nothing either.
void Talent_ItemSAComponent::InitWithData(std::shared_ptr<TalentSkill> talent) {
    mTalent_ = std::move(talent);
    if (!mTalent_) return;
    mType_ = static_cast<int>(mTalent_->mType_);
    if (Icon_Talent) mTalent_->GetIcon(ItemLook::Into(*Icon_Talent, true));
    if (Bg_Talent) mTalent_->GetBackIcon(ItemLook::Into(*Bg_Talent));
    RefreshUI();
}

// Level 0 means not learnt: the name and level are hidden and the locked background shows. From
// level 1 on it is the reverse, and the texts are filled.
void Talent_ItemSAComponent::RefreshUI() {
    if (!mTalent_) return;
    const bool learnt = mTalent_->mLv_ > 0;
    Text_Level.SetActive(learnt);
    Text_Name.SetActive(learnt);
    Bg_Talent_Locked.SetActive(!learnt);
    if (!learnt) return;
    if (Text_Level) Text_Level->SetText(talent_look::LevelText(lvStr, mTalent_->mLv_, mTalent_->mMaxLv_));
    if (Text_Name) Text_Name->SetText(mTalent_->mName_());
}

void Page_TalentSAComponent::OnStart() {
    UI_Manager::Listen(this, RefreshEventBus::kDefaultGroup, [this] { CostValueChange(); });
    UI_Manager::Listen(this, "Talent_Des_Pop", [this](const std::string& text) { OnDescriptionAsked(text); });
    UI_Manager::Listen(this, "RandLevelUp", [this] { CheckUpgrade(); });
    UI_Manager::Listen(this, "RefreshTalentPage", [this] { Refresh(); });
    if (Btn_Upgrade) Btn_Upgrade->OnClick.Add(this, [this] { OnUpgradeClick(); });
    if (Btn_Background) Btn_Background->OnClick.Add(this, [this] { BackgroundClick(); });
    // The format strings and the badge's resting place are taken before anything is written or
    // moved. InitTalentItem overwrites the text of Talent_Item, so its pattern has to be read
    // first and is then handed to the cells as lvStr.
    if (Text_Step) levelStr = ItemLook::FormatOf(*Text_Step);
    if (Talent_Item && Talent_Item->Text_Level) itemLvStr = ItemLook::FormatOf(*Talent_Item->Text_Level);
    if (Talent_Act) ActItemOriginPos = Talent_Act->LocalPosition();
    Talent_Act.SetActive(false);
    ReadTalents();
    InitTalentItem();
    CheckUpgrade();
}

void Page_TalentSAComponent::OnDestroy() {
    // A page that goes in the middle of an animation gives the input and the back key back.
    if (mShielded_) UI_Manager::Refresh("ShieldAllInput", "Open");
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
}

// mAllTalentData points into the map that Talents holds, so it is no copy and sees changes made
// there. mTalentUgData describes the next upgrade and has to be fetched again after each level
// gained.
void Page_TalentSAComponent::ReadTalents() {
    mAllTalentData = &Running<Talents>().mTalentSkillDataMap_;
    mTalentUgData = Running<Talents>().GetTalentUpgradeData();
}

// Fills the cells in the map's order, and can run again: existing cells are reused and just the
// missing ones are created. Other methods index mTanlentItemList by talent type, so the map has to
// yield types from 0 upward without gaps.
void Page_TalentSAComponent::InitTalentItem() {
    Talent_Desc_List = {Talent_Desc_L, Talent_Desc_R};
    for (const auto& panel : Talent_Desc_List)
        if (panel) panel->GetNode().SetActive(false);
    if (!Talent_Item || !mAllTalentData) return;
    int i = 0;
    for (const auto& [type, talent] : *mAllTalentData) {
        Handle<Talent_ItemSAComponent> cell;
        if (i < static_cast<int>(mTanlentItemList.size())) {
            cell = mTanlentItemList[i];
        } else if (i == 0) {
            cell = Talent_Item;
        } else {
            // Talent_Item itself serves as cell 0. Copy 1 goes to the left column, 2 to 5 to the
            // middle and 6 onward to the right; if the column is absent, the copy goes beside the
            // template.
            const Handle<Node> column = i == 1   ? Handle<Node>(Talent_List_L)
                                        : i <= 5 ? Handle<Node>(Talent_List_M)
                                                 : Handle<Node>(Talent_List_R);
            const Handle<Node> copy =
                Instantiate(Talent_Item->GetNode(), column ? column : Talent_Item->GetNode().Parent());
            cell = copy->GetComponent<Talent_ItemSAComponent>();
        }
        if (i >= static_cast<int>(mTanlentItemList.size())) mTanlentItemList.push_back(cell);
        cell->lvStr = itemLvStr;
        cell->InitWithData(talent);
        ++i;
    }
}

// CheckUpgrade redraws the price just when the button is shown, so CostValueChange is called once
// more to cover the two blocked states.
void Page_TalentSAComponent::Refresh() {
    ReadTalents();
    InitTalentItem();
    CheckUpgrade();
    CostValueChange();
}

// Picks one of three states: talents at their cap, player rank too low, or upgrade on offer. With
// a limit of 10, a top talent level of 8 gives 9 < 10 and shows Text_MaxLevel; at 9 that test
// fails and the rank is tested the same way. Without upgrade data the limit is 0, so levels of 0
// or more lead to the last state.
void Page_TalentSAComponent::CheckUpgrade() {
    const Talents& talents = Running<Talents>();
    const int limit = mTalentUgData ? mTalentUgData->mLvLimit_ : 0;
    if (talents.mMaxTalentLevel_ + 1 < limit) {
        Text_MaxLevel.SetActive(true);
        if (Btn_Upgrade) Btn_Upgrade->GetNode().SetActive(false);
        NotUpgrade.SetActive(false);
    } else if (Running<PlayerProgress>().mRankLevel_ + 1 < limit) {
        Text_MaxLevel.SetActive(false);
        if (Btn_Upgrade) Btn_Upgrade->GetNode().SetActive(false);
        NotUpgrade.SetActive(true);
        if (Text_NeedLevel) Text_NeedLevel->Format(limit);
    } else {
        CostValueChange();
        if (Text_Step && mTalentUgData) Text_Step->Format(mTalentUgData->mNextLv_);
        if (Btn_Upgrade) Btn_Upgrade->GetNode().SetActive(true);
        Text_MaxLevel.SetActive(false);
        NotUpgrade.SetActive(false);
    }
    Manager<GameQueries>().Power();
}

// Gold equal to the price is enough. Both price labels are filled, though one is hidden, so
// switching between them never shows an old number.
void Page_TalentSAComponent::CostValueChange() {
    if (!mTalentUgData) return;
    const int price = mTalentUgData->mCostGold_;
    const bool affordable = Running<Wallet>().GoldCount() >= price;
    Text_Price.SetActive(affordable);
    Text_Price_Red.SetActive(!affordable);
    Mark_Hint.SetActive(affordable);
    if (Text_Price) Text_Price->Format(price);
    if (Text_Price_Red) Text_Price_Red->Format(price);
}

// Accepts the text only if the whole of it is a number: "3" opens talent 3, while "3a" or an empty
// text is ignored.
void Page_TalentSAComponent::OnDescriptionAsked(const std::string& text) {
    int index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error == std::errc() && end == text.data() + text.size()) ShowTalentPopDes(index);
}

// The index stands both for the cell's place and for the talent type. popActOver works as a latch:
// further requests are dropped until the opening animation is over, so a panel is not moved to
// another cell halfway through.
void Page_TalentSAComponent::ShowTalentPopDes(int index) {
    if (index < 0 || index >= static_cast<int>(mTanlentItemList.size()) || !popActOver) return;
    popActOver = false;
    BackgroundClick();
    const Handle<Talent_DescSAComponent> panel = Talent_Desc_List[UsesLeftPanel(index) ? 0 : 1];
    const auto talent = Running<Talents>().GetTalentSkillByKey(static_cast<TalentType>(index));
    const Handle<Talent_ItemSAComponent> cell = mTanlentItemList[index];
    if (!panel || !talent || !cell) {
        // The latch was closed above, so it must be opened on this exit too, or no description
        // would open again.
        popActOver = true;
        return;
    }
    if (talent->mLv_ < 1) {
        if (panel->Text_Name) panel->Text_Name->SetText(Tips::GetShowText(48));
        if (panel->Text_Detail) panel->Text_Detail->SetText({});
    } else {
        if (panel->Text_Name) panel->Text_Name->SetText(talent->mName_());
        if (panel->Text_Detail) panel->Text_Detail->SetText(talent_look::DetailText(*talent));
    }
    Node& node = panel->GetNode();
    // The panel is moved under the clicked cell, centred on it and shrunk to nothing, so that the
    // tween grows it out of the cell.
    node.SetParent(Handle(&cell->GetNode()), Keep::eLocal);
    node.SetLocalPosition({});
    node.SetLocalScale(Vec3(0.f));
    node.SetActive(true);
    Tween(this).Scale(Handle(&node), 1.f, kDescriptionSeconds).SetEase(Ease::eOutBack);
    CallAfter(Seconds(kDescriptionSeconds), [this] { popActOver = true; });
}

void Page_TalentSAComponent::BackgroundClick() {
    for (const auto& panel : Talent_Desc_List)
        if (panel) panel->GetNode().SetActive(false);
}

// Checks the connection, the upgrade data and the gold in that order, and turns to the gold offer
// when the wallet is short. The button is disabled from here until the routine or the failed
// answer enables it, which keeps a second purchase from starting meanwhile.
void Page_TalentSAComponent::OnUpgradeClick() {
    BackgroundClick();
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    if (!mTalentUgData) return;
    HangarRequests& request = Manager<HangarRequests>();
    if (Running<Wallet>().GoldCount() < mTalentUgData->mCostGold_) {
        OfferGoldForUpgrade(kShortageOffer, request.mRemotePackage_up_talent_shortage_coins,
                            Manager<BehaviourOffers>().mPopUpTalentRemotePackTag_);
        return;
    }
    if (Btn_Upgrade) Btn_Upgrade->SetInteractable(false);
    if (!*SessionFlags::IsUseTcp) {
        // The tag is up while the result is still undecided. The routine reads resultIndex after
        // the roulette has gone, so the result may be set after the routine was started.
        request.mTanlentOnReqTag = true;
        isUpgradeCancel = false;
        StartRoutine(UpgrandTalent(), "UpgrandTalent");
        resultIndex = Running<Talents>().GetRandTalentResult();
        request.mTalentRandResult = resultIndex;
        request.mTanlentOnReqTag = false;
        return;
    }
    request.mTanlentOnReqTag = true;
    // The answer can come after the page is destroyed, so the callback tests this handle before
    // touching the page. The price is copied for the same reason: mTalentUgData belongs to the
    // page.
    const Handle<Page_TalentSAComponent> self(this);
    const int price = mTalentUgData->mCostGold_;
    PlaneTcpOp::UpgradeTalent([self, price](bool success, uint32_t, uint32_t talentIndex, const std::string&) {
        HangarRequests& request = Manager<HangarRequests>();
        if (!self) {
            // The page went with the menu before the answer: what the server booked is booked here too, without
            // the roulette.
            request.mTalentRandResult = -1;
            request.mTanlentOnReqTag = false;
            if (!success) return;
            Running<Storage>().ConsumeStorageItem(ItemType::eGold, price, true);
            Running<Talents>().UpgaradeTalentSkill(static_cast<TalentType>(talentIndex));
            return;
        }
        // The routine starts on failure as well. A result of -1 with isUpgradeCancel set then
        // makes it end after the roulette without taking gold.
        self->StartRoutine(self->UpgrandTalent(), "UpgrandTalent");
        if (success) {
            self->resultIndex = request.mTalentRandResult = static_cast<int>(talentIndex);
        } else {
            if (self->Btn_Upgrade) self->Btn_Upgrade->SetInteractable(true);
            self->resultIndex = request.mTalentRandResult = -1;
        }
        self->isUpgradeCancel = !success;
        request.mTanlentOnReqTag = false;
        if (success) {
            const int stage = Running<PlayerProgress>().mAchieveStage_;
            if (stage == 0) analytics::TrackOwnEvent("Funnel_update_talent_2");
            if (stage == 1) analytics::TrackOwnEvent("Funnel_update_talent_1");
        }
    });
}

// Everything up to the roulette's end is free of charge; the gold and the level are booked
// together afterwards, before the badge moves. The animation therefore shows a change already
// made.
Routine Page_TalentSAComponent::UpgrandTalent() {
    const Handle<Node> roulette = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_TalentUpgraded::kName);
    while (roulette) co_await NextFrame();
    if (resultIndex == -1 || isUpgradeCancel || !NetManager::CheckNetConnectAndPopTips()) {
        if (Btn_Upgrade) Btn_Upgrade->SetInteractable(true);
        co_return;
    }
    // The price is read while mTalentUgData still describes the step being paid for; a few lines
    // on it is replaced by the next step.
    const int price = mTalentUgData ? mTalentUgData->mCostGold_ : 0;
    Running<Storage>().ConsumeStorageItem(ItemType::eGold, price, true);
    analytics::TrackOwnEvent("talent_coins", "value," + std::to_string(price));
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "upgrade_talent", -price, false, false);
    const auto talent = Running<Talents>().UpgaradeTalentSkill(static_cast<TalentType>(resultIndex));
    mTalentUgData = Running<Talents>().GetTalentUpgradeData();
    // "Close" blocks the input and "Open" gives it back. mShielded_ remembers the block, so that
    // OnDestroy can lift it if the page goes during the animation.
    UI_Manager::Refresh("ShieldAllInput", "Close");
    mShielded_ = true;
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    Talent_Act.SetActive(true);
    if (!talent) {
        // The gold is gone, but no talent rose: end the cycle all the same, so that nothing stays blocked.
        Log::Warning("The talent {} could not rise", resultIndex);
        ReleaseAfterUpgrade();
        co_return;
    }
    if (Talent_Act_Bg) talent->GetBackIcon(ItemLook::Into(*Talent_Act_Bg));
    if (Talent_Act_Icon) talent->GetIcon(ItemLook::Into(*Talent_Act_Icon, true));
    if (Talent_Act_Level) Talent_Act_Level->SetText(talent_look::LevelText(itemLvStr, talent->mLv_, talent->mMaxLv_));
    const Handle<Node> badge = Talent_Act;
    const int index = resultIndex;
    const Handle<Talent_ItemSAComponent> cell =
        index >= 0 && index < static_cast<int>(mTanlentItemList.size()) ? mTanlentItemList[index] : nullptr;
    // Without a cell the target is the badge's own position, so it shrinks where it stands.
    const Vec3 target = cell ? cell->GetNode().Position() : badge->Position();
    // The badge grows to 1.2 over the first 0.4 s, rests until 0.7 s, then shrinks to 1 while
    // flying to the cell, arriving at 0.9 s. Both inserted tweens share a start time and length,
    // so they run together.
    co_await Tween(this)
        .Append(Tween(this).Scale(badge, 1.2f, kBadgeGrowSeconds).SetEase(Ease::eOutSine))
        .Insert(kBadgeFlyAt, Tween(this).Scale(badge, 1.f, kBadgeFlySeconds).SetEase(Ease::eInOutSine))
        .Insert(kBadgeFlyAt, Tween(this).Move(badge, target, kBadgeFlySeconds).SetEase(Ease::eInOutSine));
    LandOn(talent);
}

// Redraws the cell at the moment the badge arrives, so the new level appears with the sound and
// the particle. A missing cell or particle skips just that part; the release at the end still
// runs.
void Page_TalentSAComponent::LandOn(const std::shared_ptr<TalentSkill>& talent) {
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_Talent_Gai_String);
    const int index = static_cast<int>(talent->mType_);
    const Handle<Talent_ItemSAComponent> cell =
        index < static_cast<int>(mTanlentItemList.size()) ? mTanlentItemList[index] : nullptr;
    if (cell) {
        if (const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject(kShowParticle)) {
            const Handle<Node> particle = PoolManager::GetInstance()->GetPoolObject(prototype);
            if (particle) {
                particle->SetParent(Handle(&cell->GetNode()), Keep::eLocal);
                particle->SetLocalPosition({});
                particle->SetLocalScale(Vec3(kParticleScale));
            }
        }
        cell->InitWithData(talent);
    }
    // Raising this talent makes the play page check its time reward. The lesson runs once:
    // mDelegateTutorTag_ is set right after it starts and then sent on with UpdateTeachVars.
    if (talent->mType_ == TalentType::eTimeCollect) {
        UI_Manager::Refresh("Page_Play_CheckTimeReward");
        PersonFields& fields = Manager<PersonFields>();
        if (!fields.mDelegateTutorTag_) {
            UI_TutorManager::GetInstance()->RunTutorWithName("FormationCruise");
            fields.mDelegateTutorTag_ = true;
            PlaneTcpOp::UpdateTeachVars();
        }
    }
    ReleaseAfterUpgrade();
}

// Undoes what the upgrade set up, whether or not a talent rose. mTalentUgData must already
// describe the next step, since CheckUpgrade and the lessons read it.
void Page_TalentSAComponent::ReleaseAfterUpgrade() {
    CheckUpgrade();
    if (Btn_Upgrade) Btn_Upgrade->SetInteractable(true);
    Talent_Act.SetActive(false);
    if (Talent_Act) {
        // The flight left the badge over a cell; it is put back, already hidden, so that the next
        // upgrade starts from the same place and size.
        Talent_Act->SetLocalPosition(ActItemOriginPos);
        Talent_Act->SetLocalScale(Vec3(1.f));
    }
    UI_Manager::Refresh("ShockMainMenu");
    if (mShielded_) UI_Manager::Refresh("ShieldAllInput", "Open");
    // Cleared so that OnDestroy does not send "Open" a second time.
    mShielded_ = false;
    UI_Manager::Refresh("UpGradeTalent");
    CheckTutorialsOfStep();
    BackKeyControl::GetInstance()->removeUIWindow(Handle(&GetNode()));
}

// Works on the number of the coming step, after the upgrade data was renewed. Without data the
// step is 0, which matches no lesson.
void Page_TalentSAComponent::CheckTutorialsOfStep() {
    const int step = mTalentUgData ? mTalentUgData->mNextLv_ : 0;
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    if (step == kAfkStep && !tutorial.mTalentTimeCollectTeachTag_) {
        // The flag is raised before the section is saved, so the saved state already counts the
        // lesson as given and later passes skip it.
        tutorial.mTalentTimeCollectTeachTag_ = true;
        Manager<HangarRequests>().mNewUerShowComerSignTage = true;
        SaveSection(ArchiveSection::eOtherInfo);
        if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    }
    // Independent of the block above: this one is held back by mNotCallForceTudor_, which is only
    // read here. The callback handed to the tutorial reads the stage when it is called, not now.
    if (step == kAfkStep && !tutorial.mNotCallForceTudor_) {
        UI_TutorManager::GetInstance()->RunTutorWithName("Afk_To_Battle", [] {
            const int stage = Running<PlayerProgress>().mAchieveStage_;
            if (stage == 1) analytics::TrackOwnEvent("Funnel_click_home_1");
            if (stage == 0) analytics::TrackOwnEvent("Funnel_click_home_2");
        });
    }
    if (step == kTalentMenuStep && !tutorial.mTalentMenuTipsTag_) {
        tutorial.mTalentMenuTipsTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    }
}

REGISTER_CLASS(Talent_ItemSAComponent, Component);
REGISTER_CLASS(Talent_DescSAComponent, Component);
REGISTER_CLASS(Page_TalentSAComponent, Component);
