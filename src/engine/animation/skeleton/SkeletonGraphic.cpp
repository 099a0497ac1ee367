#include "engine/animation/skeleton/SkeletonGraphic.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"

namespace engine {

void SkeletonGraphic::Furnish(Node& node, const Bone& bone) {
    // Anchored at the pivot above, a bone stays where it is when that rectangle is resized.
    const Vec2 joint = UiRect::Of(*node.Parent()).Pivot();
    const auto rect = node.AddComponent<UiRect>();
    rect->SetAnchors(Anchors::At(joint));
    if (!bone.sprite) return;

    rect->SetPivot(bone.sprite->pivot);
    rect->SetSize(bone.size.value_or(bone.sprite->Size()));
    const auto picture = node.AddComponent<Image>();
    picture->SetSprite(bone.sprite);
    picture->SetColor(bone.color);
    picture->SetHitTarget(false);
}

void SkeletonGraphic::ShowColor() {
    for (const auto& picture : Rig()->GetComponentsInChildren<Image>(Search::eIncludeInactive)) {
        picture->SetTint(GetColor());
    }
}

}  // namespace engine

REGISTER_CLASS(engine::SkeletonGraphic, engine::Skeleton);
