/*
 * Runs the hangar window in which the player browses planes, chooses one to fly, and buys or
 * upgrades them. Init wires the buttons and events, then builds the cells from the roster; a
 * cell's selection lands in OnPlaneItemSelected, which sets curSelectedPlane and redraws texts,
 * skill, buttons and model from it. The plane shown and the plane chosen are separate: the first
 * lives in this window, the second in the shared PlaneSelection, which changes only in OnSelect. A
 * choice is saved at once, and OnDisposed sends the profile if the choice differs from the one at
 * opening.
 */
#include "ui/hangar/fleet/UI_SelectPlane.h"

#include "battle/player/model/PlayerPlaneInfo.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/BaseItemData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "game/session/TestEntries.h"
#include "game/session/UnlockStages.h"
#include "game/state/FleetDeals.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "net/backend/BackEndRequests.h"
#include "ops/hangar/HangarOps.h"
#include "services/animation/BindAudioSource.h"
#include "services/sdk/KeloSdk.h"
#include "tables/StageSkill.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/PlaneAnchors.h"
#include "ui/hangar/UI_GetNewPlane.h"
#include "ui/hangar/fleet/FleetLook.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

/// Above it, the windows that this one opens would sort beneath the main menu's.
constexpr int kHighestOrder = 50;
/// The height of the preview that the layout is made for; a taller one is moved up by half the excess.
constexpr float kPreviewHeight = 720.f;
constexpr float kScrollSeconds = 0.3f;
constexpr int kLockedTip = 66;
// The name under which the scene registers the node that carries the plane's model.
constexpr std::string_view kAnchor = "PlaneObj_select";

void Show(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

}  // namespace

// The callback keeps a Handle and tests it when it is called, so an answer to a purchase that
// arrives after the window is gone runs nothing instead of reaching into a destroyed object.
std::function<void()> UI_SelectPlane::WhileOpen(std::function<void(UI_SelectPlane&)> step) {
    return [self = Handle<UI_SelectPlane>(this), step = std::move(step)] {
        if (self) step(*self);
    };
}

// Asks for the current state each time. mCanUpgrade keeps the answer from opening time, and
// callers accept either, so upgrades that open while the window is up count without reopening it.
bool UI_SelectPlane::IsUpgradeOpen() {
    return fleet_deals::ArePlaneUpgradesOpen();
}

