#pragma once

#include <string>
#include <vector>

#include "framework/Prelude.h"
#include "framework/files/FrameworkData.h"

/// The windows that one scene opens by itself. An edit that names a missing layer or window does nothing.
struct UI_SceneRegisterAtomData {
    void deleteLayerDataByName(const std::string& layer) { sceneLayerDic_.erase(layer); }
    /// A layer goes with its last window.
    void deleteWindowDataByName(const std::string& layer, std::string_view window);
    void moveForwardWindowDataByName(const std::string& layer, std::string_view window);
    void moveBackwardWindowDataByName(const std::string& layer, std::string_view window);

    /// The name that the scene is loaded by.
    std::string scenePath_;
    /// From a layer's name to its windows, in the order of opening.
    OrderedMap<std::string, std::vector<std::string>> sceneLayerDic_;
};

/// Says which windows each scene opens. Several entries for one scene add up.
class UI_SceneRegisterData final : public FrameworkData<UI_SceneRegisterData> {
public:
    static constexpr std::string_view DataFileName = "UI_SceneRegisterData.asset";

    bool IsSceneRegisted(std::string_view scenePath) const;
    /// Logs an error for a scene that is there already.
    void AddNewSceneRegisterAtomData(std::string scenePath);

    std::vector<UI_SceneRegisterAtomData> dataList_;
};
