/*
 * Walks a canvas's tree depth first, a node before its children, and adds the meshes that can be
 * seen to the draw list. Alpha is multiplied on the way down, starting from the groups above the
 * canvas. Clips and masks open before a node's children and close after them, in reverse order.
 */
#include "engine/ui/canvas/CanvasPainter.h"

#include <algorithm>

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Masks.h"

namespace engine {
namespace {

void PaintGraphic(Graphic& graphic, Color tint, DrawList& list) {
    const UiMesh& mesh = graphic.BuiltMesh();
    const auto isSeen = [](const Vertex& vertex) { return vertex.color.a > 0.f; };
    if (tint.a <= 0.f || std::ranges::none_of(mesh.vertices, isSeen)) return;

    const auto addRun = [&](const Texture* texture, size_t first, size_t end) {
        if (first >= end) return;
        list.Add(mesh.vertices, std::span(mesh.indices).subspan(first, end - first), graphic.GetNode().LocalToWorld(),
                 {texture, graphic.DrawMaterial(), tint});
    };
    const Texture* texture = nullptr;
    size_t first = 0;
    // A run's texture holds until the next run starts, so a piece is added once its end is known.
    // With 12 indices and one run that starts at 6, indices 0 to 5 go in without a texture and 6
    // to 11 with the run's.
    for (const UiMesh::Run& run : mesh.runs) {
        const size_t end = std::min(run.firstIndex, mesh.indices.size());
        addRun(texture, first, end);
        texture = run.texture.get();
        first = end;
    }
    addRun(texture, first, mesh.indices.size());
}

void PaintNode(const Node& node, float alpha, DrawList& list) {
    if (const CanvasGroup* group = FindEnabled<CanvasGroup>(node)) alpha *= group->Alpha();
    if (alpha <= 0.f) return;

    Graphic* graphic = FindEnabled<Graphic>(node);
    const bool hasChildren = node.ChildCount() > 0;
    const ShapeMask* mask = graphic ? FindEnabled<ShapeMask>(node) : nullptr;
    const ClipRect* clip = hasChildren ? FindEnabled<ClipRect>(node) : nullptr;
    if (graphic && (!mask || mask->ShowsShape()))
        PaintGraphic(*graphic, graphic->Tint() * kWhite.WithAlpha(alpha), list);
    if (!hasChildren) return;

    if (clip) list.PushClip(clip->Area(), node.LocalToWorld());
    if (mask) {
        list.BeginMask();
        // The shape goes in with plain white, so neither the graphic's tint nor a group's fade
        // changes the mask.
        PaintGraphic(*graphic, kWhite, list);
        list.EndMask();
    }
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (IsSortedWithParent(*child)) PaintNode(*child, alpha, list);
    }
    if (mask) list.PopMask();
    if (clip) list.PopClip();
}

}  // namespace

void PaintCanvas(const Canvas& canvas, DrawList& list) {
    const Node& node = canvas.GetNode();
    // PaintNode applies the group on the canvas's own node, so starting there instead of at the
    // parent would count it twice.
    PaintNode(node, CanvasGroup::Around(node.Parent().Get()).alpha, list);
}

bool IsSortedWithParent(const Node& child) {
    if (!child.IsActive()) return false;
    const Canvas* canvas = child.FindComponent<Canvas>();
    return !canvas || (canvas->IsEnabled() && !canvas->SortsByItself());
}

}  // namespace engine