void UI_SelectPlane::Init() {
    // The order is only ever lowered: 60 becomes 50 and the manager goes on from 51, while a
    // window at 50 or less is left as it is.
    if (const auto canvas = GetComponent<Canvas>(); canvas && canvas->SortingOrder() > kHighestOrder) {
        canvas->SetSortingOrder(kHighestOrder);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(kHighestOrder + 1);
    }
    Btn_Restore.SetActive(false);
    // Can come back empty when no such node is registered, which is why each later use tests it.
    mPlaneObj_Select = Manager<SceneRegistry>().GetRegisterGameObject(kAnchor);
    if (RI_HeroModelView) {
        UiRect& rect = UiRect::Of(RI_HeroModelView->GetNode());
        const float height = rect.Size().y;
        // With a height of 900 the excess is 180, so the preview moves up by 90; at 720 or less it
        // stays put.
        if (height > kPreviewHeight) {
            const Vec3 at = RI_HeroModelView->GetNode().LocalPosition();
            RI_HeroModelView->GetNode().SetLocalPosition({at.x, at.y + (height - kPreviewHeight) / 2.f, at.z});
        }
    }

    // The button hides the model's anchor right away; the back key, below, passes false and leaves
    // that to OnDisposed.
    Btn_Back->OnClick.Add(this, [this] { Back(true); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Back(false); });
    Btn_View->OnClick.Add(this, [this] {
        if (curSelectedPlane) UI_Plane_Upgrade::OpenFor(curSelectedPlane);
    });
    Btn_Select->OnClick.Add(this, [this] { OnSelect(); });
    Btn_Upgrade->OnClick.Add(this, [this] { OnUpgrade(); });
    Btn_GoldBuy->OnClick.Add(this, [this] {
        if (!curSelectedPlane) return;
        const UnlockType kind = curSelectedPlane->mCostType_;
        // One button serves two kinds of cost, since a day-sign plane can also be sold for gold.
        // The kind is checked at the click so that the button never starts a purchase for a plane
        // priced otherwise.
        if (kind != UnlockType::eGold && kind != UnlockType::eDaySign) return;
        fleet_deals::BuyPlane(curSelectedPlane, "unluck_plane",
                              WhileOpen([](UI_SelectPlane& self) { self.BuyPlaneSuccess(); }));
    });
    Btn_GemBuy->OnClick.Add(this, [this] {
        if (!curSelectedPlane || curSelectedPlane->mCostType_ != UnlockType::eDiamond) return;
        fleet_deals::BuyPlane(curSelectedPlane, "unluck_plane",
                              WhileOpen([](UI_SelectPlane& self) { self.BuyPlaneSuccess(); }));
    });
    Btn_VTCoin->OnClick.Add(this, [this] {
        if (!curSelectedPlane || curSelectedPlane->mCostType_ != UnlockType::eWeekRewardObj) return;
        fleet_deals::BuyPlane(curSelectedPlane, "unluck_plane", WhileOpen([](UI_SelectPlane& self) {
                                  self.BuyPlaneSuccess();
                                  // Sent after BuyPlaneSuccess, so that whoever listens already
                                  // finds the plane marked as owned.
                                  UI_Manager::Refresh("UpdateEquipUI");
                              }));
    });
    Btn_PayBuy->OnClick.Add(this, [this] { OnPayBuy(); });
    // Its click does nothing here: the novice week's reward brings this plane.
    Listen("PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
    Listen("SignedGotPlane", [this] { BuyPlaneSuccess(); });
    // The event does not say which plane rose, so the shown plane's numbers and the level on every
    // cell are drawn again.
    Listen("PlaneUpgrade", [this] {
        if (curSelectedPlane) {
            RefreshPlaneVariableInfo();
            CheckBtnUpgrade();
        }
        for (const auto& [index, cell] : mAllPlaneItemDic)
            if (cell) cell->RefreshPlaneLv();
    });
    Listen("RefreshPlaneInfo_IOS", [this] { RefreshPlaneInfo_IOS(); });

    mCanUpgrade = IsUpgradeOpen();
    button_look::ShowLocked(Btn_Upgrade->GetNode(), Upgrade_Disable.Get(), !mCanUpgrade);
    // Comes before the cells are built: it sets the level format and the cap that
    // RefreshPlaneVariableInfo prints once a plane is selected.
    InitTopInfo();
    InitPlaneItemList();
    // The choice at opening, kept so that OnDisposed can tell whether it changed.
    mLastSelectedIndex = Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
    // Paired with the call in OnDisposed that brings the main menu back.
    TestEntries::ShowOrHideMainMenu(false);
}

void UI_SelectPlane::InitTopInfo() {
    // The layout's own text serves as the format, so it is read before RefreshPlaneVariableInfo
    // writes a filled-in level over it.
    if (Text_PlaneLv) mPlaneLvStr = ItemLook::FormatOf(*Text_PlaneLv);
    // One above the rank level: at rank level 4 the cap shown is 5. It is taken once, when the
    // window opens.
    mPlaneMaxLv = Running<PlayerProgress>().mRankLevel_ + 1;
    // The bar keeps its counts and avatar by itself, on the same refresh events.
    if (Top) Top->InitUI();
    if (KeloSdk::Instance().HasNotch() && SelectPlane) {
        const Vec3 at = SelectPlane->LocalPosition();
        // The shift is added to the current position, so this method must run once per window; a
        // second run would lower the content twice.
        SelectPlane->SetLocalPosition({at.x, at.y - Manager<MainMenuFlags>().mNotchAdaptY_, at.z});
    }
}

void UI_SelectPlane::RefreshTopInfo() {
    if (Top) Top->RefreshTopInfo();
}

void UI_SelectPlane::RefreshAvatar() {
    if (Top) Top->RefreshAvatar();
}

// Makes the cells by copying a template node, which is hidden first and stays in the layout as the
// source. Each copy joins the template's parent, so the order of creation is the order in the
// list.
void UI_SelectPlane::InitPlaneItemList() {
    Btn_PlaneItem->GetNode().SetActive(false);
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    const int count = static_cast<int>(planes.size());
    // Walks the sort positions and searches the whole map for each. Sort ids must therefore lie
    // between 0 and the count less one: with three planes, ids 0, 1 and 2 give three cells, while
    // a plane with id 5 is never reached and gets none.
    for (int position = 0; position < count; ++position) {
        for (const auto& [index, plane] : planes) {
            if (!plane || plane->mSortID_ != position) continue;
            const Handle<Node> copy = Instantiate(Btn_PlaneItem->GetNode(), Btn_PlaneItem->GetNode().Parent());
            copy->SetName(Format("Btn_PlaneItem_{0}", index));
            copy->SetActive(true);
            const auto cell = copy->GetComponent<Btn_PlaneItemSAComponent>();
            // The cell reports the plane's index, not its sort position, and the map below is
            // keyed by the same index.
            cell->InitWithData(plane, [this](int selected) { OnPlaneItemSelected(selected); });
            mAllPlaneItemDic[index] = cell;
            // The first of the map with that sort id wins; a repeat gets no cell.
            break;
        }
    }
    RefreshSelectedTag();
}

// The tag marks the plane that flies, read from PlaneSelection, and not the one being looked at;
// it has to run again whenever that choice changes.
void UI_SelectPlane::RefreshSelectedTag() {
    const int chosen = Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
    for (const auto& [index, cell] : mAllPlaneItemDic)
        if (cell) cell->SetSelected(index == chosen);
}

// Works through the cell's toggle, as a tap would, rather than calling OnPlaneItemSelected. An
// index without a cell is ignored.
void UI_SelectPlane::SelectPlaneByIndex(int index) {
    if (const auto* cell = mAllPlaneItemDic.TryGet(index); cell && *cell && (*cell)->GetToggle())
        (*cell)->GetToggle()->SetOn(true);
}

// Scrolls just far enough to bring a cell fully into view, and not at all if it already is. Cells
// lie at negative heights below the content's top, and the content's own height is the distance
// scrolled.
void UI_SelectPlane::CheckPlaneItemPosAnScroll(int index) {
    const auto* cell = mAllPlaneItemDic.TryGet(index);
    if (!cell || !*cell || !Content) return;
    const float y = (*cell)->GetNode().LocalPosition().y;
    const Vec3 content = Content->LocalPosition();
    float target = content.y;
    // The cell's upper edge is above the view. With cells 100 high, a cell at -650 has its upper
    // edge at 600; scrolled to 650 that gives -50, so the target becomes 600.
    if (-cellHight / 2.f - y - content.y < 0.f) {
        target = -cellHight / 2.f - y;
    } else if (scrollViewHight < cellHight / 2.f - y - content.y) {
        target = cellHight / 2.f - y - scrollViewHight;
    } else {
        return;
    }
    Tween(this).MoveLocal(*Content, Vec3(content.x, target, content.z), kScrollSeconds);
}

// Makes a plane the one shown and redraws everything that depends on it; it does not choose the
// plane for flight. An unknown index returns before anything has changed.
void UI_SelectPlane::OnPlaneItemSelected(int index) {
    const auto* entry = Running<Roster>().mAllPlaneDataDic_.TryGet(index);
    if (!entry || !*entry) return;
    CheckPlaneItemPosAnScroll(index);
    curSelectedPlane = *entry;
    // The earlier load is stopped first, so that a slow model of the previous plane cannot appear
    // over the new one. The new routine reads curSelectedPlane, which therefore has to be set
    // before it starts.
    StopRoutine("Model");
    StartRoutine(RefreshPlaneModelInSelectPlane(), "Model");

    const PlayerPlaneData& plane = *curSelectedPlane;
    Text_PlaneName->SetText(plane.mName_());
    RefreshPlaneVariableInfo();
    plane.GetQualityBgImg2(ItemLook::Into(*Bg_PlaneType));
    plane.GetQualityIcon(ItemLook::Into(*Icon_PlaneType));
    // The model's view shows the plane's picture while the model has no camera of its own.
    ItemLook::ShowGlyph(*RI_HeroModelView, "Icons/Glyphs[Plane]");
    plane.GetUnLockedIcon(ItemLook::Into(*RI_HeroModelView));
    // A plane not yet owned is dimmed towards blue; BuyPlaneSuccess sets full colour again.
    RI_HeroModelView->SetColor(plane.mGotTag_ ? Color(1.f) : Color(0.55f, 0.62f, 0.85f, 1.f));
    ShowVideo();
    ShowSkill();

    // An owned plane shows either the label, if it is the chosen one, or the select button. A
    // plane not owned shows neither, and ShowBuyButtons offers it for sale.
    const bool chosen = plane.mDataIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
    Text_PlaneSelected.SetActive(plane.mGotTag_ && chosen);
    Btn_Select.SetActive(plane.mGotTag_ && !chosen);
    CheckBtnUpgrade();
    ShowBuyButtons();
}

// Also called from the upgrade event, which can arrive before any plane is shown, hence the test.
// At level 3 with a cap of 5, the format receives 3 and 5.
void UI_SelectPlane::RefreshPlaneVariableInfo() {
    if (!curSelectedPlane) return;
    Text_Hp->SetText(Counts::CountText(curSelectedPlane->GetRealHpValue()));
    Text_Atk->SetText(Counts::CountText(curSelectedPlane->GetRealAtkValue()));
    Text_PlaneLv->SetText(Format(mPlaneLvStr, curSelectedPlane->mLv_, mPlaneMaxLv));
}

// Reads curSelectedPlane without a test, as ShowSkill and ShowBuyButtons do, so callers must make
// sure that a plane is shown. The video appears only if the plane names a clip and a prototype of
// that name exists.
void UI_SelectPlane::ShowVideo() {
    const std::string& clip = curSelectedPlane->mVideoName_;
    const auto protos = GameProtoObjectsManager::GetInstance();
    VideoShow.SetActive(!clip.empty() && protos && protos->GetProtoObject(clip));
}

// The plane's description goes to one of two panels: beside the skill if there is one, or to the
// plain description panel. Only the first skill of the list is shown.
void UI_SelectPlane::ShowSkill() {
    const auto& skills = curSelectedPlane->mSkillList_;
    PlaneSkillInfo.SetActive(!skills.empty());
    PlaneDescInfo.SetActive(skills.empty());
    if (skills.empty()) {
        Text_PlaneDesc->SetText(curSelectedPlane->mDescription_());
        return;
    }
    Text_PlaneSkill->SetText(curSelectedPlane->mDescription_());
    const auto skill = Storage::CreateBaseItem(tables::StageSkill::kNumber, skills.front(), 1);
    Text_SkillName->SetText(skill ? skill->mName_() : std::string());
    if (skill) {
        ItemLook::ShowGlyph(*Icon_PlaneSkill, "Icons/Glyphs[Skill]");
        skill->GetIcon(ItemLook::Into(*Icon_PlaneSkill));
    }
}

void UI_SelectPlane::ShowBuyButtons() {
    const PlayerPlaneData& plane = *curSelectedPlane;
    // Offered only for planes not owned; for owned ones CheckBtnUpgrade shows the upgrade button,
    // which leads to the same window.
    Btn_View.SetActive(!plane.mGotTag_);
    // A day-sign plane is the new player's week gift; after that week it sells for gold.
    fleet_look::ShowBuyButtons(
        fleet_look::BuyButtons{Handle<Button>(Btn_GoldBuy), Handle<Button>(Btn_GemBuy), Handle<Button>(Btn_PayBuy),
                               Handle<Button>(Btn_DailyReward), Handle<Button>(Btn_VTCoin), Handle<Text>(Text_TMP_Gold),
                               Handle<Text>(Text_TMP_Gem), Handle<Text>(Text_VTCoin)},
        plane.mCostType_, plane.mCostVal_, plane.mGotTag_, Manager<PersonFields>().mIsNewUser7Day);
}

// Needs the owned mark and the level to be up to date, so callers change those first.
void UI_SelectPlane::CheckBtnUpgrade() {
    if (!curSelectedPlane) return;
    const PlayerPlaneData& plane = *curSelectedPlane;
    Btn_Upgrade.SetActive(plane.mGotTag_);
    if (!plane.mGotTag_) return;
    // Either source is enough: OnPaymentResult can set mCanUpgrade while the window is open.
    const bool open = mCanUpgrade || IsUpgradeOpen();
    const bool mayRise = fleet_deals::PlaneLevelMayRise(plane.mLv_);
    button_look::ShowLocked(Btn_Upgrade->GetNode(), Upgrade_Disable.Get(), !open);
    // At the level that the player's allows, the button looks unable; its window still says what is needed.
    if (open) button_look::ShowCanAct(Btn_Upgrade->GetNode(), mayRise);
    // The mark needs upgrades to be open, a level that may rise, and enough plane material.
    // Holding exactly the cost is enough: 100 held against a cost of 100 shows it, 99 does not.
    const bool hint = open && mayRise &&
                      fleet_deals::Held(ItemType::eMaterialPlane) >= fleet_deals::PlaneLevelCost(plane.mLv_).material;
    Mark_Hint_Upgrade.SetActive(hint);
}

void UI_SelectPlane::Back(bool hideAnchor) {
    Manager<CurrentBattle>().IsClickResponse = false;
    if (hideAnchor && mPlaneObj_Select) mPlaneObj_Select->SetActive(false);
    // The model hangs from the scene's anchor, not from this window, so removing the window would
    // not take it away. Clearing the handle leaves OnDisposed nothing to destroy again.
    if (mPlaneModel_) mPlaneModel_->Destroy();
    mPlaneModel_ = {};
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
    // Sent once the window has been removed, so that the hangar behind it redraws with the plane
    // now chosen.
    UI_Manager::Refresh("UpdateEquipUI_RefreshPlane");
}

// Makes the shown plane the one that flies. Selecting the current one again returns early, with no
// save and no message to the server.
void UI_SelectPlane::OnSelect() {
    if (!curSelectedPlane) return;
    PlaneSelection& selection = Manager<PlaneSelection>();
    const int index = curSelectedPlane->mDataIndex_;
    if (index == selection.mCurSelectedPlaneIndex_) return;
    Btn_Select.SetActive(false);
    Text_PlaneSelected.SetActive(true);
    // Has to precede the save and RefreshSelectedTag, which reads the index from here.
    selection.mCurSelectedPlaneIndex_ = index;
    Running<Roster>().SetPlaneAbUpdateDirty();
    SaveSection(ArchiveSection::ePlanes);
    RefreshSelectedTag();
    // Only a TCP session hears of the change at once; otherwise it goes out with the profile when
    // the window closes.
    if (*SessionFlags::IsUseTcp) HangarOps::ChangePlane(index, {});
}

// The button still takes clicks while it looks locked, so that the tip can name the stage which
// opens upgrades.
void UI_SelectPlane::OnUpgrade() {
    if (!curSelectedPlane) return;
    if (mCanUpgrade || IsUpgradeOpen()) {
        UI_Plane_Upgrade::OpenFor(curSelectedPlane);
        return;
    }
    Running<Tips>().ShowTips(
        Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(UnlockStages::UL_PlaneUpgrade)), true);
}

