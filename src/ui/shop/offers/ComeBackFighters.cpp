/*
 * Runs two offers for returning players: a free plane picked from a small range, and a paid pack
 * with a gold fighter. The free window borrows the scene's model stage, fills a row of toggles
 * with the planes not yet owned, and on each choice updates the texts and loads the model in a
 * routine. Claiming asks the server, and only on success is the stage put back and the window
 * closed. The paid window looks up its product and draws one cell for each reward. Cells in both
 * windows are clones of a hidden template.
 */
#include "ui/shop/offers/ComeBackFighters.h"

#include "data/hangar/PlaneItemData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/animation/animator/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/SessionServices.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "ops/rewards/RewardClaimOps.h"
#include "services/animation/BindAudioSource.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/PlaneAnchors.h"
#include "ui/shop/offers/FighterPacks.h"
#include "ui/shop/offers/PlanePromotion.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kServerFailureTip = 168;
constexpr int kStageSkillTable = 15;
// Init keeps this window below the order: a canvas at 60 is lowered to 50, while one already at 50
// is left alone.
constexpr int kHighestOrder = 51;

}  // namespace

// The plane toggle.

void Btn_PlaneItem_ComeBackSAComponent::InitWithData(std::shared_ptr<PlayerPlaneData> plane,
                                                     std::function<void(int)> selected) {
    // Only stores its arguments. They must be in place before OnStart, which does the wiring and
    // does nothing without a plane.
    mPlaneData = std::move(plane);
    selectedAction = std::move(selected);
}

void Btn_PlaneItem_ComeBackSAComponent::OnStart() {
    if (!mPlaneData) return;
    plane_promotion::WirePlaneToggle(*this, SrcType.Get(), mPlaneData, selectedAction, Bg_PlaneType.Get(),
                                     Icon_PlaneType.Get(), Icon_Plane.Get(), true);
}

void Btn_PlaneItem_ComeBackSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Btn_PlaneItem_ComeBackSAComponent:]{0}", text);
}

// The gold fighter's reward.

void ComeBack_GlodFighter_ItemSAComponent::InitWithItemData(std::shared_ptr<BaseItemData> data) {
    mItemData_ = std::move(data);
    if (!mItemData_) return;
    if (Img_Icon) plane_promotion::ShowRewardIcon(Handle<Image>(Img_Icon.Get()), *mItemData_);
    Text_Count.SetActive(false);
    const auto* item = dynamic_cast<const ItemData*>(mItemData_.get());
    // A number is drawn only for counts above one. A single item, or a reward that is not
    // ItemData, keeps the label hidden.
    if (item && item->mCount_ > 1 && Text_Count) {
        Text_Count->SetText(Counts::TileCountText(item->mCount_));
        Text_Count.SetActive(true);
    }
}

// The free plane.

void UI_ComeBack_Fighter::Init() {
    if (const auto canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->SortingOrder() >= kHighestOrder) {
        canvas->SetSortingOrder(kHighestOrder - 1);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(kHighestOrder);
    }
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { Claim(); });
    // The stage comes first: InitPlaneData selects a plane at once, and its model needs
    // mPlaneObj_Show to be found and already emptied.
    InitPlaneModel();
    InitPlaneData();
}

void UI_ComeBack_Fighter::InitPlaneModel() {
    const SceneRegistry& scene = Manager<SceneRegistry>();
    mPlaneObj_Equip = scene.GetRegisterGameObject("PlaneObj_equip");
    mPlaneObj_Select = scene.GetRegisterGameObject("PlaneObj_select");
    mPlaneObj_Show = scene.GetRegisterGameObject("PlaneObj_show");
    if (mPlaneObj_Equip) {
        // Read before the node is moved to the origin, because Claim puts it back at this
        // position.
        mEquipObjPos = mPlaneObj_Equip->LocalPosition();
        mPlaneObj_Equip->SetLocalPosition(Vec3(0.f));
    }
    if (mPlaneObj_Select) mPlaneObj_Select->SetLocalPosition(Vec3(0.f));
    if (mPlaneObj_Show) {
        // Clears whatever model the stage still holds, so that it does not stand together with the
        // chosen plane.
        for (const Handle<Node>& child : mPlaneObj_Show->Children()) child->Destroy();
        mPlaneObj_Show->SetActive(true);
    }
}

