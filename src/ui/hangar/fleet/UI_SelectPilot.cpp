/*
 * Lists the pilots and shows the one tapped, whom the player can buy, choose or upgrade. Two
 * selections run side by side: curSelectedPilot is the pilot on view, while mCurSelectedPilot_ in
 * PlaneSelection is the pilot in use, which only OnSelect changes here. A tap leads to
 * OnPilotItemSelected, which redraws the figure, numbers, skill and buttons. Purchases made here,
 * payment results and the upgrade window's event all end in BuyPilotSuccess. When the window is
 * destroyed, the pilot in use is compared with the one at opening and a change is reported to the
 * backend.
 */
#include "ui/hangar/fleet/UI_SelectPilot.h"

#include <algorithm>

#include "data/hangar/PilotData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/skills/PilotSkill.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "net/backend/BackEndRequests.h"
#include "ops/hangar/HangarOps.h"
#include "services/sdk/KeloSdk.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/hangar/UI_GetNewPilot.h"
#include "ui/hangar/fleet/FleetLook.h"
#include "ui/hangar/fleet/UI_Pilot_Upgrade.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kLockedTip = 66;
constexpr int kDailyRewardTab = 6;
constexpr float kFadeSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.25f;

std::shared_ptr<PilotData> PilotAt(PilotType type) {
    return Running<Roster>().GetCurPilotDataByType(type);
}

}  // namespace

// Wraps a step for callbacks that may come after the window has gone. The handle is tested at the
// time of the call and an empty one drops the step; the window is passed in, so the step need not
// capture it.
std::function<void()> UI_SelectPilot::WhileOpen(std::function<void(UI_SelectPilot&)> step) {
    return [self = Handle<UI_SelectPilot>(this), step = std::move(step)] {
        if (self) step(*self);
    };
}

void UI_SelectPilot::Init() {
    InitBtnListener();
    // The anchor, the level pattern and the level limit are all set before OnPilotItemSelected,
    // whose redraw uses the three of them.
    mAnimAnchor = Manager<SessionFlags>().mStyleTag_ ? Handle<Node>(Pilot_Pos_EN) : Handle<Node>(Pilot_Pos);
    mPilotLvStr = ItemLook::FormatOf(*Text_PilotLv);
    // The lower of the roster's limit and the player's rank plus one. With a roster limit of 100,
    // mRankLevel_ 11 gives 12 and mRankLevel_ 120 gives 100. It is worked out once, as the window
    // starts.
    mPilotMaxLv = std::min(Running<Roster>().mPilotMaxLevel_, Running<PlayerProgress>().mRankLevel_ + 1);
    // Transparent and shrunk to nothing is where the opening tweens in OprateRuleDes start from,
    // and the inactive node is what tells that method to open the panel and not to close it.
    Panel_Pilot_Rule_Group->SetAlpha(0.f);
    Rule_PopUp->SetLocalScale(Vec3(0.f));
    Panel_Pilot_Rule->GetNode().SetActive(false);
    InitPilotItemList();
    const PilotType chosen = Manager<PlaneSelection>().mCurSelectedPilot_;
    OnPilotItemSelected(chosen);
    // Remembers the pilot in use at opening, for OnDisposed to compare with.
    mLastSelectedType = chosen;
    if (KeloSdk::Instance().HasNotch()) {
        const Vec3 at = Content_Main->LocalPosition();
        Content_Main->SetLocalPosition({at.x, at.y - Manager<MainMenuFlags>().mNotchAdaptY_, at.z});
    }
}

