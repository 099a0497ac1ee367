#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace engine {

/// A graphic that takes the pointer and draws nothing.
class TouchArea : public Graphic {
protected:
    void BuildMesh(UiMesh&) override {}
};

}  // namespace engine