void UI_ComeBack_Fighter::InitPlaneData() {
    if (!Btn_PlaneItem_ComeBack) return;
    // The cell in the layout serves only as a template; it stays hidden and each clone is switched
    // on by itself.
    Btn_PlaneItem_ComeBack->SetActive(false);
    const auto& planes = Running<Roster>().GetAllPlaneDataDic();
    for (int index = kFirstPlane; index <= kLastPlane; ++index) {
        const auto found = planes.find(index);
        // Leaves out planes that are absent from the roster or already owned. If 2 and 4 are
        // owned, the cells are 3 and 5, and 3 is chosen at the start.
        if (found == planes.end() || !found->second || found->second->mGotTag_) continue;
        const Handle<Node> cell = Instantiate(*Btn_PlaneItem_ComeBack, Btn_PlaneItem_ComeBack->Parent());
        cell->SetActive(true);
        if (const auto toggle = cell->GetComponent<Btn_PlaneItem_ComeBackSAComponent>())
            toggle->InitWithData(found->second, [this](int chosen) { OnPlaneItemSelected(chosen); });
        // Tested before the push, so this is true for the first cell only.
        if (mCells_.empty()) OnPlaneItemSelected(index);
        mCells_.push_back(cell);
    }
    if (!mCells_.empty()) {
        // Shows the first toggle as on. Should that report the choice again, OnPlaneItemSelected
        // drops it, as the index is already selected.
        if (const auto toggle = mCells_.front()->GetComponent<Toggle>()) toggle->SetOn(true);
    }
}

// Ignores an index that the roster lacks and the one already shown, so pressing the same toggle
// twice neither rewrites the texts nor reloads the model.
void UI_ComeBack_Fighter::OnPlaneItemSelected(int index) {
    const auto& planes = Running<Roster>().GetAllPlaneDataDic();
    const auto found = planes.find(index);
    if (found == planes.end() || !found->second || index == mSelectedIndex) return;
    mSelectedIndex = index;
    const PlayerPlaneData& plane = *found->second;
    if (Text_PlaneName) Text_PlaneName->SetText(plane.mName_());
    if (Text_TMP_HpNum) Text_TMP_HpNum->SetText(Counts::CountText(plane.GetRealHpValue()));
    if (Text_TMP_AtkNum) Text_TMP_AtkNum->SetText(Counts::CountText(plane.GetRealAtkValue()));
    // A plane without skills hides the whole skill block. Otherwise the icon is that of the first
    // skill, while the text is the plane's own description.
    PlaneSkillInfo.SetActive(!plane.mSkillList_.empty());
    if (!plane.mSkillList_.empty()) {
        if (Text_TMP_SkillDesc) Text_TMP_SkillDesc->SetText(plane.mDescription_());
        if (const auto skill = Storage::CreateBaseItem(kStageSkillTable, plane.mSkillList_.front(), 1);
            skill && Icon_PlaneSkill)
            skill->GetIcon(ItemLook::Into(Handle<Image>(Icon_PlaneSkill.Get())));
    }
    mWillLoadPlaneModelPath = plane.mModelPath_;
    // Stops the load still running for the previous plane. Without this a slow load could finish
    // late and put the wrong model on the stage.
    StopRoutine("Model");
    StartRoutine(RefreshPlaneModelInComeBackFighter(), "Model");
}

Routine UI_ComeBack_Fighter::RefreshPlaneModelInComeBackFighter() {
    // Unlike the promotion windows, the same path again takes the model away.
    if (mWillLoadPlaneModelPath.empty() || mWillLoadPlaneModelPath == mPlaneModelPath_) {
        if (mPlaneModel_) mPlaneModel_->Destroy();
        mPlaneModel_ = {};
        co_return;
    }
    // The path is kept from here on, before the load ends, and is what the next call compares
    // with.
    mPlaneModelPath_ = mWillLoadPlaneModelPath;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, mPlaneModelPath_, prefab);
    // The old model is destroyed only after this check, so a failed load leaves it standing.
    if (!prefab || !mPlaneObj_Show) co_return;
    if (mPlaneModel_) mPlaneModel_->Destroy();
    // The model camera sees a plane from above, as it flies: turned about x it would stand edge on and vanish.
    mPlaneModel_ = ModelStage::Place(*prefab, mPlaneObj_Show);
    mPlaneModel_->AddComponent<BindAudioSource>();
    if (const auto animator = mPlaneModel_->GetComponentInChildren<Animator>()) animator->Play("Show");
}

