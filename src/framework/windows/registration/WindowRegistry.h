#pragma once

#include <string>
#include <vector>

#include "framework/Prelude.h"

/// The part of UI_Manager that knows which layers and windows there are, and what each scene opens by itself.
class WindowRegistry {
public:
    using WindowsByLayer = OrderedMap<std::string, std::vector<std::string>>;

    static bool IsGlobleDataInitialized() { return *uiGlobleDataInitialized_; }

    /// Reads the three registration assets. One that is missing is logged and leaves its table empty.
    void InitWhenEngineInitialize();
    const std::vector<std::string>& GetRegisterLayerNames() const { return uiLayerNameList_; }
    /// Only the windows that are registered with a template; those with a path are loaded when they are opened.
    const OrderedMap<std::string, Handle<Node>>& GetRegisterPrototypeWindowDic() const { return mTemplates_; }
    /// Empty for a window that is not registered.
    Handle<Node> FindWindowTemplate(const std::string& name) const;
    /// Every window that can be opened by name.
    std::vector<std::string> GetRegisterWindowNames() const;

protected:
    /// Each layer's place in the registration, in that order.
    OrderedMap<std::string, int> uiLayerNameIndexDic_;
    OrderedMap<std::string, std::string> uiLayerToSortingLayerDic_;
    OrderedMap<std::string, WindowsByLayer> uiSceneLayerWindowDic_;

private:
    void LoadLayers();
    void LoadWindows();
    void LoadWindowFolder(const std::string& folder);
    void LoadScenes();

    static inline PerRun<bool> uiGlobleDataInitialized_;
    std::vector<std::string> uiLayerNameList_;
    OrderedMap<std::string, Handle<Node>> mTemplates_;
    OrderedMap<std::string, std::string> mTemplatePaths_;
};
