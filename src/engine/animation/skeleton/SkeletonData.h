#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip/AnimationClip.h"
#include "engine/core/base/OrderedMap.h"

namespace engine {

/// A joint of a cut-out figure, with the picture that it carries, if any. Distances are pixels.
struct Bone {
    std::string name;
    Vec2 position{0.f};
    float angle = 0.f;
    Vec2 scale{1.f};
    bool active = true;
    std::shared_ptr<Sprite> sprite;
    /// By default the sprite's own.
    std::optional<Vec2> size;
    Color color;
    /// Drawn over this one, in their order.
    std::vector<Bone> bones;
};

/// What a skin changes about one bone.
struct BoneLook {
    std::string bone;
    std::shared_ptr<Sprite> sprite;
    std::optional<Color> color;
};

/// A cut-out figure: its bones at rest, its skins, and clips whose tracks name the bones.
class SkeletonData : public Asset {
public:
    /// Refuses a track or a skin that names no bone.
    void OnLoaded() override;
    /// Null for an unknown name.
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;

    std::vector<Bone> bones;
    OrderedMap<std::string, std::vector<BoneLook>> skins;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    /// Seconds over which one clip blends into the next on a track.
    float mix = 0.f;
};

}  // namespace engine
