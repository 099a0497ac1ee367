#include "framework/tutorial/UI_TutorLayer.h"

#include <ranges>

#include "engine/core/data/Register.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Material.h"
#include "framework/tutorial/UI_TutorShowObject.h"

void UI_TutorLayer::OnCreate() {
    UI_RayIgnore_ = MaskLayer_->GetComponent<UI_RayIgnore>();
    // The fades must not reach the template's material.
    MaskLayer_->SetMaterial(MaskLayer_->GetMaterial()->Clone());
}

float UI_TutorLayer::Dimming() const {
    return MaskLayer_->GetMaterial()->color.a;
}

void UI_TutorLayer::SetDimming(float alpha) {
    MaskLayer_->GetMaterial()->color.a = alpha;
}

Tween UI_TutorLayer::FadeDimming(Handle<Component> owner, float to, float seconds) {
    return Tween(owner)
        .Value(Dimming(), to, seconds, [self = Handle(this)](float alpha) { self->SetDimming(alpha); })
        .RealTime();
}

Handle<Node> UI_TutorLayer::ShowHint(Handle<Node> hintTemplate, Handle<Node> target) {
    if (!hintTemplate) return {};
    const Handle<Node> hint = Instantiate(*hintTemplate, GetNode());
    if (target) hint->SetPosition(target->Position());
    for (const auto& part : hint->GetComponentsInChildren<UI_TutorShowObject>()) part->RunEnterAction();
    return hint;
}

void UI_TutorLayer::DismissHint(Handle<Node> hint, bool destroy) {
    if (!hint) return;
    if (destroy) {
        hint->Destroy();
        return;
    }
    for (const auto& part : hint->GetComponentsInChildren<UI_TutorShowObject>()) part->RunOutAction();
}

void UI_TutorLayer::PlaceOnScreen(Node& child, Vec3 screenPoint) const {
    const Vec2 size = UiRect::Of(GetNode()).Size();
    child.SetLocalPosition({size * Vec2(screenPoint) / Screen::kRect.Size() - size / 2.f, screenPoint.z});
}

void UI_TutorLayer::DestroyStepObjects() {
    for (const Handle<Node>& child : GetNode().Children() | std::views::reverse) {
        if (child != &MaskLayer_->GetNode()) child->Destroy();
    }
}

REGISTER_CLASS(UI_TutorLayer, Component);
