#pragma once

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/pointer/PointerEvent.h"

namespace engine {

class Graphic;

/// The base of controls: it can be pressed, disabled and selected, and shows its state by tinting a graphic.
class Selectable : public Widget, public PressHandler, public HoverHandler {
public:
    /// Its own flag, and that of every canvas group round it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    bool IsPressed() const { return mPressed_; }

    /// The graphic on its own node unless another is set.
    Handle<Graphic> TargetGraphic() const { return mTarget_; }
    void SetTargetGraphic(Handle<Graphic> graphic);

    /// One control at most is selected: the last one pressed, until a press lands elsewhere.
    static Handle<Selectable> Selected();
    static void ClearSelection();
    void Select();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    /// Running and interactable, and the event is the primary button's.
    bool Accepts(const PointerEvent& event) const { return event.IsPrimary() && IsRunning() && IsInteractable(); }
    void SetDisabledTint(Color tint) { mDisabledTint_ = tint; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

private:
    friend Reflect<Selectable>;
    friend class CanvasGroup;

    void ShowState();

    bool mInteractable_ = true;
    Handle<Graphic> mTarget_;
    Color mPressedTint_{0.78f, 0.78f, 0.78f, 1.f};
    Color mDisabledTint_{0.6f, 0.6f, 0.6f, 0.7f};

    bool mPressed_ = false;
    bool mPointerInside_ = false;
};

}  // namespace engine
