#include "engine/ui/pointer/HitTest.h"

#include <algorithm>
#include <ranges>
#include <tuple>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasPainter.h"
#include "engine/ui/canvas/UiUpdater.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "engine/ui/text/Text.h"

namespace engine {
namespace {

bool TakesHits(const Canvas& canvas) {
    if (!canvas.SortsByItself() || !canvas.IsHitTestable()) return false;
    if (!CanvasGroup::Around(&canvas.GetNode()).blocksPointer) return false;
    const Handle<Camera> camera = canvas.GetCamera();
    return canvas.IsOverlay() || (camera && camera->IsRunning() && !camera->target && canvas.IsDrawnBy(*camera));
}

/// What is drawn later compares greater.
auto DrawingRank(const Canvas* canvas) {
    const Handle<Camera> camera = canvas->GetCamera();
    const float distance = camera ? camera->WorldToViewport(canvas->GetNode().Position()).z : 0.f;
    return std::tuple(!camera, camera ? camera->depth : 0.f, canvas->SortingLayerRank(), canvas->SortingOrder(),
                      -distance);
}

// A move of the finger tests every node of every canvas that takes hits, and most of their components are none of
// the classes looked for: each class that is not one is remembered rather than cast again.
bool LetsPointerThrough(const Node& node, Vec2 screenPoint) {
    const CanvasGroup* group = FindEnabledRarely<CanvasGroup>(node);
    if (group && !group->BlocksPointer()) return true;
    return std::ranges::any_of(node.Components(), [&](Component* component) {
        const auto* filter = component->IsEnabled() ? CastRarely<const HitFilter>(*component) : nullptr;
        return filter && !filter->AcceptsHit(screenPoint);
    });
}

/// Something at the node or above it listens to the pointer.
bool IsListenedTo(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent().Get()) {
        if (FindEnabled<PressHandler>(*at) || FindEnabled<ClickHandler>(*at) || FindEnabled<DragHandler>(*at) ||
            FindEnabled<WheelHandler>(*at))
            return true;
    }
    return false;
}

bool IsHit(const Node& node, const Ray& ray) {
    const Graphic* graphic = FindEnabledRarely<Graphic>(node);
    if (!graphic || !graphic->IsHitTarget()) return false;
    const std::optional<Vec2> local = graphic->GetRect().RayToLocal(ray);
    if (!local || !IsInOrOn(graphic->HitArea(), *local)) return false;
    // A label stops the pointer only for a control that it belongs to: the words over a window's backdrop, as "Tap
    // anywhere to continue", let the tap through to it.
    return !dynamic_cast<const Text*>(graphic) || IsListenedTo(node);
}

Node* LastHitFrom(Node& node, Vec2 screenPoint, const Ray& ray) {
    if (LetsPointerThrough(node, screenPoint)) return nullptr;
    Node* last = IsHit(node, ray) ? &node : nullptr;
    for (Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (!IsSortedWithParent(*child)) continue;
        if (Node* hit = LastHitFrom(*child, screenPoint, ray)) last = hit;
    }
    return last;
}

}  // namespace

Node* FindTopmostHit(Vec2 screenPoint) {
    if (!IsInOrOn(Screen::kRect, screenPoint)) return nullptr;
    std::vector<Canvas*> canvases;
    for (const Handle<Canvas>& canvas : Use<UiUpdater>().Canvases()) {
        if (TakesHits(*canvas)) canvases.push_back(canvas.Get());
    }
    std::ranges::stable_sort(canvases, {}, DrawingRank);
    for (const Canvas* canvas : canvases | std::views::reverse) {
        if (Node* hit = LastHitFrom(canvas->GetNode(), screenPoint, canvas->ScreenToRay(screenPoint))) return hit;
    }
    return nullptr;
}

}  // namespace engine