// Charges nothing itself: it opens the pack's window for this plane, and the outcome comes back
// through OnPaymentResult. A plane without a pack does nothing.
void UI_SelectPlane::OnPayBuy() {
    if (!curSelectedPlane || curSelectedPlane->mCostType_ != UnlockType::eBillingPoint) return;
    const std::string_view window = fleet_deals::FighterPackOf(curSelectedPlane->mDataIndex_);
    if (!window.empty()) UI_Manager::GetInstance()->CreateAndAddWindowByName(window, UILayer::kPopUp);
}

void UI_SelectPlane::OnPaymentResult(const std::string& payId) {
    // The event carries every payment's id, so ids that match no charge, or a charge that brings
    // no plane, are passed over.
    const auto charge = fleet_look::ChargeTypeOf(payId);
    if (!charge) return;
    if (!fleet_deals::IsPlaneProduct(*charge)) return;
    // The purchase road has granted the plane that the product brings, which need not be the one shown: every cell
    // redraws from what is owned now, and the buttons follow the shown plane's own state.
    for (const auto& [index, cell] : mAllPlaneItemDic)
        if (cell) cell->RefreshGotInfo();
    // From here on this window treats upgrades as open, whatever IsUpgradeOpen answers.
    mCanUpgrade = true;
    button_look::ShowLocked(Btn_Upgrade->GetNode(), Upgrade_Disable.Get(), false);
    // If the purchase brought a different plane and the shown one is still not owned, its buy
    // buttons stay as they are.
    if (curSelectedPlane && curSelectedPlane->mGotTag_) {
        const bool chosen = curSelectedPlane->mDataIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
        Text_PlaneSelected.SetActive(chosen);
        Btn_Select.SetActive(!chosen);
        ShowBuyButtons();
        CheckBtnUpgrade();
    }
}

