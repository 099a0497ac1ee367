/*
 * Runs the ball activity from its main window to the start of a run. The main window draws score,
 * runs and time from HitBallPass and the pass's configuration, and opens the plane choice. There
 * each cell, when toggled on, decides which of the choice's two buttons shows, and a playable one
 * records its plane in PlaneSelection. StartRun reads that record, has the run counted by the
 * server or locally, and ends in BeginRun, which sets up the battle and opens the curtain. Both
 * windows share the pass data and the energy switch in CurrentBattle.
 */
#include "ui/modes/ball/UI_BattingMaster.h"

#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/ui/display/UI_Gray.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HitBall.h"
#include "game/modes/HitBallPass.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/BattlePasses.pb.h"
#include "save/PlayerArchive.h"
#include "services/sdk/KeloSdk.h"
#include "tables/Activity.h"
#include "ui/hangar/Page_EquipSAComponent.h"
#include "ui/hangar/fleet/UI_SelectPlane.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/menu/MenuQueries.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/modes/ModeEntry.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

// 24 × 60 × 60 × 1000: the times compared with it are in milliseconds.
constexpr int64_t kDayMillis = 86'400'000;
constexpr std::string_view kPassWindow = "UI_BattingMaster_EventPass";
constexpr std::string_view kClaimChanged = "HB_Refresh_ClaimAllState";

HitBallPass& Pass() {
    return Manager<HitBallPass>();
}

// A view that the layout does not have is passed over, so callers need no test of their own.
void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

// Both windows read the price from this one cell, so the amount shown on the button and the amount
// charged at the start agree.
int BallStamina() {
    return Cell(tables::Activity::Stamina, UI_BattingMaster::kBallActivity);
}

bool IsBonusPlane(int index) {
    return std::ranges::count(Pass().mHB_BonusPlaneIDs_, index) > 0;
}

/// The plane's pictures, each into its image when it comes and the image is still there.
void LoadPlaneIcons(const PlayerPlaneData& plane, const View<Image>& icon, const View<Image>& back,
                    const View<Image>& quality) {
    // The setter keeps a Handle and not the View, because a picture may arrive after the cell that
    // holds the View is gone. An empty View gives an empty Handle, and its picture is dropped.
    const auto into = [](const View<Image>& view) {
        return [image = view ? Handle<Image>(&*view) : Handle<Image>()](std::shared_ptr<Sprite> sprite) {
            if (image && sprite) image->SetSprite(std::move(sprite));
        };
    };
    if (plane.mGotTag_) {
        plane.GetUnLockedIcon(into(icon));
    } else {
        plane.GetLockedIcon(into(icon));
    }
    plane.GetQualityBgImg(into(back));
    plane.GetQualityIcon(into(quality));
}

}  // namespace

// The bonus plane.

void SpecialFighterItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ SpecialFighterItemSAComponent:]{0}", text);
}

// An index that the roster does not know leaves the cell's look as it was. The level's format is
// taken before the first SetText and then kept, so a second call does not take the filled-in text
// for the format.
void SpecialFighterItemSAComponent::InitWithPlaneIndex(int planeIndex) {
    if (Text_Level && planeLvStr.empty()) planeLvStr = ItemLook::FormatOf(*Text_Level);
    mPlaneIndex_ = planeIndex;
    const auto* plane = Running<Roster>().GetAllPlaneDataDic().TryGet(planeIndex);
    if (!plane || !*plane) return;
    const PlayerPlaneData& data = **plane;
    ShowIf(Text_Level, data.mGotTag_);
    Locked.SetActive(!data.mGotTag_);
    // The grey is put on here and not taken off again, so a cell that has shown a locked plane is
    // no longer a clean template for copies.
    if (!data.mGotTag_ && Bg_Unlocked) Bg_Unlocked->GetNode().GetOrAddComponent<UI_Gray>()->SetGray(true);
    if (Text_Level) Text_Level->SetText(Format(planeLvStr, data.mLv_));
    LoadPlaneIcons(data, Icon_Plane, Bg_PlaneType, Icon_PlaneType);
}

