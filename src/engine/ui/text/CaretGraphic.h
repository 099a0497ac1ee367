#pragma once

#include <vector>

#include "engine/ui/graphics/Graphic.h"

namespace engine {

/// The caret or the selection of an input field: plain boxes in its node's space.
class CaretGraphic final : public Graphic {
public:
    void Show(std::vector<Rect> boxes, Color color);

private:
    void BuildMesh(UiMesh& mesh) override;

    std::vector<Rect> mBoxes_;
};

}  // namespace engine
