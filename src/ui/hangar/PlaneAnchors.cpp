#include "ui/hangar/PlaneAnchors.h"

#include "battle/player/model/PlayerPlaneInfo.h"
#include "engine/animation/animator/Animator.h"
#include "game/flow/registries/SceneRegistry.h"

void PlaneAnchors::Take() {
    SceneRegistry& registry = Manager<SceneRegistry>();
    equip = registry.GetRegisterGameObject("PlaneObj_equip");
    select = registry.GetRegisterGameObject("PlaneObj_select");
    show = registry.GetRegisterGameObject("PlaneObj_show");
    if (equip) {
        equipPosition = equip->LocalPosition();
        equip->SetLocalPosition(Vec3(0.f));
    }
    if (select) select->SetLocalPosition(Vec3(0.f));
    if (show) show->SetActive(true);
}

void PlaneAnchors::GiveBack() {
    if (equip) equip->SetLocalPosition(equipPosition);
    if (select && show) select->SetLocalPosition(show->LocalPosition());
    if (show) show->SetActive(false);
}

void PlaneAnchors::ClearShow() {
    if (!show) return;
    for (const Handle<Node>& child : show->Children()) child->Destroy();
}

Handle<Node> PlaneAnchors::PlaceModel(const Node& prefab, Handle<Node> anchor) {
    const Handle<Node> model = Instantiate(prefab, anchor);
    model->SetLocalPosition(Vec3(0.f));
    model->SetLocalScale(Vec3(1.f));
    model->SetLocalEuler(Vec3(90.f, 0.f, 0.f));
    return model;
}

Handle<PlayerPlaneInfo> PlaneAnchors::PutOnModelLayer(Node& model) {
    const auto info = model.GetComponent<PlayerPlaneInfo>();
    if (!info) {
        SetLayerAll(model, kModelLayer);
        return nullptr;
    }
    for (const Handle<Node>& part : info->mAllChildrenObject_)
        if (part) SetLayerAll(*part, kModelLayer);
    return info;
}

void PlaneAnchors::SetLayerAll(Node& root, int layer) {
    root.SetLayer(layer);
    for (const Handle<Node>& child : root.Children()) SetLayerAll(*child, layer);
}

void PlaneAnchors::PlayShow(const Handle<Animator>& animator) {
    if (!animator) return;
    animator->SetLayerWeight(0, 0.f);
    animator->SetLayerWeight(1, 1.f);
    animator->Play("Show", 0);
    animator->Play("idle", 1);
}