// The activity window.

void UI_BattingMaster::ShowLog(std::string_view text) const {
    Log::Info("[ UI_BattingMaster:]{0}", text);
}

// Static and free of captures, since the expiry notice calls it later, when any of these windows
// may have closed already. Those not open are skipped.
void UI_BattingMaster::CloseBallWindows() {
    const auto windows = UI_Manager::GetInstance();
    if (!windows) return;
    for (const std::string_view name : {kPassWindow, UI_BattingMaster_SelectPlane::kName, UI_BattingMaster::kName})
        if (windows->GetWindow(name)) windows->RemoveWindowByName(name, true);
}

void UI_BattingMaster::Init() {
    // Title and token move down by the same amount: with a notch value of 60, a height of 500
    // becomes 440. The shift is taken from the current position, so running this twice on one
    // window would move them twice.
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    if (KeloSdk::Instance().HasNotch() && notch > 0.f) {
        if (Bg_BattingMaster_Title)
            Bg_BattingMaster_Title->SetLocalPosition(Bg_BattingMaster_Title->LocalPosition() - Vec3(0.f, notch, 0.f));
        if (Bg_Token) {
            Node& token = Bg_Token->GetNode();
            token.SetLocalPosition(token.LocalPosition() - Vec3(0.f, notch, 0.f));
        }
    }
    // Without a configuration the window still opens, but UpdateTime returns at once: no time is
    // drawn and no expiry notice is raised.
    mHitBallBattlePassConfig_ = Running<TimedOffers>().mHitBallBattlePassConfig_;
    // The four formats must be read before the first drawing, which writes finished text over
    // them.
    if (Text_TMP_TokenNum) tokenNumStr = ItemLook::FormatOf(*Text_TMP_TokenNum);
    if (Text_BattingMaster_PlayNum) remainEnterTimeStr = ItemLook::FormatOf(*Text_BattingMaster_PlayNum);
    if (Text_EndTime_BattingMaster) remainActivityTimeStr = ItemLook::FormatOf(*Text_EndTime_BattingMaster);
    if (Text_EndTime_TimeOver) remainGetBattlePassTimeStr = ItemLook::FormatOf(*Text_EndTime_TimeOver);
    DrawScore();
    DrawRuns();

    // The back key closes one layer at a time: the rules panel if it is open, and the window on
    // the next press.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (Panel_BattingMaster_Rule && Panel_BattingMaster_Rule->IsActiveSelf())
            return ShowIf(Panel_BattingMaster_Rule, false);
        Close();
    });
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Close(); });
    if (Btn_Info_Fuse) Btn_Info_Fuse->OnClick.Add(this, [this] { ShowIf(Panel_BattingMaster_Rule, true); });
    if (Btn_Close_Rule) Btn_Close_Rule->OnClick.Add(this, [this] { ShowIf(Panel_BattingMaster_Rule, false); });
    if (Bg_Token) {
        Bg_Token->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(kPassWindow); });
    }

    const bool energy = Manager<CurrentBattle>().mIsUseEnergy_;
    ShowIf(Btn_StartGame, !energy);
    ShowIf(Btn_Energy_Start, energy);
    // Kept for OnEnergyStart, which tests the wallet against the same figure that the button
    // shows.
    mStamina_ = BallStamina();
    if (Text_TMP_SpNum) Text_TMP_SpNum->SetText(Counts::TileCountText(mStamina_));
    if (Btn_StartGame) {
        Btn_StartGame->OnClick.Add(
            this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_BattingMaster_SelectPlane::kName); });
    }
    if (Btn_Energy_Start) Btn_Energy_Start->OnClick.Add(this, [this] { OnEnergyStart(); });

    DrawClaimMark();
    // Redraws the mark when the claim state is reported changed while this window is open.
    Listen(kClaimChanged, [this] { DrawClaimMark(); });
    const bool runsLeft = Pass().mHB_EnterBallActivityVaildTimes_ > 0;
    // With no run left the buttons stay in place and do nothing.
    for (const View<Button>* button : {&Btn_StartGame, &Btn_Energy_Start})
        if (*button) (*button)->SetInteractable(runsLeft);
    ShowIf(End, !runsLeft);
    DrawBonusPlanes();
    // Called at once so that the labels need not wait for the first second to pass. It comes after
    // the buttons are set up because it may hide them again, as on the last day.
    UpdateTime();
}

