#pragma once

#include "engine/animation/skeleton/Skeleton.h"

namespace engine {

/// A cut-out figure in the world. It is sorted as a whole by its node's SortingGroup, which it adds if there is none.
class SkeletonRenderer final : public Skeleton {
private:
    void OnCreate() override;
    void Furnish(Node& node, const Bone& bone) override;
    float PixelSize() const override;
    void ShowColor() override;

    int mNextOrder_ = 0;
};

}  // namespace engine
