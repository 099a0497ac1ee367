#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/events/PopUpQueue.h"
#include "framework/events/RefreshEventBus.h"
#include "framework/singletons/Singleton.h"
#include "framework/windows/WindowCameras.h"
#include "framework/windows/registration/WindowRegistry.h"

/// The registered layers, from the bottom up.
struct UILayer {
    static constexpr std::string_view kCommon = "Common";
    static constexpr std::string_view kPopUp = "PopUp";
    static constexpr std::string_view kTopMost = "TopMost";
};

/// Opens windows by name in the layers of the current scene, and finds, counts and removes them. Where an operation
/// is generic, T is a component of the window's root, or Node for the root itself. Several open windows may share a
/// name; the first one is then meant.
class UI_Manager final : public Singleton<UI_Manager>,
                         public WindowRegistry,
                         public WindowCameras,
                         public RefreshEventBus,
                         public PopUpQueue {
public:
    /// Accepted for the callers' sake; every window is laid over the others.
    enum class UIAddType { eNone = 0, eMonopolize = 1, eSuperposition = 2 };

    // The short forms. They do nothing during shutdown, and take a window's name from its class.

    template <class Window>
    static Handle<Window> Open(std::string_view layer = UILayer::kPopUp) {
        const auto manager = GetInstance();
        return manager ? manager->CreateAndAddWindowByName<Window>(TypeName(typeid(Window)), layer) : nullptr;
    }
    template <class Window>
    static Handle<Window> Find() {
        const auto manager = GetInstance();
        return manager ? manager->GetWindow<Window>(TypeName(typeid(Window))) : nullptr;
    }
    static void Refresh(std::string_view group = kDefaultGroup, std::string parameter = {});
    static void Listen(Handle<Component> owner, std::string_view group, RefreshListener listener);

    // Start-up and scenes.

    static void OnInitializeLoad();
    static void OnSceneChange(const std::string& oldScene, const std::string& newScene);
    /// Builds the scene's layers and opens the windows that are registered for it.
    void InitWhenSceneChange(const std::string& oldScene, const std::string& newScene);
    void clearDataWhenSceneChanged() { uiFindWindowsDic_.clear(); }

    // Opening.

    /// Empty, in silence, for a layer or window that is not registered. The window's Init runs later, when it starts,
    /// so the caller can still set its fields.
    template <class T = Node>
    Handle<T> CreateAndAddWindowByName(std::string_view name, std::string_view layer = UILayer::kPopUp,
                                       UIAddType addType = UIAddType::eSuperposition,
                                       std::string_view cameraName = {}) {
        return PartOf<T>(CreateWindow(std::string(name), std::string(layer), cameraName));
    }
    /// For a window that exists already. False for a layer that is not registered.
    bool AddWindowToLayer(Handle<Node> window, std::string_view layer, UIAddType addType = UIAddType::eSuperposition,
                          bool autoChangeSortingOrder = true);

    // Finding and counting.

    template <class T = Node>
    Handle<T> GetWindow(std::string_view name) const {
        return PartOf<T>(FindFirst(std::nullopt, Named(name)).window);
    }
    template <class T = Node>
    Handle<T> GetWindow(std::string_view name, std::string_view layer) const {
        return PartOf<T>(FindFirst(layer, Named(name)).window);
    }
    bool IsWindowExist(std::string_view name) const { return static_cast<bool>(GetWindow(name)); }
    /// Whether the layer has had a window in this scene.
    bool IsLayerExist(std::string_view layer) const { return uiFindWindowsDic_.contains(std::string(layer)); }
    int GetWindowCountInLayer(std::string_view layer) const;
    /// These two leave out the layer "TopMost".
    int GetAllUIWindowCount() const { return GetUIWindowCountExcept({}); }
    int GetUIWindowCountExcept(const std::vector<std::string>& names) const;

    /// Plays the enter or the out animation of the first such window that has a UI_Window.
    bool NotifyWindowRunEnterOrOutAction(std::string_view name, bool enterActionRun);
    bool NotifyWindowRunEnterOrOutAction(std::string_view layer, std::string_view name, bool enterActionRun);

    // Closing and removing. A removal does not call the window's OnClose; `releaseObj` destroys its node.

    /// Closes the windows of the same layer that are drawn above this one. An empty layer name searches them all.
    void CloseSameLayerAllWindowUpon(std::string_view name, std::string_view layer = {});
    void CloseSameLayerAllWindowUpon(Handle<Node> window, std::string_view layer = {});
    bool RemoveWindowByName(std::string_view layer, std::string_view name, bool releaseObj);
    /// The window leaves its layer at once, and is destroyed after the delay.
    bool RemoveWindowByName(std::string_view name, bool releaseObj = true, float delayTime = 0.f);
    /// Keeps a literal name from being taken for the flag of the form above.
    bool RemoveWindowByName(std::string_view layer, const char* name, bool releaseObj = true) {
        return RemoveWindowByName(layer, std::string_view(name), releaseObj);
    }
    bool RemoveWindowByObj(Handle<Node> window, bool releaseObj = true);
    void RemoveAllWindowByLayerName(std::string_view layer);

    /// The sorting order that the next window gets. It only ever grows, until somebody resets it.
    int GetWindowsSortingOrder() const { return *sWindowStaticIndex_; }
    void ResetWindowsSortingOder(int order = 0) { sWindowStaticIndex_ = order; }

    /// The layer, and the new window's index in it.
    Event<std::string_view, int> OnWindowAdded;
    /// The layer, and how many windows it had before.
    Event<std::string_view, int> OnWindowRemoved;

private:
    using Windows = std::vector<Handle<Node>>;
    using Filter = std::function<bool(const Node& window)>;
    /// Nothing means every layer.
    using LayerChoice = std::optional<std::string_view>;

    struct Listed {
        std::string layer;
        Handle<Node> window;
    };

    template <class T>
    static Handle<T> PartOf(Handle<Node> window) {
        if constexpr (std::same_as<T, Node>) {
            return window;
        } else {
            return window ? window->GetComponent<T>() : nullptr;
        }
    }
    static Filter Named(std::string_view name);

    void Update() override { StepPopUps(); }

    Handle<Node> CreateWindow(const std::string& name, const std::string& layer, std::string_view cameraName);
    void PrepareCanvas(Node& window, const std::string& layer, std::string_view cameraName);
    Handle<Node> LayerNode(const std::string& layer) const;
    Windows& LivingWindows(const std::string& layer);
    std::vector<Listed> FindAll(LayerChoice layer, const Filter& matches) const;
    Listed FindFirst(LayerChoice layer, const Filter& matches) const;
    bool RunEnterOrOutAction(LayerChoice layer, std::string_view name, bool enter);
    void CloseAbove(std::string_view layer, const Filter& isReference);
    bool Remove(const Listed& listed, bool releaseObj, float delayTime = 0.f);

    static constexpr std::string_view uiRootNodeName_ = "VELK_UI_ROOT_NODE";
    static inline PerRun<int> sWindowStaticIndex_;

    Handle<Node> uiRootNode_;
    OrderedMap<std::string, Handle<Node>> uiLayerNameNodeDic_;
    OrderedMap<std::string, Windows> uiFindWindowsDic_;
};