void UI_BattingMaster::DrawScore() {
    HitBallPass& pass = Pass();
    // The bar uses the capped score, the label the real one. With a score of 1,300 and both the
    // top and the next limit at 1,200, the label reads 1,300 against 1,200 and the bar stands at
    // 1,200 / 1,200, which is full.
    const int shown = std::min(pass.mHB_MainScore_, pass.GetHBTopMaxScore());
    int level = 1;
    const int next = pass.GetHBCurrentMaxScore(level);
    if (Text_TMP_TokenNum)
        Text_TMP_TokenNum->SetText(
            Format(tokenNumStr, Counts::CountText(pass.mHB_MainScore_), Counts::CountText(next)));
    if (Text_TMP_Token_Level_Num) Text_TMP_Token_Level_Num->SetText(std::to_string(level));
    // A limit of zero or less gives an empty bar in place of a division by zero.
    if (Bg_Fill) Bg_Fill->SetFraction(next > 0 ? static_cast<float>(shown) / static_cast<float>(next) : 0.f);
}

void UI_BattingMaster::DrawRuns() {
    const HitBallPass& pass = Pass();
    // A total below 1 is taken as not given, and the default stands in for it in the label; the
    // runs left are shown as they are.
    const int runs = pass.mHB_AllPlayTime_ < 1 ? kDefaultRuns : pass.mHB_AllPlayTime_;
    if (Text_BattingMaster_PlayNum) {
        Text_BattingMaster_PlayNum->SetText(Format(remainEnterTimeStr, pass.mHB_EnterBallActivityVaildTimes_, runs));
    }
}

void UI_BattingMaster::DrawClaimMark() {
    const bool claimable = Pass().IsHBHadRewardCanClaim();
    ShowIf(Bg_Token_CanClaim, claimable);
    ShowIf(Bg_Token_Normal, !claimable);
}

void UI_BattingMaster::DrawBonusPlanes() {
    const auto& bonus = Pass().mHB_BonusPlaneIDs_;
    // With no bonus planes the template stays as the layout has it.
    if (bonus.empty() || !SpecialFighterItem) return;
    Node& templateNode = SpecialFighterItem->GetNode();
    const Handle<Node> parent(templateNode.Parent());
    // Each one from the second on goes in just after the template, so that the copies follow it in reverse order. They
    // are copied before the template takes the first, so that none starts from that plane's look.
    for (size_t at = 1; at < bonus.size(); ++at) {
        // With bonus planes 3, 7 and 9, the copy for 7 goes in after the template, then the copy
        // for 9 between the two, and the template takes 3: the row reads 3, 9, 7.
        const Handle<Node> copy = Instantiate(templateNode, parent);
        copy->SetSiblingIndex(templateNode.SiblingIndex() + 1);
        if (const auto cell = copy->GetComponent<SpecialFighterItemSAComponent>()) cell->InitWithPlaneIndex(bonus[at]);
    }
    SpecialFighterItem->InitWithPlaneIndex(bonus.front());
}

// A test only: nothing is taken here. The stamina is paid in StartRun after the server's yes,
// where it is tested again.
void UI_BattingMaster::OnEnergyStart() {
    if (!ModeEntry::HasStamina(Handle<Component>(this), mStamina_)) return;
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_BattingMaster_SelectPlane::kName);
}

// Redraws about once a second. The time beyond the second is dropped, not carried over: with
// frames of 0.4 seconds the redraw comes at 1.2, and the count begins again from zero.
void UI_BattingMaster::Update() {
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    UpdateTime();
}

