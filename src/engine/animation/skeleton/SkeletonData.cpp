/*
 * Checks, once a figure is loaded, that its skins and clips name bones that exist, and finds clips
 * by name for the skeleton that plays them.
 */
#include "engine/animation/skeleton/SkeletonData.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"

namespace engine {
namespace {

bool HasBone(const std::vector<Bone>& bones, std::string_view name) {
    // Searches each bone's whole subtree before going on to the next.
    return std::ranges::any_of(bones, [&](const Bone& bone) { return bone.name == name || HasBone(bone.bones, name); });
}

}  // namespace

void SkeletonData::OnLoaded() {
    const auto require = [&](const std::string& bone) {
        // The first name without a bone stops the check.
        if (!HasBone(bones, bone)) throw FormatError("there is no bone \"" + bone + '"');
    };
    for (const auto& [name, looks] : skins) {
        for (const BoneLook& look : looks) require(look.bone);
    }
    for (const auto& clip : clips) {
        // The track's text is compared whole with single bone names, not followed as a path.
        for (const ClipTrack& track : clip->tracks) require(track.node);
    }
}

std::shared_ptr<AnimationClip> SkeletonData::FindClip(std::string_view name) const {
    // If two clips share a name, the earlier one is found.
    const auto found = std::ranges::find_if(clips, [&](const auto& clip) { return clip->name == name; });
    return found == clips.end() ? nullptr : *found;
}

}  // namespace engine

REGISTER_RECORD(engine::Bone, name, position, angle, scale, active, sprite, size, color, bones);
REGISTER_RECORD(engine::BoneLook, bone, sprite, color);
REGISTER_CLASS(engine::SkeletonData, engine::Asset, bones, skins, clips, mix);
