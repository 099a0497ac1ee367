/*
 * Implements the dimming mask and the helpers with which steps build and remove their cut-outs and
 * hints beside it. The dimming is the alpha of the mask material's colour, so reading, setting and
 * fading it all go through that one material. OnCreate has to run before them, since it swaps in
 * the layer's own copy of the material. Cut-outs and hints are children of the layer, which lets
 * DestroyStepObjects clear them without knowing which step made them.
 */
#include "framework/tutorial/UI_TutorLayer.h"

#include <ranges>

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/tutorial/UI_TutorShowObject.h"

namespace {

/// Writes the stencil where it is drawn, so that the dimming leaves the control clear.
constexpr std::string_view kCutOutMaterial = "__UI__/__StencilWrite__";

}  // namespace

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
    // The fade starts from the dimming at the moment of the call, so one begun halfway through
    // another goes on from there.
    return Tween(owner)
        .Value(Dimming(), to, seconds, [self = Handle(this)](float alpha) { self->SetDimming(alpha); })
        .RealTime();
}

Handle<Node> UI_TutorLayer::ShowHint(Handle<Node> hintTemplate, Handle<Node> target) {
    if (!hintTemplate) return {};
    const Handle<Node> hint = Instantiate(*hintTemplate, GetNode());
    // The position is copied once, so the hint does not follow a target that moves later.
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

void UI_TutorLayer::PlaceOnScreen(const UiRect& layerRect, Node& child, Vec3 screenPoint) {
    const Vec2 size = layerRect.Size();
    // Scales pixels to the layer's size and measures them from its middle: on a screen 2000 wide
    // and a layer 1000 wide, x = 1500 gives 1000 * 1500 / 2000 - 500 = 250.
    child.SetLocalPosition({size * Vec2(screenPoint) / Screen::kRect.Size() - size / 2.f, screenPoint.z});
}

void UI_TutorLayer::DestroyStepObjects() {
    for (const Handle<Node>& child : GetNode().Children() | std::views::reverse) {
        // Hints that were dismissed without being destroyed go here too.
        if (child != &MaskLayer_->GetNode()) child->Destroy();
    }
}

Handle<Node> UI_TutorLayer::CreateCutOut(Node& control, std::shared_ptr<Sprite> mask, ImageType maskType) {
    const Handle<Node> cutOut = Node::Create("CutOut", GetNode());
    // The stencil has to be written before the mask is drawn, so the cut-out goes before it among
    // the siblings.
    cutOut->SetAsFirstSibling();
    cutOut->AddComponent<UiRect>()->SetSize(UiRect::Of(control).Size());
    cutOut->SetPosition(control.Position());

    const Handle<Image> image = cutOut->AddComponent<Image>();
    image->SetSprite(std::move(mask));
    image->SetType(maskType);
    // The cut-out lies over the control and must not take the tap meant for it.
    image->SetHitTarget(false);
    image->SetMaterial(Assets::Load<Material>(kCutOutMaterial, AssetScope::BuiltIn()));
    return cutOut;
}

void UI_TutorLayer::RemoveCutOut(Handle<Node> cutOut, const std::shared_ptr<ActionSequence>& outAction) {
    if (!cutOut) return;
    if (!outAction) return cutOut->Destroy();
    // The handle is checked again when the actions have played, since the layer may have been
    // cleared in the meantime.
    outAction->Run(cutOut, Tween(nullptr).AppendCallback([cutOut] {
        if (cutOut) cutOut->Destroy();
    }));
}

std::string_view UI_TutorLayer::CheckTouchStep(std::string_view window, std::string_view control,
                                               std::string_view layer, bool hasMask) {
    if (window.empty()) return "窗体名称非法";
    if (control.empty()) return "控件名称非法";
    if (layer.empty()) return "层名称非法";
    if (!hasMask) return "遮罩图片非法";
    return {};
}

REGISTER_CLASS(UI_TutorLayer, Component);