void UI_SelectPilot::InitBtnListener() {
    Btn_Restore.SetActive(false);
    Btn_Back->OnClick.Add(this, [this] { Back(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        // While the rule panel is moving the key does nothing, with the panel open it closes the
        // panel, and only otherwise does it leave the window.
        if (isRuleAct) return;
        if (Panel_Pilot_Rule->GetNode().IsActiveSelf()) return OprateRuleDes();
        Back();
    });
    Btn_PilotStats->OnClick.Add(this, [this] { OprateRuleDes(); });
    Btn_Close_Panel_Pilot_Rule->OnClick.Add(this, [this] { OprateRuleDes(); });
    Panel_Pilot_Rule->OnClick.Add(this, [this] { OprateRuleDes(); });
    Btn_View->OnClick.Add(this, [this] { OpenUpgrade(); });
    Btn_Select->OnClick.Add(this, [this] { OnSelect(); });
    Btn_Upgrade->OnClick.Add(this, [this] { OnUpgrade(); });
    const auto bought = [this](UnlockType kind) {
        // Each buy button passes its own cost type, and a pilot sold in another way is refused
        // here.
        if (!curSelectedPilot || curSelectedPilot->mCostType_ != kind) return;
        // The pilot is held from the click on, since another may be on view by the time the
        // purchase is answered and the sale belongs to the one paid for.
        const auto pilot = curSelectedPilot;
        fleet_deals::BuyPilot(pilot, {.weekCoinAction = "unluck_plane", .reportUnlock = false},
                              WhileOpen([pilot, kind](UI_SelectPilot& self) {
                                  self.BuyPilotSuccess(pilot);
                                  if (kind == UnlockType::eWeekRewardObj) UI_Manager::Refresh("UpdateEquipUI");
                              }));
    };
    Btn_GoldBuy->OnClick.Add(this, [bought] { bought(UnlockType::eGold); });
    Btn_GemBuy->OnClick.Add(this, [bought] { bought(UnlockType::eDiamond); });
    Btn_VTCoin->OnClick.Add(this, [bought] { bought(UnlockType::eWeekRewardObj); });
    Btn_PayBuy->OnClick.Add(this, [this] {
        if (curSelectedPilot && curSelectedPilot->mCostType_ == UnlockType::eBillingPoint)
            fleet_deals::PayForPilot(*curSelectedPilot);
    });
    Btn_DailyReward->OnClick.Add(this, [this] {
        if (!curSelectedPilot || curSelectedPilot->mCostType_ != UnlockType::eDaySign) return;
        UI_Exciting_Activities::OpenAt(kDailyRewardTab, false);
    });
    Listen("PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
    // The upgrade window names the pilot that it sold, who is marked; a bare event means the one shown.
    Listen("BuyPilotSuccess", [this](const std::string& index) {
        const auto type = TryParse<int>(index);
        BuyPilotSuccess(type ? PilotAt(static_cast<PilotType>(*type)) : nullptr);
    });
    Listen("PilotUpgrade", [this] {
        if (curSelectedPilot) {
            RefreshPilotVariableInfo();
            CheckBtnUpgrade();
        }
        // The event does not say which pilot rose, so every cell writes its level again.
        for (const auto& [type, cell] : mAllPilotItemDic)
            if (cell) cell->RefreshPlaneLv();
    });
    Listen("RefreshPilotInfo_IOS", [this] { RefreshPilotInfo_IOS(); });
}

void UI_SelectPilot::InitPilotItemList() {
    // The node from the layout serves as a pattern and stays hidden. A copy starts out in that
    // same state, which is why each one is switched on below.
    Btn_PilotItem->GetNode().SetActive(false);
    for (const auto& [type, pilot] : Running<Roster>().mAllPilotDataDic_) {
        if (!pilot) continue;
        const Handle<Node> copy = Instantiate(Btn_PilotItem->GetNode(), Btn_PilotItem->GetNode().Parent());
        copy->SetName(Format("Btn_PilotItem_{0}", static_cast<int>(type)));
        copy->SetActive(true);
        const auto cell = copy->GetComponent<Btn_PilotItemSAComponent>();
        cell->InitWithData(pilot, [this](PilotType selected) { OnPilotItemSelected(selected); });
        mAllPilotItemDic[type] = cell;
    }
    RefreshSelectedTag();
}

// Goes by the pilot in use and not by the one on view, so tapping through the list does not move
// the mark.
void UI_SelectPilot::RefreshSelectedTag() {
    const PilotType chosen = Manager<PlaneSelection>().mCurSelectedPilot_;
    for (const auto& [type, cell] : mAllPilotItemDic)
        if (cell) cell->SetSelected(type == chosen);
}

// A type for which the roster has no pilot leaves the view as it was. curSelectedPilot is set
// before the redraws, because they read it and take no pilot of their own.
void UI_SelectPilot::OnPilotItemSelected(PilotType type) {
    const auto pilot = PilotAt(type);
    if (!pilot) return;
    curSelectedPilot = pilot;
    Text_PilotName->SetText(pilot->mName_());
    RefreshPilotVariableInfo();
    ShowFigure();
    // Without a skill the whole block is hidden, so the texts of the pilot seen before do not
    // show.
    SkillInfo.SetActive(static_cast<bool>(pilot->mPilotSkill_));
    if (pilot->mPilotSkill_) {
        const PilotSkill& skill = *pilot->mPilotSkill_;
        ItemLook::ShowGlyph(*Icon_Skill, "Icons/Glyphs[Skill]");
        skill.GetIcon(ItemLook::Into(*Icon_Skill));
        Text_SkillName->SetText(skill.mName_());
        Text_SkillDesc->SetText(skill.mDescription_());
    }
    const bool chosen = type == Manager<PlaneSelection>().mCurSelectedPilot_;
    // An owned pilot has either the label or the button, never both; a pilot not owned has
    // neither.
    Text_PilotSelected.SetActive(pilot->mGotTag_ && chosen);
    Btn_Select.SetActive(pilot->mGotTag_ && !chosen);
    CheckBtnUpgrade();
    ShowBuyButtons();
}

void UI_SelectPilot::ShowFigure() {
    const PilotData& pilot = *curSelectedPilot;
    // The last pilot's figure goes first, or the new one would stand on top of it. Whatever hangs
    // under the anchor is destroyed, so nothing lasting may be placed there.
    for (const Handle<Node>& child : mAnimAnchor->Children()) child->Destroy();
    // The portrait stands in while a pilot has no animated figure.
    DrawPilotPortrait(pilot, pilot.mGotTag_, *Img_PilotPortrait, false);
    // Tested before the ending is added: with mStyleTag_ set, an empty path would become "_en" and
    // no longer count as empty. A path "pilots/a" becomes "pilots/a_en".
    if (pilot.mSkeletonAnimPath_.empty()) return;
    const std::string path = pilot.mSkeletonAnimPath_ + (Manager<SessionFlags>().mStyleTag_ ? "_en" : "");
    const auto figure = Assets::Load<SkeletonData>(path, AssetScope::BuiltIn());
    if (!figure) return;
    const Handle<Node> node = Node::Create("PilotSpine", mAnimAnchor);
    node->SetLocalPosition(Vec3(0.f));
    // Its first pose shows as it is set.
    node->AddComponent<SkeletonGraphic>()->SetData(figure);
}

void UI_SelectPilot::RefreshPilotVariableInfo() {
    if (!curSelectedPilot) return;
    Text_Hp->SetText(Counts::CountText(curSelectedPilot->GetRealHpValue()));
    Text_Atk->SetText(Counts::CountText(curSelectedPilot->GetRealAtkValue()));
    Text_PilotLv->SetText(Format(mPilotLvStr, curSelectedPilot->mLv_, mPilotMaxLv));
}

void UI_SelectPilot::ShowBuyButtons() {
    const PilotData& pilot = *curSelectedPilot;
    // Opens the upgrade window for a pilot not owned; once he is, CheckBtnUpgrade shows
    // Btn_Upgrade for the same window.
    Btn_View.SetActive(!pilot.mGotTag_);
    fleet_look::ShowBuyButtons(
        fleet_look::BuyButtons{Handle<Button>(Btn_GoldBuy), Handle<Button>(Btn_GemBuy), Handle<Button>(Btn_PayBuy),
                               Handle<Button>(Btn_DailyReward), Handle<Button>(Btn_VTCoin), Handle<Text>(Text_TMP_Gold),
                               Handle<Text>(Text_TMP_Gem), Handle<Text>(Text_VTCoin)},
        pilot.mCostType_, pilot.mCostVal_, pilot.mGotTag_, true);
    // For a pilot sold through the store mCostVal_ is not an amount but the key of his charge
    // point, so the price has to be looked up.
    if (pilot.mGotTag_ || pilot.mCostType_ != UnlockType::eBillingPoint) return;
    // The store's price once it has sent one; the label's own text until then.
    if (const auto* charge = Running<Purchases>().mChargePointInfos_.TryGet(pilot.mCostVal_); charge && *charge)
        Text_TMP_Pay->SetText((*charge)->price_real);
}

void UI_SelectPilot::CheckBtnUpgrade() {
    if (!curSelectedPilot) return;
    const PilotData& pilot = *curSelectedPilot;
    Btn_Upgrade.SetActive(pilot.mGotTag_);
    if (!pilot.mGotTag_) return;
    // Until upgrades open, the button of an owned pilot is drawn locked and without the hint, and
    // OnUpgrade answers a click with the tip that names the stage.
    if (!fleet_deals::ArePilotUpgradesOpen()) {
        Mark_Hint_Upgrade.SetActive(false);
        button_look::ShowLocked(Btn_Upgrade->GetNode(), Upgrade_Disable.Get(), true);
        return;
    }
    button_look::ShowLocked(Btn_Upgrade->GetNode(), Upgrade_Disable.Get(), false);
    // At the level that the player's allows, the button looks unable; its window still says what is needed.
    button_look::ShowCanAct(Btn_Upgrade->GetNode(), fleet_deals::PilotLevelMayRise(pilot.mLv_));
    // The hint weighs level and material but not gold. With a limit of 12 and a cost of 30, a
    // pilot at level 11 gets it with 30 held; with 29 held, or at level 12, he does not.
    const bool hint = pilot.mLv_ < mPilotMaxLv &&
                      fleet_deals::Held(pilot.mMaterialType_) >= fleet_deals::PilotLevelCost(pilot.mLv_).material;
    Mark_Hint_Upgrade.SetActive(hint);
}

void UI_SelectPilot::Back() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
    UI_Manager::Refresh("UpdateEquipUI_RefreshPilot");
}

void UI_SelectPilot::OnSelect() {
    if (!curSelectedPilot) return;
    PlaneSelection& selection = Manager<PlaneSelection>();
    // Choosing the pilot already in use ends here, so it causes no sound, save or request.
    if (curSelectedPilot->mType_ == selection.mCurSelectedPilot_) return;
    if (!curSelectedPilot->mSound_Select.empty())
        Manager<GameSounds>().PlaySoundsFramePath(curSelectedPilot->mSound_Select);
    Btn_Select.SetActive(false);
    Text_PilotSelected.SetActive(true);
    // Written before the save and before RefreshSelectedTag, which reads it to move the mark in
    // the list.
    selection.mCurSelectedPilot_ = curSelectedPilot->mType_;
    Running<Roster>().SetPilotAbUpdateDirty();
    SaveSection(ArchiveSection::ePilots);
    RefreshSelectedTag();
    // Sent at once only when this flag is set; OnDisposed reports the final choice whether it is
    // set or not.
    if (*SessionFlags::IsUseTcp) HangarOps::ChangePilot(curSelectedPilot->mDataIndex_, {});
}

void UI_SelectPilot::OnUpgrade() {
    if (!curSelectedPilot) return;
    if (!fleet_deals::ArePilotUpgradesOpen()) {
        Running<Tips>().ShowTips(
            Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(UnlockStages::UL_PilotUpgrade)), true);
        return;
    }
    OpenUpgrade();
}

