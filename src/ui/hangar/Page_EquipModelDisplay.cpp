// The equipment page's model: the plane flown, its two wingmen on the plane's anchors, and the effect of a whole
// suit on the plane or on the wingmen. Each is loaded by its asset path, and again only when that path changes.

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/SuitData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/animation/animator/Animator.h"
#include "engine/assets/Assets.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/session/PlaneSelection.h"
#include "game/state/Roster.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/hangar/ModelStage.h"
#include "ui/hangar/Page_EquipSAComponent.h"

namespace {

// One name for both start and stop, so that a restart finds the run it has to replace.
constexpr std::string_view kModelRoutine = "PlaneModel";
constexpr int kSuitSlots = 6;
/// The suit whose effect the wingmen carry instead of the plane.
constexpr int kWingmanSuit = 4;
/// How the holder shows a model at rest.
constexpr Vec3 kHolderRest{27.f, 200.f, 7.f};

// Takes the handle by reference and empties it after the destroy, so that later tests of the
// member read as "no model". An empty handle is left as it is.
void Forget(Handle<Node>& node) {
    if (node) node->Destroy();
    node = {};
}

/// Wingmen on show only display: their guns stay still.
void DisableEmitters(Node& root) {
    for (const auto& group : root.GetComponentsInChildren<BulletEmitterGroup>()) group->SetEnabled(false);
    for (const auto& emitter : root.GetComponentsInChildren<BulletEmitter>()) emitter->SetEnabled(false);
}

/// The suit worn whole on slots 0 to 5, or 0.
int WholeSuit() {
    WornEquipment& worn = Running<WornEquipment>();
    int suit = -1;
    for (int slot = 0; slot < kSuitSlots; ++slot) {
        const auto piece = worn.GetEquipmentByPos(static_cast<EquipGoodPos>(slot));
        if (!piece) return 0;
        // The first piece sets the suit to match: 3, 3, 3, 3, 3, 3 gives 3, while 3, 3, 2 gives 0
        // at the third slot without looking further.
        if (suit < 0) suit = piece->mSuitIndex_;
        if (piece->mSuitIndex_ != suit) return 0;
    }
    // Six pieces that share index 0 belong to no suit, so they also end as 0.
    return suit >= 1 ? suit : 0;
}

}  // namespace

void Page_EquipSAComponent::RestartModelDisplay() {
    // The running load is stopped first, since two at once would write the same model handles.
    // Frequent calls cost little, because models whose path is unchanged are kept.
    StopRoutine(kModelRoutine);
    StartRoutine(RefreshPlaneModelInPageEquip(), std::string(kModelRoutine));
}

void Page_EquipSAComponent::StopModelDisplay() {
    // The routine stops before the model goes; otherwise a load still waiting could place a new
    // one afterwards.
    StopRoutine(kModelRoutine);
    Forget(mPlaneModel_);
}

void Page_EquipSAComponent::ResetHolderRotation() {
    // Undoes the turn that OnModelDrag has added up.
    if (mPlaneObj_Equip) mPlaneObj_Equip->SetLocalEuler(kHolderRest);
}

void Page_EquipSAComponent::OnModelDrag(const PointerEvent& event) {
    // Only sideways movement counts, and against its sign: a delta of 30 takes the rest angle of
    // 200 to 170.
    if (mPlaneObj_Equip) mPlaneObj_Equip->SetLocalEuler(mPlaneObj_Equip->LocalEuler() + Vec3(0.f, -event.delta.x, 0.f));
}

Routine Page_EquipSAComponent::RefreshPlaneModelInPageEquip() {
    if (mDiceObj_Show && mDiceObj_Show->IsActiveSelf()) co_return;
    // ShowSelectPlane hides the holder while its window is open; going on here would show it again
    // behind that window.
    if (UI_Manager::GetInstance()->GetWindow("UI_SelectPlane", UILayer::kPopUp)) co_return;
    if (!mPlaneObj_Equip) mPlaneObj_Equip = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_equip");
    if (mPlaneObj_Equip && !mPlaneObj_Equip->IsActiveSelf()) {
        mPlaneObj_Equip->SetActive(true);
        // The model outlived the time its holder was hidden, so only its entrance is played again.
        if (mPlaneModel_) {
            if (const auto animator = mPlaneModel_->GetComponentInChildren<Animator>()) animator->Play("Show", 0);
        }
    }
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    if (!plane || !mPlaneObj_Equip) {
        Forget(mPlaneModel_);
        // The effect and both anchors lie below the plane's model, so their handles are emptied
        // along with it.
        mSuitModel_ = {};
        mWingmanLeftTrans_ = mWingmanRightTrans_ = {};
        co_return;
    }
    if (!plane->mModelPath_.empty() && plane->mModelPath_ != mPlaneModelPath) {
        // The wingmen wait on the holder while the plane that carries them is replaced.
        for (const Handle<Node>& wingman : {mWingmanLModel_, mWingmanRModel_})
            if (wingman) wingman->SetParent(mPlaneObj_Equip, Keep::eLocal);
        mPlaneModelPath = plane->mModelPath_;
        Handle<Node> prefab;
        // The routine is suspended here until the prefab arrives, so the holder is tested again
        // afterwards. The old plane stays on show until then.
        co_await Assets::AwaitPrefab(*this, mPlaneModelPath, prefab);
        if (prefab && mPlaneObj_Equip) {
            Forget(mPlaneModel_);
            // LoadSuitEffect skips an unchanged path only while its effect exists; the emptied
            // handle makes it build the effect again on the new plane.
            mSuitModel_ = {};
            // Our models are flat pictures that already face the camera: they need no turn to stand upright.
            mPlaneModel_ = ModelStage::Place(*prefab, mPlaneObj_Equip);
            ResetHolderRotation();
            mWingmanLeftTrans_ = ModelStage::FindDeep(*mPlaneModel_, "Wingman_L");
            mWingmanRightTrans_ = ModelStage::FindDeep(*mPlaneModel_, "Wingman_R");
            const std::array<std::pair<Handle<Node>, Handle<Node>>, 2> sides{
                std::pair{mWingmanLModel_, mWingmanLeftTrans_}, std::pair{mWingmanRModel_, mWingmanRightTrans_}};
            for (const auto& [wingman, anchor] : sides) {
                if (!wingman || !anchor) continue;
                wingman->SetParent(anchor, Keep::eLocal);
                // Keep::eLocal carries the old local values over to the new parent, so they are
                // reset to sit exactly on the anchor.
                wingman->SetLocalPosition(Vec3(0.f));
                wingman->SetLocalScale(Vec3(1.f));
                wingman->SetLocalEuler(Vec3(0.f));
            }
            if (const auto animator = mPlaneModel_->GetComponentInChildren<Animator>()) {
                animator->SetLayerWeight(0, 0.f);
                animator->SetLayerWeight(1, 1.f);
                animator->Play("Show", 0);
                animator->Play("idle", 1);
            }
        }
    }
    // The flat picture shows only while there is no model to show.
    PlaneImage.SetActive(!mPlaneModel_);
    // Wingmen come after the plane because their anchors are found in its model.
    co_await RefreshWingmanModel();
}

