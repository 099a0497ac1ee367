#include "engine/animation/skeleton/SkeletonRenderer.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/renderers/SpriteRenderer.h"

namespace engine {

void SkeletonRenderer::OnCreate() {
    GetNode().GetOrAddComponent<SortingGroup>();
    Skeleton::OnCreate();
}

void SkeletonRenderer::Furnish(Node& node, const Bone& bone) {
    if (!bone.sprite) return;
    const auto picture = node.AddComponent<SpriteRenderer>();
    picture->sprite = bone.sprite;
    picture->color = bone.color;
    picture->size = bone.size.value_or(bone.sprite->Size());
    picture->SetSortingOrder(mNextOrder_++);
}

float SkeletonRenderer::PixelSize() const {
    return 1.f / Sprite::kDefaultPixelsPerUnit;
}

void SkeletonRenderer::ShowColor() {
    for (const auto& picture : Rig()->GetComponentsInChildren<SpriteRenderer>(Search::eIncludeInactive)) {
        picture->Properties().SetColor(MaterialProperties::kColor, GetColor());
    }
}

}  // namespace engine

REGISTER_CLASS(engine::SkeletonRenderer, engine::Skeleton);
