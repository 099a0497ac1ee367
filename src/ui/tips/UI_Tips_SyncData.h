#pragma once

#include <string_view>

#include "framework/windows/UI_WindowBase.h"

/// Tells of a save on the server that differs from this device's. Nothing opens it, and its buttons do nothing.
class UI_Tips_SyncData final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Tips_SyncData";

    void Init() override {}
};
