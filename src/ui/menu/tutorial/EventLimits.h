#pragma once

#include <optional>
#include <string>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Selectable.h"
#include "framework/collections/OrderedSet.h"
#include "framework/ui/input/UI_EventExtendLimitBase.h"

// Conditions that a window's prefab sets beside a pointer component, so that it reacts only in the right state.

/// Only while an object is shown, or only while it is hidden.
class UI_EventExtendLimit_GameObjectActive final : public UI_EventExtendLimitBase {
public:
    bool IsApply() override;

    Handle<Node> mDestGO_;
    bool mActiveEnableUIEvent_ = true;
};

/// Only while a control can be used, or only while it cannot.
class UI_EventExtenfLimit_Selectable_Interactable final : public UI_EventExtendLimitBase {
public:
    bool IsApply() override;

    Handle<engine::Selectable> mSelectable_;
    bool mInteractableEnableUIEvent_ = true;
};

/// Only while one of the named animations, apart by "|", plays on a figure's first track. With no names, or with
/// nothing on that track, the pointer is always taken.
class UI_EventExtendLimit_SkeletonGraphics_Animation final : public UI_EventExtendLimitBase {
public:
    bool IsApply() override;

    Handle<engine::SkeletonGraphic> mSC_;
    std::string mApplyAnimationNames_;
    std::optional<OrderedSet<std::string>> mRunningCheckSet_;

private:
    void OnStart() override;
};
