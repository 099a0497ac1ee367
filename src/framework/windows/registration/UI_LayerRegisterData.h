#pragma once

#include <string>
#include <vector>

#include "framework/files/FrameworkData.h"

struct UI_LayerRegisterAtomData {
    std::string registName_;
    /// For the canvases of the layer's windows.
    std::string sortingLayer_;
    std::string description_;
};

/// The layers that windows are opened in, from the bottom up.
class UI_LayerRegisterData final : public FrameworkData<UI_LayerRegisterData> {
public:
    static constexpr std::string_view DataFileName = "UI_LayerRegisterData.asset";

    bool IsDataRegisted(std::string_view name) const;
    /// Does nothing for a name that is there already.
    void AddNewAtomData(std::string name, std::string description);

    std::vector<UI_LayerRegisterAtomData> dataList_;
};