void UI_BattingMaster::UpdateTime() {
    if (!mHitBallBattlePassConfig_) return;
    const int64_t now = Calendar::GetTimeStamp(true);
    const auto start = static_cast<int64_t>(mHitBallBattlePassConfig_->starttime());
    const auto end = static_cast<int64_t>(mHitBallBattlePassConfig_->endtime());
    std::string left;
    // When no remaining time can be given, the labels are still switched but keep their former
    // text.
    const bool known = Manager<Calendar>().GetRemainingTimeStr(static_cast<uint64_t>(end), left);
    const bool energy = Manager<CurrentBattle>().mIsUseEnergy_;
    // Runs are open from just after the start until one day before the end. For a pass of ten
    // days, 864,000,000 ms, that is the first 777,600,000 ms; the last 86,400,000 go to the other
    // branch.
    if (now > start && now < end - kDayMillis) {
        ShowIf(Text_EndTime_BattingMaster, true);
        ShowIf(Text_EndTime_TimeOver, false);
        if (known && Text_EndTime_BattingMaster)
            Text_EndTime_BattingMaster->SetText(Format(remainActivityTimeStr, left));
        // Set afresh on each pass, so hiding or showing a start button elsewhere lasts a second or
        // so at most. Whether the buttons can be pressed is settled once in Init and is not
        // touched here.
        ShowIf(Btn_StartGame, !energy);
        ShowIf(Btn_Energy_Start, energy);
        ShowIf(Text_BattingMaster_PlayNum, true);
    } else {
        // Before the start, and on the last day, when only the pass's rewards are claimed.
        ShowIf(Text_EndTime_TimeOver, true);
        if (known && Text_EndTime_TimeOver) Text_EndTime_TimeOver->SetText(Format(remainGetBattlePassTimeStr, left));
        ShowIf(Text_EndTime_BattingMaster, false);
        ShowIf(Btn_StartGame, false);
        ShowIf(Btn_Energy_Start, false);
        ShowIf(Text_BattingMaster_PlayNum, false);
    }
    // `showEnd` lets the notice come up once, though this branch is reached again each second for
    // as long as the window stays open.
    if (now >= end && !showEnd) {
        showEnd = true;
        UI_Date_Update::ShowTimeExpiredWindow([] { CloseBallWindows(); });
    }
}

void UI_BattingMaster::OnDisposed() {
    // The back key's callback holds this window, so it is withdrawn before the base class disposes
    // of it. The instance is tested because it may already be gone.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

// A plane of the choice.

void Btn_PlaneItem_BattingMasterSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Btn_PlaneItem_BattingMasterSAComponent:]{0}", text);
}

// May be called again on the same cell: the old listener is removed before the new one is added,
// so one toggle gives one call. The listener is set even for a null plane, which OnToggle then
// ignores.
void Btn_PlaneItem_BattingMasterSAComponent::InitWith(std::shared_ptr<PlayerPlaneData> plane,
                                                      Handle<UI_BattingMaster_SelectPlane> window) {
    if (Text_Plane_Level && lvStr.empty()) lvStr = ItemLook::FormatOf(*Text_Plane_Level);
    mPlayerPlaneData_ = std::move(plane);
    mFatherUI_ = window;
    if (SrcType) {
        SrcType->OnValueChanged.RemoveOwner(this);
        SrcType->OnValueChanged.Add(this, [this](bool on) { OnToggle(on); });
    }
    if (!mPlayerPlaneData_) return;
    const PlayerPlaneData& data = *mPlayerPlaneData_;
    // Used planes are found by their data index, the same number that StartRun records and sends.
    mIsUsedData_ = std::ranges::count(Pass().mHB_HadUsedPlaneID_, data.mDataIndex_) > 0;
    ShowIf(Icon_Death, mIsUsedData_);
    ShowIf(Icon_Sp, IsBonusPlane(data.mDataIndex_));
    ShowIf(Text_Plane_Level, data.mGotTag_);
    // A plane flown says so in the padlock's place.
    Locked.SetActive(!data.mGotTag_ && !mIsUsedData_);
    if (data.mGotTag_ && Text_Plane_Level) Text_Plane_Level->SetText(Format(lvStr, std::to_string(data.mLv_)));
    if (!data.mGotTag_ && Bg_Unlocked) Bg_Unlocked->GetNode().GetOrAddComponent<UI_Gray>()->SetGray(true);
    LoadPlaneIcons(data, Icon_Plane, Bg_PlaneType, Icon_PlaneType);
}

