#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"
#include "framework/ui/input/UI_RayIgnore.h"

/// The overlay of the tutorials: a mask that dims the screen and catches touches. Steps hang their cut-outs and hints
/// below it.
class UI_TutorLayer final : public Component {
public:
    /// From 0, clear, to 1. It lasts from one tutorial to the next.
    float Dimming() const;
    void SetDimming(float alpha);
    Tween FadeDimming(Handle<Component> owner, float to, float seconds);

    /// Puts a copy of the template on top of everything, at its own place or at the target's, and lets it enter.
    /// Empty without a template.
    Handle<Node> ShowHint(Handle<Node> hintTemplate, Handle<Node> target = {});
    /// A hint that is not destroyed plays its out actions and stays.
    static void DismissHint(Handle<Node> hint, bool destroy);
    /// Moves one of the layer's children over a point of the screen; z is its depth.
    void PlaceOnScreen(Node& child, Vec3 screenPoint) const;
    /// Leaves only the mask.
    void DestroyStepObjects();

    View<Image> MaskLayer_{this, "MaskLayer"};
    Handle<UI_RayIgnore> UI_RayIgnore_;

private:
    void OnCreate() override;
};
