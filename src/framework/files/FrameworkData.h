#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"

/// The base of the data assets that configure the framework, which all lie in content/data/VELKData.
/// T names its file in a constant `DataFileName`.
template <class T>
class FrameworkData : public engine::Asset {
public:
    static constexpr std::string_view DataFilePath = "Resources/VELKData";

    /// Such as "VELKData/GameActions".
    static std::string AssetPath() {
        const std::string_view folder = DataFilePath.substr(DataFilePath.find('/') + 1);
        return std::string(folder).append("/").append(T::DataFileName.substr(0, T::DataFileName.rfind('.')));
    }
    /// Null when the file is missing.
    static std::shared_ptr<T> getData() { return engine::Assets::Load<T>(AssetPath(), engine::AssetScope::BuiltIn()); }
};