// Marks the shown plane as owned, saves, and swaps the buy buttons for select and upgrade. It does
// not choose the plane for flight; the player still has to press select.
void UI_SelectPlane::BuyPlaneSuccess() {
    if (!curSelectedPlane) return;
    fleet_look::Hide({Handle<Button>(Btn_View), Handle<Button>(Btn_GoldBuy), Handle<Button>(Btn_GemBuy),
                      Handle<Button>(Btn_PayBuy), Handle<Button>(Btn_DailyReward), Handle<Button>(Btn_VTCoin)});
    Btn_Select.SetActive(true);
    // Set ahead of the save, the cell's refresh and CheckBtnUpgrade, all of which come after it
    // because they depend on ownership.
    curSelectedPlane->mGotTag_ = true;
    Running<Roster>().SetPlaneAbUpdateDirty();
    SaveSection(ArchiveSection::ePlanes);
    if (const auto* cell = mAllPlaneItemDic.TryGet(curSelectedPlane->mDataIndex_); cell && *cell)
        (*cell)->RefreshGotInfo();
    RI_HeroModelView->SetColor(Color(1.f));
    CheckBtnUpgrade();
    // The store's purchase road announces its planes itself.
    if (curSelectedPlane->mCostType_ == UnlockType::eBillingPoint) return;
    if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GetNewPlane>(UI_GetNewPlane::kName))
        window->InitWithData(curSelectedPlane);
}

