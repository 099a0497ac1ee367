#pragma once

#include <string>
#include <vector>

#include "engine/ui/pointer/PointerEvent.h"
#include "framework/ui/input/UI_EventExtendLimitBase.h"

/// Passes the pointer events of its node on to listeners, and plays a game action, named by its description, for each.
class UI_EventExtend final : public Component, public ClickHandler, public PressHandler, public HoverHandler {
public:
    using DragDelegate = Event<const PointerEvent&>;

    DragDelegate OnClick;
    DragDelegate OnPointerEnterDelegate;
    DragDelegate OnPointerExitDelegate;
    DragDelegate OnPointerUpDelegate;
    DragDelegate OnPointerDownDelegate;

    /// Without this only a click plays its action.
    bool mUseExMode_ = false;
    std::string mClickActionDescription_;
    std::string mPointerEnterActionDescription_;
    std::string mPointerExitActionDescription_;
    std::string mPointerUpActionDescription_;
    std::string mPointerDownActionDescription_;

    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    // For authoring tools: the descriptions to choose from, and whether one that is set names no action.

    static const std::vector<std::string>& GetActionsDescription();
    bool isEnterActionInvaild() const { return IsStale(mClickActionDescription_); }
    bool isPointerEnterActionInvaild() const { return IsStale(mPointerEnterActionDescription_); }
    bool isPointerExitActionInvaild() const { return IsStale(mPointerExitActionDescription_); }
    bool isPointerDownActionInvaild() const { return IsStale(mPointerDownActionDescription_); }
    bool isPointerUpActionInvaild() const { return IsStale(mPointerUpActionDescription_); }

private:
    void OnStart() override { mLimitCom_ = GetComponent<UI_EventExtendLimitBase>(); }

    static bool IsStale(const std::string& description);
    bool IsAllowed() const { return !mLimitCom_ || mLimitCom_->IsApply(); }
    void Forward(const PointerEvent& event, const DragDelegate& listeners, const std::string& description);
    void RunAction(const std::string& description);

    Handle<UI_EventExtendLimitBase> mLimitCom_;
};