// Sends the chosen index to the server. The window may be gone when the answer comes, hence the
// handle; on failure a tip is shown and the window and stage stay as they are, so the player can
// try again.
void UI_ComeBack_Fighter::Claim() {
    const Handle<UI_ComeBack_Fighter> self(this);
    PlaneTcp::RewardClaimOps::GetComeBackFighterReward(mSelectedIndex, [self](bool ok) {
        if (!self) return;
        if (!ok) return SessionServices::ShowTips(kServerFailureTip);
        // Undoes InitPlaneModel before closing, since these nodes belong to the scene and outlive
        // the window.
        if (self->mPlaneObj_Equip) self->mPlaneObj_Equip->SetLocalPosition(self->mEquipObjPos);
        // The place this node had at the start was not kept, so it takes the position of the show
        // node instead.
        if (self->mPlaneObj_Select && self->mPlaneObj_Show)
            self->mPlaneObj_Select->SetLocalPosition(self->mPlaneObj_Show->LocalPosition());
        if (self->mPlaneObj_Show) {
            for (const Handle<Node>& child : self->mPlaneObj_Show->Children()) child->Destroy();
            self->mPlaneObj_Show->SetActive(false);
        }
        self->Close(true);
    });
}

// The gold fighter's pack.

void UI_ComeBack_GlodFighter::Init() {
    const auto close = [this] {
        // Switched off first, so a second press cannot start the closing again while the window
        // runs out.
        if (Btn_Close) Btn_Close->SetInteractable(false);
        Manager<CurrentBattle>().IsClickResponse = false;
        if (const auto window = GetComponent<UI_Window>()) window->RunOutAction();
    };
    // Wired before the product is looked up, so the window can be closed even when there is no
    // product and the rest of Init is skipped.
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, close);
    mChargeInfo = Running<Purchases>().GetChargeInfoByType(ChargeType::eComeBackGiftPack1);
    if (!mChargeInfo) return;
    if (Btn_Buy)
        Btn_Buy->OnClick.Add(this, [this] {
            // The rewards go along with the pay id, so the purchase is started with the same list
            // that the cells below are drawn from.
            if (mChargeInfo) offer::BuyConstructed(mChargeInfo->payID, mChargeInfo->rewards);
        });
    if (Text_OriginalPrice) Text_OriginalPrice->SetText(mChargeInfo->price_origin);
    if (Text_Price) Text_Price->SetText(mChargeInfo->price_real);
    if (!ComeBack_GlodFighter_Item) return;
    // The template is hidden before cloning. Each clone is filled first and switched on
    // afterwards, so it does not appear empty.
    ComeBack_GlodFighter_Item->SetActive(false);
    for (const auto& reward : mChargeInfo->rewards) {
        const Handle<Node> cell = Instantiate(*ComeBack_GlodFighter_Item, ComeBack_GlodFighter_Item->Parent());
        if (const auto drawn = cell->GetComponent<ComeBack_GlodFighter_ItemSAComponent>())
            drawn->InitWithItemData(reward);
        cell->SetActive(true);
        cell->SetLocalScale(Vec3(1.f));
    }
    // Built from the full reward list, and reached only when the cell template exists.
    if (Text_Desc_1) Text_Desc_1->SetText(fighter_packs::RewardLine(mChargeInfo->rewards));
}

REGISTER_CLASS(Btn_PlaneItem_ComeBackSAComponent, Component);
REGISTER_CLASS(ComeBack_GlodFighter_ItemSAComponent, Component);
REGISTER_CLASS(UI_ComeBack_Fighter, OfferWindow);
REGISTER_CLASS(UI_ComeBack_GlodFighter, OfferWindow);
