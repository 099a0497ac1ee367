#pragma once

namespace engine {
class Skeleton;
}

class SkeletalAnimationExtension {
public:
    /// Gives a figure in a window the data, skin and clip of one in the world, or the other way round. The clip of
    /// track 0 starts over, and loops.
    static void CopyDataFrom(engine::Skeleton& target, const engine::Skeleton& source);
};