// Acts on the toggle that goes on and ignores the one that goes off. The used test comes before
// the owned test, so a plane already flown offers neither button, whether the player owns it or
// not.
void Btn_PlaneItem_BattingMasterSAComponent::OnToggle(bool on) {
    if (!on || !mFatherUI_ || !mPlayerPlaneData_) return;
    if (mIsUsedData_) {
        mFatherUI_->ShowSelectPlaneButton(false, {});
        mFatherUI_->ShowGetPlaneButteon(false, {});
        Running<Tips>().ShowTips(UI_BattingMaster_SelectPlane::kPlaneUsedTip);
        return;
    }
    if (!mPlayerPlaneData_->mGotTag_) {
        mFatherUI_->ShowSelectPlaneButton(false, {});
        mFatherUI_->ShowGetPlaneButteon(true, [this] { OnGet(); });
        return;
    }
    mFatherUI_->ShowGetPlaneButteon(false, {});
    // The action goes through a handle to the window, tested at the press, and not through this
    // cell.
    const Handle<UI_BattingMaster_SelectPlane> window = mFatherUI_;
    mFatherUI_->ShowSelectPlaneButton(true, [window] {
        if (window) window->StartRun();
    });
    // Written for a playable plane alone. In the other cases the former index stays, but the
    // select button is hidden and its action cleared, so that index cannot be started from here.
    Manager<PlaneSelection>().mHB_CurSelectedPlaneIndex_ = mPlayerPlaneData_->mDataIndex_;
}

void Btn_PlaneItem_BattingMasterSAComponent::OnGet() {
    // Read before the windows are removed: this cell belongs to one of them and may be gone after
    // the loop.
    const int plane = mPlayerPlaneData_ ? mPlayerPlaneData_->mDataIndex_ : 0;
    const auto windows = UI_Manager::GetInstance();
    for (const std::string_view name :
         {UI_BattingMaster_SelectPlane::kName, UI_BattingMaster::kName, std::string_view("UI_Exciting_Activities")})
        if (windows->GetWindow(name)) windows->RemoveWindowByName(name, true);
    // The window manager runs the routine, since this cell's own window has just been removed. For
    // the same reason the routine is static and takes the index by value.
    windows->StartRoutine(FindeMainMenuAndShowEquipPageAndPopPlaneSelect(plane), "FindeMainMenuAndShowEquipPage");
}

// Works in stages with frames between them: show the equipment page, open its plane choice, then
// pick the plane. Each stage looks up what it needs afresh and is passed over if that is not
// found.
Routine Btn_PlaneItem_BattingMasterSAComponent::FindeMainMenuAndShowEquipPageAndPopPlaneSelect(int planeIndex) {
    co_await Frames(1);
    if (const auto menu = UI_Manager::Find<UI_MainMenu>()) {
        // The plane choice is the equipment page's own: it can open only once the page is shown.
        co_await menu->ShowPageByIndexRoutine(UI_MainMenu::kEquipPage);
        co_await Frames(1);
        // A lesson that the page began as it showed, as the forge's, marks a control of the page and takes no back
        // key: the plane window over it would leave the player nothing to tap.
        if (menu::IsTutoring()) co_return;
        const auto pages = Scenes::FindAll<Page_EquipSAComponent>();
        if (!pages.empty() && pages.front()) pages.front()->ShowSelectPlane();
    }
    co_await Frames(1);
    // Found a frame after the page was asked to open it, and given two more frames before the
    // pick. If the choice did not open, the routine ends with nothing selected.
    const auto choice = UI_Manager::Find<UI_SelectPlane>();
    co_await Frames(2);
    if (choice) choice->SelectPlaneByIndex(planeIndex);
}

// The plane choice.

