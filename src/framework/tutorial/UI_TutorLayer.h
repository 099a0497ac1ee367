#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"
#include "framework/actions/ActionSequence.h"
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
    void PlaceOnScreen(Node& child, Vec3 screenPoint) const {
        PlaceOnScreen(UiRect::Of(GetNode()), child, screenPoint);
    }
    /// The same, with the layer's rectangle at hand.
    static void PlaceOnScreen(const UiRect& layerRect, Node& child, Vec3 screenPoint);
    /// Leaves only the mask.
    void DestroyStepObjects();

    // What every step that waits for a tap on a control does.

    /// A cut-out of the control's size at its place, first among the layer's children, drawn into the stencil.
    Handle<Node> CreateCutOut(Node& control, std::shared_ptr<Sprite> mask, ImageType maskType);
    /// At once, or once the out actions have played.
    static void RemoveCutOut(Handle<Node> cutOut, const std::shared_ptr<ActionSequence>& outAction);
    /// For authoring: the first setting of a touch step that is missing, or nothing.
    static std::string_view CheckTouchStep(std::string_view window, std::string_view control, std::string_view layer,
                                           bool hasMask);

    View<Image> MaskLayer_{this, "MaskLayer"};
    Handle<UI_RayIgnore> UI_RayIgnore_;

private:
    void OnCreate() override;
};
