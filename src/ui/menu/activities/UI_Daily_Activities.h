#pragma once

#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/menu/activities/ActivitySAComponent.h"

/// The frame round the activities page: its back button closes the window.
class UI_Daily_Activities final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Daily_Activities";

    void Init() override;

    View<Image> Panel{this, "Panel"};
    View<ActivitySAComponent> Activity{this, "Activity"};

private:
    void OnDisposed() override;
};
