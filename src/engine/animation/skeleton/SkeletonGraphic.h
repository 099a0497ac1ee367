#pragma once

#include "engine/animation/skeleton/Skeleton.h"

namespace engine {

/// A cut-out figure in the UI, around its node's pivot and under that node's other children. The pointer passes
/// through it.
class SkeletonGraphic final : public Skeleton {
private:
    void Furnish(Node& node, const Bone& bone) override;
    float PixelSize() const override { return 1.f; }
    void ShowColor() override;
};

}  // namespace engine
