#pragma once

#include <vector>

#include "framework/Prelude.h"

/// A detail of a clip that is there on some passes only.
class LoopMapRandomShowObject final : public Component {
public:
    /// The chance that it is hidden.
    float mShowRate_ = 0.5f;
};

/// A length of scenery that is laid end to end with others.
class LoopMapClip final : public Component {
public:
    /// Draws anew which of its details show.
    void RefreshRandomObjects();

    Vec3 Entry() const { return GetNode().Position() + mClipStartPosition_; }
    Vec3 Exit() const { return GetNode().Position() + mClipEndPosition_; }
    void PlaceEntryAt(Vec3 point) { GetNode().SetPosition(point - mClipStartPosition_); }

    /// Offsets from its position, which are neither turned nor scaled.
    Vec3 mClipStartPosition_{0.f};
    Vec3 mClipEndPosition_{0.f};

private:
    void OnStart() override;

    std::vector<Handle<LoopMapRandomShowObject>> mRandomObject_;
};