// Btn_View comes here directly, past the stage test in OnUpgrade, so a pilot not owned can be
// looked at before upgrades open.
void UI_SelectPilot::OpenUpgrade() {
    if (!curSelectedPilot) return;
    // The new window gets the same pilot object and no copy. Levels gained there are therefore
    // already in curSelectedPilot when the "PilotUpgrade" event asks for a redraw.
    if (const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Pilot_Upgrade>(UI_Pilot_Upgrade::kName))
        window->mPilotData = curSelectedPilot;
}

void UI_SelectPilot::OnPaymentResult(const std::string& payId) {
    const auto charge = fleet_look::ChargeTypeOf(payId);
    if (!charge) return;
    // A product that is not a pilot changes nothing in this window.
    if (!fleet_deals::IsPilotProduct(*charge)) return;
    // The pilot whose price this pay id is, whoever is shown now. The store's own yes comes first, before the server
    // has heard of the sale: the pilot is the player's only once the server's delivery has granted it, and the event
    // of that grant comes after it.
    const auto id = TryParse<int>(payId);
    if (const auto pilot = id ? fleet_deals::PilotOfPayId(*id) : nullptr; pilot && pilot->mGotTag_)
        BuyPilotSuccess(pilot);
}

// May run more than once for one sale: the tag, the dirty mark and the save can be repeated with
// the same result, and the announcement has its own test below. A null argument stands for the
// pilot on view.
void UI_SelectPilot::BuyPilotSuccess(std::shared_ptr<PilotData> bought) {
    const auto pilot = bought ? bought : curSelectedPilot;
    if (!pilot) return;
    pilot->mGotTag_ = true;
    Running<Roster>().SetPilotAbUpdateDirty();
    SaveSection(ArchiveSection::ePilots);
    if (const auto* cell = mAllPilotItemDic.TryGet(pilot->mType_); cell && *cell) (*cell)->RefreshGotInfo();
    // A sale can end while another pilot is on view; then his cell changes and the buttons stay as
    // they are. The pointers are compared, so this relies on the roster handing out one object for
    // each pilot.
    if (pilot == curSelectedPilot) {
        fleet_look::Hide({Handle<Button>(Btn_View), Handle<Button>(Btn_GoldBuy), Handle<Button>(Btn_GemBuy),
                          Handle<Button>(Btn_PayBuy), Handle<Button>(Btn_DailyReward), Handle<Button>(Btn_VTCoin)});
        Btn_Select.SetActive(true);
        DrawPilotPortrait(*pilot, true, *Img_PilotPortrait, false);
        CheckBtnUpgrade();
    }
    // A store payment comes both straight and relayed by the upgrade window: the pilot is announced once.
    UI_Manager& windows = *UI_Manager::GetInstance();
    const auto shown = windows.GetWindow<UI_GetNewPilot>(UI_GetNewPilot::kName);
    // An announcement open for a different pilot does not count, so the second pilot still gets
    // his own.
    if (!shown || shown->Pilot() != pilot) {
        if (const auto window = windows.CreateAndAddWindowByName<UI_GetNewPilot>(UI_GetNewPilot::kName))
            window->InitWithData(pilot);
    }
    Running<PlayerProfile>().mIsRefreshAvatar_ = false;
    Running<AvatarCatalogue>().RefreshAvatarData();
}