Routine Page_EquipSAComponent::LoadWingman(bool left) {
    const Handle<Node> anchor = left ? mWingmanLeftTrans_ : mWingmanRightTrans_;
    if (!anchor) co_return;
    // References to the members of the chosen side, so that what is written after the wait lands
    // in the page itself.
    Handle<Node>& model = left ? mWingmanLModel_ : mWingmanRModel_;
    Handle<Node>& effect = left ? mSuitModelWingmanL_ : mSuitModelWingmanR_;
    std::string& loaded = left ? mWingmanLModelPath : mWingmanRModelPath;
    const auto piece =
        Running<WornEquipment>().GetEquipmentByPos(left ? EquipGoodPos::eLeftWingman : EquipGoodPos::eRightWingman);
    if (!piece) {
        Forget(model);
        effect = {};
        // With the path cleared, putting the same wingman back on loads it again.
        loaded.clear();
        co_return;
    }
    const std::string path =
        Cell(Column<std::string>{TableId{DataSet::eSecond, piece->mDataTypeIndex_}, 0}, piece->mDataIndex_);
    if (path.empty() || path == loaded) co_return;
    Forget(model);
    effect = {};
    loaded = path;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, path, prefab);
    // The anchor is read anew, as the one tested at the start may be gone after the wait.
    const Handle<Node> place = left ? mWingmanLeftTrans_ : mWingmanRightTrans_;
    if (!prefab || !place) co_return;
    model = ModelStage::Place(*prefab, place);
    DisableEmitters(*model);
}

Routine Page_EquipSAComponent::RefreshWingmanModel() {
    co_await LoadWingman(true);
    co_await LoadWingman(false);
    // The suit's effect comes last, since one suit hangs it on the wingmen just loaded.
    co_await RefreshSuitModel();
}

void Page_EquipSAComponent::RemoveSuitEffect() {
    // mSuitModelPath may stay: without a live effect, LoadSuitEffect loads even an equal path.
    Forget(mSuitModel_);
    Forget(mSuitModelWingmanL_);
    Forget(mSuitModelWingmanR_);
}

Routine Page_EquipSAComponent::LoadSuitEffect(std::string path, Handle<Node> model, std::string_view anchor,
                                              Handle<Node>& effect) {
    if (!model) co_return;
    // The path alone does not decide, because both wingmen share it: after the left one has
    // recorded it, a right one without an effect must still load.
    if (path == mSuitModelPath && effect) co_return;
    const Handle<Node> at = ModelStage::FindDeep(*model, anchor);
    if (!at) co_return;
    mSuitModelPath = path;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, path, prefab);
    // The anchor may have gone with its model during the wait.
    if (!prefab || !at) co_return;
    Forget(effect);
    effect = ModelStage::Place(*prefab, at);
}

Routine Page_EquipSAComponent::RefreshSuitModel() {
    const int suit = WholeSuit();
    const auto data = suit ? FindOrEmpty(Running<EquipmentCatalogue>().GetSuitDataDic(), suit) : nullptr;
    if (!data) {
        RemoveSuitEffect();
        co_return;
    }
    // A negative index ties the suit to no plane; otherwise its special effect shows only on the
    // selected plane of that index.
    const bool ownPlane =
        data->mSuitPlaneIndex_ >= 0 && data->mSuitPlaneIndex_ == Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
    const std::string path = ownPlane ? data->mSuitSpecialEffect_ : data->mSuitEffect_;
    if (path.empty()) {
        RemoveSuitEffect();
        co_return;
    }
    if (suit == kWingmanSuit) {
        // Effects left from a suit worn before are removed from the carrier that the present suit
        // does not use; the other branch does the same for the wingmen.
        Forget(mSuitModel_);
        co_await LoadSuitEffect(path, mWingmanLModel_, "FX_suit_wingman", mSuitModelWingmanL_);
        co_await LoadSuitEffect(path, mWingmanRModel_, "FX_suit_wingman", mSuitModelWingmanR_);
    } else {
        Forget(mSuitModelWingmanL_);
        Forget(mSuitModelWingmanR_);
        co_await LoadSuitEffect(path, mPlaneModel_, "FX_suit", mSuitModel_);
    }
}