void UI_BattingMaster_SelectPlane::ShowLog(std::string_view text) const {
    Log::Info("[ UI_BattingMaster_SelectPlane:]{0}", text);
}

// The former action is cleared each time, so the button holds one at most and a hidden button
// holds none. Without the clearing, toggling through several planes would pile up starts on one
// press.
void UI_BattingMaster_SelectPlane::ShowSelectPlaneButton(bool show, std::function<void()> action) {
    if (!Btn_Select) return;
    ShowIf(Btn_Select, show);
    Btn_Select->OnClick.Clear();
    if (action) Btn_Select->OnClick.Add(this, std::move(action));
}

void UI_BattingMaster_SelectPlane::ShowGetPlaneButteon(bool show, std::function<void()> action) {
    if (!Btn_Get) return;
    ShowIf(Btn_Get, show);
    Btn_Get->OnClick.Clear();
    if (action) Btn_Get->OnClick.Add(this, std::move(action));
}

void UI_BattingMaster_SelectPlane::Init() {
    if (Text_Remaining) {
        selectTimeStr = ItemLook::FormatOf(*Text_Remaining);
        Text_Remaining->SetText(Format(selectTimeStr, Pass().mHB_EnterBallActivityVaildTimes_));
    }
    // Both buttons begin hidden and without an action; the first cell's toggle below settles which
    // one shows.
    ShowSelectPlaneButton(false, {});
    ShowGetPlaneButteon(false, {});
    const Handle<UI_BattingMaster_SelectPlane> self(this);
    auto& planes = Running<Roster>().GetAllPlaneDataDic();
    const int count = static_cast<int>(planes.size());
    if (Btn_PlaneItem_BattingMaster) {
        Node& templateNode = Btn_PlaneItem_BattingMaster->GetNode();
        const Handle<Node> parent(templateNode.Parent());
        // Copies serve all keys but the last, and the template itself serves the last. With five
        // planes, keys 0 to 3 become Plane_0 to Plane_3 and the template takes key 4. A key that
        // is not in the roster gets no cell. The copies come first, so that none inherits the last
        // plane's look.
        for (int key = 0; key + 1 < count; ++key) {
            const auto* plane = planes.TryGet(key);
            if (!plane) continue;
            const Handle<Node> copy = Instantiate(templateNode, parent);
            copy->SetName("Plane_" + std::to_string(key));
            if (const auto cell = copy->GetComponent<Btn_PlaneItem_BattingMasterSAComponent>()) {
                cell->InitWith(*plane, self);
                mCells_.push_back(cell);
            }
        }
        if (const auto* last = planes.TryGet(count - 1)) {
            Btn_PlaneItem_BattingMaster->InitWith(*last, self);
            // The copies were added to the same parent, so the template is moved to the last place
            // to keep the cells in the order of their keys.
            templateNode.SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
            mCells_.push_back(Btn_PlaneItem_BattingMaster.Get());
        }
        // Must stay after the cells have their listeners and after both buttons are hidden, since
        // the toggle's handler sets the buttons for the first plane.
        if (!mCells_.empty() && mCells_.front() && mCells_.front()->SrcType) mCells_.front()->SrcType->SetOn(true);
        if (PlaneList) StartRoutine(ShowListLater(Handle<Node>(&*PlaneList)), "ShowListLater");
    }
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { Close(); });
    const bool style = Manager<SessionFlags>().mStyleTag_;
    // One of the two figures is shown, chosen by the style flag.
    ShowIf(SkeletonView_npc_1, !style);
    ShowIf(SkeletonView_npc_1_en, style);
}

// `list` is used before the first wait, so the caller must pass a live node. The scroll view is
// tested again after the wait because the window may close in those 0.2 seconds. The position is
// set last, so no earlier scrolling remains.
Routine UI_BattingMaster_SelectPlane::ShowListLater(Handle<Node> list) {
    const auto scroll = list->GetComponent<ScrollView>();
    if (scroll) scroll->SetEnabled(false);
    co_await Seconds(0.2f);
    if (scroll) {
        scroll->SetEnabled(true);
        scroll->SetNormalizedPosition(eAxisY, 1.f);
    }
}