// Brings the list and the view into line with ownership already recorded in the data. It grants
// nothing itself and announces no one, and while the pilot on view is not owned his buttons stay
// as they are.
void UI_SelectPilot::RefreshPilotInfo_IOS() {
    for (const auto& [type, cell] : mAllPilotItemDic)
        if (cell) cell->RefreshGotInfo();
    SaveSection(ArchiveSection::ePilots);
    if (!curSelectedPilot || !curSelectedPilot->mGotTag_) return;
    const bool chosen = curSelectedPilot->mType_ == Manager<PlaneSelection>().mCurSelectedPilot_;
    Btn_View.SetActive(false);
    Btn_Select.SetActive(!chosen);
    Text_PilotSelected.SetActive(chosen);
    fleet_look::Hide({Handle<Button>(Btn_GoldBuy), Handle<Button>(Btn_GemBuy), Handle<Button>(Btn_PayBuy),
                      Handle<Button>(Btn_DailyReward), Handle<Button>(Btn_VTCoin)});
}

// Blocks or frees the window's buttons together while the rule panel moves. The back key does not
// pass through them, so isRuleAct holds it off separately.
void UI_SelectPilot::SetBtnsEnable(bool enable) {
    for (const Handle<Button> button :
         {Handle<Button>(Btn_PilotStats), Handle<Button>(Btn_Close_Panel_Pilot_Rule), Handle<Button>(Panel_Pilot_Rule),
          Handle<Button>(Btn_Back), Handle<Button>(Btn_View), Handle<Button>(Btn_Select), Handle<Button>(Btn_GoldBuy),
          Handle<Button>(Btn_GemBuy), Handle<Button>(Btn_PayBuy), Handle<Button>(Btn_DailyReward),
          Handle<Button>(Btn_VTCoin), Handle<Button>(Btn_Upgrade)})
        button->SetInteractable(enable);
}

