/*
 * Draws boxes as one quad each; Show returns early for unchanged boxes and colour, so calling it
 * in every frame forces no new mesh.
 */
#include "engine/ui/text/CaretGraphic.h"

#include "engine/core/data/Register.h"

namespace engine {

void CaretGraphic::Show(std::vector<Rect> boxes, Color color) {
    if (boxes == mBoxes_ && color == GetColor()) return;
    mBoxes_ = std::move(boxes);
    SetColor(color);
    MarkMeshDirty();
}

void CaretGraphic::BuildMesh(UiMesh& mesh) {
    for (const Rect& box : mBoxes_) mesh.AddQuad(box, {}, GetColor());
}

}  // namespace engine

REGISTER_CLASS(engine::CaretGraphic, engine::Graphic);
