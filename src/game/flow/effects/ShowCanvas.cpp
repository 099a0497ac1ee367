/*
 * Finds the canvas for battle effects and converts places between the field, the windows and that
 * canvas. PointOf reaches the canvas by way of the screen, and FieldPointBehind goes from the
 * screen to the field. Take joins the lookup, the conversion and the pooled copy.
 */
#include "game/flow/effects/ShowCanvas.h"

#include "battle/objects/PooledEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/flow/registries/SceneRegistry.h"

namespace show_canvas {

Handle<Node> Get() {
    return Manager<SceneRegistry>().GetRegisterGameObject("BattleShowCanvas");
}

Handle<Node> CoinCounter() {
    return Manager<SceneRegistry>().GetRegisterGameObject("BattleCoin");
}

Vec3 PointOf(const Node& node) {
    const Canvas* canvas = Canvas::Around(&node);
    const Vec2 onScreen =
        canvas ? canvas->WorldToScreen(node.Position()) : Vec2(Camera::Main()->WorldToScreen(node.Position()));
    return Vec3(UiRect::Of(*Get()).ScreenToLocal(onScreen).value_or(Vec2(0.f)), 0.f);
}

Vec3 FieldPointBehind(const Node& node) {
    const Canvas* canvas = Canvas::Around(&node);
    if (!canvas) return node.Position();
    const Ray sight = Camera::Main()->ScreenToRay(canvas->WorldToScreen(node.Position()));
    // Slides along the ray to the plane z = 0: from z -10 with a direction z of 0.5 the factor is
    // -20, so the point lies 20 directions ahead. The direction's z must not be zero.
    return sight.origin - sight.direction * (sight.origin.z / sight.direction.z);
}

Handle<Node> Take(Handle<Node> prototype, const Node& over) {
    const Handle<Node> canvas = Get();
    const Handle<Node> copy = canvas ? PooledEffect::Attach(prototype, *canvas, PointOf(over)) : nullptr;
    if (copy) copy->SetLocalRotation(kNoRotation);
    return copy;
}

}  // namespace show_canvas
