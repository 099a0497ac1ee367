#pragma once

#include <memory>

#include "engine/animation/skeleton/SkeletonData.h"
#include "engine/ui/canvas/Widget.h"

namespace engine {

class SkeletonGraphic;

/// A short film: a cut-out figure in a frame that is centred on its origin. Its first clip is the film.
class VideoClip final : public SkeletonData {
public:
    void OnLoaded() override;

    /// Of the frame, in pixels.
    Vec2 size{640.f, 360.f};
};

/// Loops a film in real time, scaled to cover its rectangle and cut to it.
class VideoPlayer final : public Widget {
public:
    const std::shared_ptr<VideoClip>& Clip() const { return mClip_; }
    /// Plays it from the start; null shows nothing.
    void SetClip(std::shared_ptr<VideoClip> clip);

private:
    friend Reflect<VideoPlayer>;

    void OnEnable() override { SetClip(mClip_); }
    void OnRectChanged() override;

    std::shared_ptr<VideoClip> mClip_;
    /// Registered so that a copy of a live player takes over its copied picture.
    Handle<SkeletonGraphic> mPicture_;
};

}  // namespace engine
