/*
 * Lends the menu scene's plane anchors to a window and gives them back. Take must be followed by
 * GiveBack before the next Take, because the equipment anchor's saved position lives in this
 * struct. The static helpers place a model under an anchor, set its layers and start its show,
 * without touching that state.
 */
#include "ui/hangar/PlaneAnchors.h"

#include "battle/player/model/PlayerPlaneInfo.h"
#include "engine/animation/animator/Animator.h"
#include "game/flow/registries/SceneRegistry.h"
#include "ui/hangar/ModelStage.h"

void PlaneAnchors::Take() {
    SceneRegistry& registry = Manager<SceneRegistry>();
    equip = registry.GetRegisterGameObject("PlaneObj_equip");
    select = registry.GetRegisterGameObject("PlaneObj_select");
    show = registry.GetRegisterGameObject("PlaneObj_show");
    if (equip) {
        // Saved before the move: a second Take without GiveBack would store the origin here and
        // lose the real place.
        equipPosition = equip->LocalPosition();
        equip->SetLocalPosition(Vec3(0.f));
    }
    if (select) select->SetLocalPosition(Vec3(0.f));
    if (show) show->SetActive(true);
}

void PlaneAnchors::GiveBack() {
    if (equip) equip->SetLocalPosition(equipPosition);
    // The selection anchor's own position was not saved, so it takes the show anchor's.
    if (select && show) select->SetLocalPosition(show->LocalPosition());
    if (show) show->SetActive(false);
}

void PlaneAnchors::ClearShow() {
    if (!show) return;
    for (const Handle<Node>& child : show->Children()) child->Destroy();
}

Handle<Node> PlaneAnchors::PlaceModel(const Node& prefab, Handle<Node> anchor) {
    return ModelStage::Place(prefab, anchor, Vec3(90.f, 0.f, 0.f), false);
}

Handle<PlayerPlaneInfo> PlaneAnchors::PutOnModelLayer(Node& model) {
    const auto info = model.GetComponent<PlayerPlaneInfo>();
    // A null result tells the caller that the whole model was moved.
    if (!info) {
        ModelStage::SetLayerAll(model);
        return nullptr;
    }
    for (const Handle<Node>& part : info->mAllChildrenObject_)
        if (part) ModelStage::SetLayerAll(*part);
    return info;
}

void PlaneAnchors::PlayShow(const Handle<Animator>& animator) {
    if (!animator) return;
    animator->SetLayerWeight(0, 0.f);
    animator->SetLayerWeight(1, 1.f);
    animator->Play("Show", 0);
    animator->Play("idle", 1);
}