// Static, because it may run from a reply after the window has closed. The score value is written
// for any plane, 0 included, so a bonus from an earlier run does not carry over. The activity's
// mode is set before the state changes to ready.
void UI_BattingMaster_SelectPlane::BeginRun(int plane) {
    Manager<HitBall>().mHB_ScorePlane_ = IsBonusPlane(plane) ? kBonusScore : 0;
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.SetCurrentActivityModeType(UI_BattingMaster::kBallActivity, true);
    battle.SetGameState(GameState::eReadyPlay);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

// Two roads lead to BeginRun: without TCP the run is counted and saved here, and with it the
// server counts the run and its reply brings the pass data.
void UI_BattingMaster_SelectPlane::StartRun() {
    // Another battle's hand-over: the battle on its way is the one paid for.
    if (mStarting_ || battle_hand_over::UnderWay()) return;
    const int stamina = BallStamina();
    // Copied now, so that choosing another plane while the reply is awaited changes nothing: the
    // plane sent to the server is the one that flies.
    const int plane = Manager<PlaneSelection>().mHB_CurSelectedPlaneIndex_;
    const bool energy = Manager<CurrentBattle>().mIsUseEnergy_;
    const auto commit = [plane] { BeginRun(plane); };
    if (!*SessionFlags::IsUseTcp) {
        HitBallPass& pass = Pass();
        // The count stops at zero: 1 becomes 0, and 0 stays 0.
        pass.mHB_EnterBallActivityVaildTimes_ = std::max(pass.mHB_EnterBallActivityVaildTimes_ - 1, 0);
        pass.mHB_HadUsedPlaneID_.push_back(plane);
        Manager<HitBall>().mHB_ScorePlane_ = IsBonusPlane(plane) ? kBonusScore : 0;
        // Saved before the battle begins, so the run and its plane are already on record if the
        // battle is broken off.
        pass.SaveHitBallActivityData(CurrentArchive(), true);
        mStarting_ = true;
        return commit();
    }
    // The stamina was tested when the plane choice opened, and may have fallen since: the server counts the run at
    // its start, which a run that could not be paid for would lose.
    if (energy && !ModeEntry::HasStamina(Handle<Component>(this), stamina)) return;
    // One press, one run: the server counts every start.
    mStarting_ = true;
    // The reply uses the window just to allow another try after a refusal; the rest works on
    // managers, so an accepted run goes on though the window has closed. After a yes the mark
    // stays up, and this window starts no second run.
    const Handle<UI_BattingMaster_SelectPlane> window(this);
    PlaneTcpOp::StartHitBallGame(
        [window, stamina, energy, commit](bool success, PlaneTcp::HitBallOps::Pass data) {
            if (!success) {
                if (window) window->mStarting_ = false;
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            Wallet& wallet = Running<Wallet>();
            if (energy && wallet.mStamina_ < stamina) return;
            if (energy) {
                ModeEntry::PayStamina(stamina);
                AnalyticsEvents& analytics = Manager<AnalyticsEvents>();
                // One payment, reported twice: in the general count and under the activity's own
                // name.
                analytics.doConsumeStaminaDot(stamina);
                analytics.doConsumeStaminaDot("activity_hitball", stamina);
                PlaneTcpOp::DeductStaminaOfActivity(UI_BattingMaster::kBallActivity, [](bool, int) {});
            }
            // The server's pass data is taken in before the battle is set up. Nothing is counted
            // down locally on this road, unlike the one without TCP.
            Pass().CheckHitBallData(data.get());
            commit();
        },
        plane, true);
}

void UI_BattingMaster_SelectPlane::OnDisposed() {
    // Withdraws the back key's callback, which calls Close on this window, before the base class
    // disposes of it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(SpecialFighterItemSAComponent, Component);
REGISTER_CLASS(UI_BattingMaster, UI_WindowBase);
REGISTER_CLASS(Btn_PlaneItem_BattingMasterSAComponent, Component);
REGISTER_CLASS(UI_BattingMaster_SelectPlane, UI_WindowBase);