// Sets no owned mark itself: it redraws the cells from the marks as they stand and saves them. The
// buttons change only if the shown plane is owned.
void UI_SelectPlane::RefreshPlaneInfo_IOS() {
    for (const auto& [index, cell] : mAllPlaneItemDic)
        if (cell) cell->RefreshGotInfo();
    SaveSection(ArchiveSection::ePlanes);
    if (!curSelectedPlane || !curSelectedPlane->mGotTag_) return;
    const bool chosen = curSelectedPlane->mDataIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
    Btn_View.SetActive(false);
    Btn_Select.SetActive(!chosen);
    Text_PlaneSelected.SetActive(chosen);
    fleet_look::Hide({Handle<Button>(Btn_GoldBuy), Handle<Button>(Btn_GemBuy), Handle<Button>(Btn_PayBuy),
                      Handle<Button>(Btn_DailyReward)});
}

// Loads the shown plane's model and puts it on the anchor. It runs under the name "Model", by
// which OnPlaneItemSelected and OnDisposed stop it.
Routine UI_SelectPlane::RefreshPlaneModelInSelectPlane() {
    if (mPlaneObj_Select) mPlaneObj_Select->SetActive(true);
    if (!curSelectedPlane) {
        if (mPlaneModel_) mPlaneModel_->Destroy();
        mPlaneModel_ = {};
        co_return;
    }
    // A copy, so that the path stays valid across the wait below whatever happens to
    // curSelectedPlane.
    const std::string path = curSelectedPlane->mModelPath_;
    if (path.empty() || path == mPlaneModelPath_) co_return;
    mPlaneModelPath_ = path;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, path, prefab);
    // Tested after the wait, since the load may have brought nothing and the anchor may have gone
    // in the meantime.
    if (!prefab || !mPlaneObj_Select) co_return;
    // The old model goes only now that its successor is loaded, so the stage is not empty during
    // the wait.
    if (mPlaneModel_) mPlaneModel_->Destroy();
    mPlaneModel_ = PlaneAnchors::PlaceModel(*prefab, mPlaneObj_Select);
    mPlaneModel_->AddComponent<BindAudioSource>();
    ModelStage::SetLayerAll(*mPlaneModel_, ModelStage::kModelLayer);
    // A model may have an animator, a timeline, both or neither; whatever it has starts playing.
    if (const auto animator = mPlaneModel_->GetComponentInChildren<Animator>()) animator->Play("Show");
    if (const auto director = mPlaneModel_->GetComponentInChildren<TimelineDirector>()) director->Play();
}

