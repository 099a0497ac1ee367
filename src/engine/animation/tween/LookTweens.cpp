// The tweens of colours, and of rectangles of the UI.

#include "engine/animation/tween/Motion.h"
#include "engine/animation/tween/Tween.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {
namespace {

using Numbers = TweenedProperty::Numbers;

constexpr int kAlpha = 3;

TweenedProperty ColorOf(Handle<Graphic> graphic) {
    return {[graphic] { return TweenedProperty::Of(graphic->GetColor()); },
            [graphic](Numbers to) { graphic->SetColor(TweenedProperty::ToColor(to)); }};
}

TweenedProperty ColorOf(Handle<SpriteRenderer> sprite) {
    return {[sprite] { return TweenedProperty::Of(sprite->color); },
            [sprite](Numbers to) { sprite->color = TweenedProperty::ToColor(to); }};
}

TweenedProperty AnchoredPositionOf(Handle<Node> node) {
    return {[node] { return TweenedProperty::Of(UiRect::Of(*node).AnchoredPosition()); },
            [node](Numbers to) { UiRect::Of(*node).SetAnchoredPosition(Vec2(to)); }};
}

}  // namespace

Tween Tween::MoveAnchored(Handle<Node> node, Vec2 to, float seconds) const {
    return Drive(node, seconds, Motion::To(AnchoredPositionOf(node), TweenedProperty::Of(to)));
}

Tween Tween::MoveAnchored(Handle<Node> node, Axis axis, float to, float seconds) const {
    return Drive(node, seconds,
                 Motion::To(AnchoredPositionOf(node).Only(static_cast<int>(axis)), TweenedProperty::Of(to)));
}

Tween Tween::Resize(Handle<Node> node, Vec2 toSizeDelta, float seconds) const {
    const TweenedProperty size{[node] { return TweenedProperty::Of(UiRect::Of(*node).SizeDelta()); },
                               [node](Numbers to) { UiRect::Of(*node).SetSizeDelta(Vec2(to)); }};
    return Drive(node, seconds, Motion::To(size, TweenedProperty::Of(toSizeDelta)));
}

Tween Tween::Fade(Handle<CanvasGroup> group, float to, float seconds) const {
    const TweenedProperty alpha{[group] { return TweenedProperty::Of(group->Alpha()); },
                                [group](Numbers value) { group->SetAlpha(static_cast<float>(value.x)); }};
    return Drive(group, seconds, Motion::To(alpha, TweenedProperty::Of(to)));
}

Tween Tween::Fade(Handle<Graphic> graphic, float to, float seconds) const {
    return Drive(graphic, seconds, Motion::To(ColorOf(graphic).Only(kAlpha), TweenedProperty::Of(to)));
}

Tween Tween::Fade(Handle<SpriteRenderer> sprite, float to, float seconds) const {
    return Drive(sprite, seconds, Motion::To(ColorOf(sprite).Only(kAlpha), TweenedProperty::Of(to)));
}

Tween Tween::Tint(Handle<Graphic> graphic, Color to, float seconds) const {
    return Drive(graphic, seconds, Motion::To(ColorOf(graphic), TweenedProperty::Of(to)));
}

Tween Tween::Tint(Handle<SpriteRenderer> sprite, Color to, float seconds) const {
    return Drive(sprite, seconds, Motion::To(ColorOf(sprite), TweenedProperty::Of(to)));
}

}  // namespace engine
