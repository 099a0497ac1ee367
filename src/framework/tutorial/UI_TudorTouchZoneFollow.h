#pragma once

#include <functional>

#include "engine/ui/canvas/Canvas.h"
#include "framework/Prelude.h"

class UI_TutorLayer;

/// Where a control is on the screen, in pixels from the bottom left.
struct TouchZone {
    /// Through the camera of the control's canvas.
    static TouchZone Of(const UiRect& control, const Camera& camera);

    /// Lets touches through the layer's mask here, at once or after some real seconds, and then calls back.
    void OpenIn(const UI_TutorLayer& layer, float delay = 0.f, std::function<void()> opened = {}) const;

    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    /// Differs from `top - bottom` for a control that is turned.
    float height = 0.f;
    /// With the depth as z.
    Vec3 centre{0.f};
};

/// Keeps a tutorial's cut-out, on whose node it sits, the hint and the touch zone on a control that moves.
class UI_TudorTouchZoneFollow final : public Component {
public:
    using PositionCallback = std::function<void(float left, float bottom, float width, float height)>;

    /// The zone opens after `delay` real seconds; only a delayed opening calls back.
    void Init(Handle<UI_TutorLayer> layer, Handle<UiRect> control, Handle<Canvas> canvas, Handle<Node> showObject,
              float delay, std::function<void()> afterDelay = {});
    /// Called in every frame.
    void SetUpdatePosCallBack(PositionCallback callback) { mUpdatePosCallBack_ = std::move(callback); }

private:
    void Update() override;
    void KeepOpen(const TouchZone& zone);

    Handle<UI_TutorLayer> mUI_TutorLayer_;
    Handle<UiRect> mUI_TutorLayerRT_;
    Handle<UiRect> mDestControlRT_;
    Handle<Canvas> mWorldCanvas_;
    Handle<Node> mShowObject_;
    float mSetIgnoreZoneDelayTime_ = 0.f;
    bool mWillDelayCallAction_ = false;
    std::function<void()> mAfterIgnoreZoneTimeAction_;
    PositionCallback mUpdatePosCallBack_;
};
