/*
 * Reads skin and clip from the source, then gives the target the data, the skin and, unless its
 * name is empty, the clip.
 */
#include "framework/effects/SkeletalAnimationExtension.h"

#include "engine/animation/skeleton/Skeleton.h"

void SkeletalAnimationExtension::CopyDataFrom(engine::Skeleton& target, const engine::Skeleton& source) {
    const std::string& skin = source.Skin();
    const std::string clip = source.CurrentClip();
    target.SetData(source.Data());
    target.SetSkin(skin);
    if (!clip.empty()) target.Play(clip, true);
}