// Opens or closes the rule panel, depending on whether its node is active. The buttons and the
// back key are blocked from the first line on and released only by done, so each way through has
// to end in that callback.
void UI_SelectPilot::OprateRuleDes() {
    isRuleAct = true;
    SetBtnsEnable(false);
    Node& panel = Panel_Pilot_Rule->GetNode();
    const auto done = [this](bool close) {
        if (close) Panel_Pilot_Rule->GetNode().SetActive(false);
        isRuleAct = false;
        SetBtnsEnable(true);
    };
    if (!panel.IsActiveSelf()) {
        // The node is switched on before the tweens so that they can be seen, and the text is
        // written at each opening so that it belongs to the pilot on view.
        panel.SetActive(true);
        if (curSelectedPilot) Text_Rule->SetText(curSelectedPilot->mDescription_());
        Tween(this)
            .Append(Tween(this).Fade(*Panel_Pilot_Rule_Group, 1.f, kFadeSeconds))
            .Join(Tween(this).Scale(*Rule_PopUp, 1.f, kFadeSeconds).SetEase(Ease::eOutBack))
            .AppendCallback([done] { done(false); });
        return;
    }
    // The panel stays active while it fades and is switched off by the callback behind both
    // tweens. The shrink takes 0.25 seconds against 0.2 for the fade, so it is the shrink that
    // sets the length.
    Tween(this)
        .Append(Tween(this).Fade(*Panel_Pilot_Rule_Group, 0.f, kFadeSeconds))
        .Join(Tween(this).Scale(*Rule_PopUp, 0.f, kShrinkSeconds).SetEase(Ease::eInBack))
        .AppendCallback([done] { done(true); });
}

void UI_SelectPilot::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // Nothing is sent while the program quits or once the managers are gone.
    if (HasManager() && !Engine::Current().IsQuitting()) {
        const PlaneSelection& selection = Manager<PlaneSelection>();
        // Only the first and the last choice count: going from one pilot to another and back sends
        // nothing. The request carries the player's whole profile, so the avatar, name, plane and
        // the rest go along with their present values.
        if (selection.mCurSelectedPilot_ != mLastSelectedType) {
            PlayerProfile& profile = Running<PlayerProfile>();
            BackEndRequests::CommitPlayerInfo(profile.mAvatarIndex_, profile.PlayerName(),
                                              selection.mCurSelectedPlaneIndex_, selection.mCurSelectedPilot_,
                                              profile.mSexIndex_, profile.mSignStr_, [](bool) {});
        }
    }
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_SelectPilot, UI_WindowBase);