void UI_SelectPlane::OnDisposed() {
    // Stopped first, so that a load still under way cannot place a model after the clean-up.
    StopRoutine("Model");
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    if (mPlaneObj_Select) mPlaneObj_Select->SetActive(false);
    if (mPlaneModel_) mPlaneModel_->Destroy();
    // When the managers are already gone, the main menu, the profile and the upload are all left
    // alone.
    if (HasManager()) {
        TestEntries::ShowOrHideMainMenu(true);
        const PlaneSelection& selection = Manager<PlaneSelection>();
        // Compares only the start and the end: opening with plane 3, trying 5 and going back to 3
        // sends nothing. The upload below runs either way.
        if (selection.mCurSelectedPlaneIndex_ != mLastSelectedIndex && !Engine::Current().IsQuitting()) {
            PlayerProfile& profile = Running<PlayerProfile>();
            BackEndRequests::CommitPlayerInfo(profile.mAvatarIndex_, profile.PlayerName(),
                                              selection.mCurSelectedPlaneIndex_, selection.mCurSelectedPilot_,
                                              profile.mSexIndex_, profile.mSignStr_, [](bool) {});
        }
        Manager<ServerSync>().UpLoadUserData(false);
    }
    if (const auto protos = GameProtoObjectsManager::GetInstance()) protos->ReleaseProtoObjectByGroup("Plane", false);
    // Comes last, after the window's own clean-up has used its node and handles.
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_SelectPlane, UI_WindowBase);
