/*
 * Opens, finds, counts and removes windows, which it keeps as one list of node handles per layer.
 * An opening takes a copy of the window's template, names it, hangs it under the layer's node,
 * lists it and then sets up its canvas. Lookups go through FindAll with a filter, and removing a
 * single window ends in Remove. InitWhenSceneChange has to run first, because it creates the layer
 * nodes without which nothing opens. The sorting counter is shared by all layers.
 */
#include "framework/windows/UI_Manager.h"

#include <algorithm>

#include "engine/core/runtime/StartHook.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/windows/UI_Window.h"
#include "framework/windows/UI_WindowBase.h"
#include "framework/windows/WindowCopiesAhead.h"

void UI_Manager::Refresh(std::string_view group, std::string parameter) {
    if (const auto manager = GetInstance()) manager->InvokeRefreshEvent(std::move(parameter), group);
}

void UI_Manager::Listen(Handle<Component> owner, std::string_view group, RefreshListener listener) {
    if (const auto manager = GetInstance()) manager->RegisterRefreshEvent(owner, std::move(listener), group);
}

// The start hook at the end runs this before the first scene, so the subscription stands by the
// time a scene change is reported.
void UI_Manager::OnInitializeLoad() {
    Scenes::OnChanged().Add(&OnSceneChange);
    Log::Info("kpz==== UI_Manager OnInitializeLoad");
    GetInstance()->InitWhenEngineInitialize();
}

void UI_Manager::OnSceneChange(const std::string& oldScene, const std::string& newScene) {
    if (const auto manager = GetInstance()) manager->InitWhenSceneChange(oldScene, newScene);
}

void UI_Manager::InitWhenSceneChange(const std::string& oldScene, const std::string& newScene) {
    clearDataWhenSceneChanged();
    Log::Info("创建层级节点");
    uiRootNode_ = Node::Create(std::string(uiRootNodeName_));
    // Every registered layer gets a node, even when the scene opens nothing in it, since LayerNode
    // treats a layer without a node as not registered.
    for (const auto& [layer, index] : uiLayerNameIndexDic_) {
        uiLayerNameNodeDic_[layer] = Node::Create(layer, uiRootNode_);
    }
    if (const WindowsByLayer* sceneWindows = uiSceneLayerWindowDic_.TryGet(newScene)) {
        for (const auto& [layer, names] : *sceneWindows) {
            for (const std::string& name : names) CreateAndAddWindowByName(name, layer, UIAddType::eNone);
        }
    }
    RefreshRegisterCamera();
    ResetDefaultCamera();
}

Handle<Node> UI_Manager::CreateWindow(const std::string& name, const std::string& layer, std::string_view cameraName) {
    const Handle<Node> layerNode = LayerNode(layer);
    const Handle<Node> source = layerNode ? FindWindowTemplate(name) : nullptr;
    if (!source) return {};

    // A copy made ahead is used up before a new one is made. It arrives still under the
    // switched-off holder, and SetParent below is what brings it out into the layer.
    Handle<Node> window = WindowCopiesAhead::Take(name, source);
    if (!window) window = Instantiate(*source);
    if (!window) {
        Log::Error("Window Create Faild : Name = {0} LayerName = {1}", name, layer);
        return {};
    }
    // Lookups compare the node's name, so it must be the name asked for, whatever the template's
    // node is called.
    window->SetName(name);
    window->SetParent(layerNode);
    Windows& windows = LivingWindows(layer);
    windows.push_back(window);
    // LivingWindows has dropped dead handles, so the index counts living windows: with two already
    // open, the new one is reported as 2.
    OnWindowAdded(layer, static_cast<int>(windows.size()) - 1);
    // The listeners of OnWindowAdded have run by now, so the handle is tested again before it is
    // dereferenced.
    if (window) PrepareCanvas(*window, layer, cameraName);
    return window;
}

void UI_Manager::PrepareCanvas(Node& window, const std::string& layer, std::string_view cameraName) {
    const auto settings = window.GetComponent<UI_Window>();
    const auto canvas = window.GetComponent<Canvas>();
    if (!settings || !settings->canvasRenderModeUseCamera_ || !canvas) return;

    // The camera asked for by name comes first, then the one set as UI default, then the
    // registered default. With none of them the canvas keeps its mode, but still gets its sorting
    // below.
    Handle<Camera> camera = GetRegisterCamera(cameraName);
    if (!camera) camera = mUI_DefaultCamera_ ? mUI_DefaultCamera_ : GetDefaultRegisterCamera();
    if (camera) {
        canvas->SetCamera(camera);
        canvas->SetMode(CanvasMode::eCamera);
    }
    // Such a window calls AddWindowToLayer when it starts and gets its sorting there; numbering it
    // here as well could use up two orders.
    if (settings->autoRegister_) return;
    canvas->SetSortingLayer(uiLayerToSortingLayerDic_.at(layer));
    canvas->SetSortingOrder((*sWindowStaticIndex_)++);
}

// The window must not be null. One opened by CreateWindow may come through here again at its
// start, so parent and list are checked first and it is never listed twice. The result is true
// even when there is no canvas to set up.
bool UI_Manager::AddWindowToLayer(Handle<Node> window, std::string_view layer, UIAddType addType,
                                  bool autoChangeSortingOrder) {
    const std::string layerName(layer);
    const Handle<Node> layerNode = LayerNode(layerName);
    if (!layerNode) return false;
    if (window->Parent() != layerNode) window->SetParent(layerNode);
    Windows& windows = LivingWindows(layerName);
    if (std::ranges::find(windows, window) == windows.end()) windows.push_back(window);

    const auto canvas = window->GetComponent<Canvas>();
    if (!canvas || !window->GetComponent<UI_Window>()) return true;
    // A default camera that has been set replaces the canvas's own. Without one the canvas keeps
    // its camera, and only an empty canvas is given the main camera.
    if (mUI_DefaultCamera_ || !canvas->GetCamera()) canvas->SetCamera(GetUIDefaultCamera());
    canvas->SetSortingLayer(uiLayerToSortingLayerDic_.at(layerName));
    // The counter is raised after use: at 5, this window gets 5 and the next one 6.
    if (autoChangeSortingOrder) canvas->SetSortingOrder((*sWindowStaticIndex_)++);
    return true;
}

Handle<Node> UI_Manager::LayerNode(const std::string& layer) const {
    const Handle<Node>* node = uiLayerNameNodeDic_.TryGet(layer);
    return node ? *node : nullptr;
}

UI_Manager::Windows& UI_Manager::LivingWindows(const std::string& layer) {
    // The lookup creates the layer's entry if there is none, and that entry is what IsLayerExist
    // tests.
    Windows& windows = uiFindWindowsDic_[layer];
    std::erase(windows, nullptr);
    return windows;
}

// The filter holds a view of the name, not a copy, so it must not outlive the caller's string.
UI_Manager::Filter UI_Manager::Named(std::string_view name) {
    return [name](const Node& window) { return window.Name() == name; };
}

// The result is a copy, so callers may close or remove windows while they walk through it. Dead
// handles are skipped here, not erased.
std::vector<UI_Manager::Listed> UI_Manager::FindAll(LayerChoice layer, const Filter& matches) const {
    std::vector<Listed> found;
    for (const auto& [layerName, windows] : uiFindWindowsDic_) {
        if (layer && *layer != layerName) continue;
        for (const Handle<Node>& window : windows) {
            if (window && matches(*window)) found.push_back({layerName, window});
        }
    }
    return found;
}

// Without a match the window in the result is null, which Remove answers with false.
UI_Manager::Listed UI_Manager::FindFirst(LayerChoice layer, const Filter& matches) const {
    const std::vector<Listed> found = FindAll(layer, matches);
    return found.empty() ? Listed{} : found.front();
}

int UI_Manager::GetWindowCountInLayer(std::string_view layer) const {
    return static_cast<int>(FindAll(layer, [](const Node&) { return true; }).size());
}

int UI_Manager::GetUIWindowCountExcept(const std::vector<std::string>& names) const {
    const Filter counts = [&](const Node& window) { return std::ranges::find(names, window.Name()) == names.end(); };
    // Both counts use the same filter, so an excluded name is not subtracted twice. With five
    // matches, two of them in the top layer, the result is 3.
    return static_cast<int>(FindAll(std::nullopt, counts).size() - FindAll(UILayer::kTopMost, counts).size());
}

bool UI_Manager::NotifyWindowRunEnterOrOutAction(std::string_view name, bool enterActionRun) {
    return RunEnterOrOutAction(std::nullopt, name, enterActionRun);
}

bool UI_Manager::NotifyWindowRunEnterOrOutAction(std::string_view layer, std::string_view name, bool enterActionRun) {
    return RunEnterOrOutAction(layer, name, enterActionRun);
}

bool UI_Manager::RunEnterOrOutAction(LayerChoice layer, std::string_view name, bool enter) {
    for (const Listed& listed : FindAll(layer, Named(name))) {
        const auto window = listed.window->GetComponent<UI_Window>();
        // A namesake without a UI_Window is passed over, so a later one can still play.
        if (!window) continue;
        enter ? window->RunEnterAction() : window->RunOutAction();
        return true;
    }
    return false;
}

void UI_Manager::CloseSameLayerAllWindowUpon(std::string_view name, std::string_view layer) {
    CloseAbove(layer, Named(name));
}

void UI_Manager::CloseSameLayerAllWindowUpon(Handle<Node> window, std::string_view layer) {
    CloseAbove(layer, [window](const Node& other) { return window == &other; });
}

void UI_Manager::CloseAbove(std::string_view layer, const Filter& isReference) {
    const LayerChoice choice = layer.empty() ? LayerChoice() : layer;
    // Only windows with a canvas qualify, so the order can be read below without a test. Among
    // several matches the last one counts, unlike in FindFirst.
    const std::vector<Listed> references =
        FindAll(choice, [&](const Node& window) { return isReference(window) && window.GetComponent<Canvas>(); });
    if (references.empty()) return;

    const int order = references.back().window->GetComponent<Canvas>()->SortingOrder();
    const Filter isAbove = [order](const Node& window) {
        const auto canvas = window.GetComponent<Canvas>();
        return canvas && canvas->SortingOrder() > order;
    };
    // Closing stays in the layer where the reference was found, even if all were searched. With
    // orders 3, 5 and 7 and the reference at 5, only 7 closes; an equal order stays open. Each
    // handle is tested again, as an earlier Close may have affected it.
    for (const Listed& above : FindAll(references.back().layer, isAbove)) {
        if (const auto window = PartOf<UI_WindowBase>(above.window)) window->Close();
    }
}

bool UI_Manager::RemoveWindowByName(std::string_view layer, std::string_view name, bool releaseObj) {
    return Remove(FindFirst(layer, Named(name)), releaseObj);
}

bool UI_Manager::RemoveWindowByName(std::string_view name, bool releaseObj, float delayTime) {
    return Remove(FindFirst(std::nullopt, Named(name)), releaseObj, delayTime);
}

bool UI_Manager::RemoveWindowByObj(Handle<Node> window, bool releaseObj) {
    return Remove(FindFirst(std::nullopt, [window](const Node& other) { return window == &other; }), releaseObj);
}

bool UI_Manager::Remove(const Listed& listed, bool releaseObj, float delayTime) {
    if (!listed.window) return false;
    Windows& windows = LivingWindows(listed.layer);
    // Counted after the dead handles are gone and before this window is, so listeners hear 3 when
    // three were alive.
    const int countBefore = static_cast<int>(windows.size());
    std::erase(windows, listed.window);
    OnWindowRemoved(listed.layer, countBefore);
    if (releaseObj && listed.window) listed.window->Destroy(delayTime);
    return true;
}

void UI_Manager::RemoveAllWindowByLayerName(std::string_view layer) {
    const std::string layerName(layer);
    const Handle<Node> layerNode = LayerNode(layerName);
    if (!layerNode) return;
    TransformExtension::DestoryAllChildren(layerNode);
    // The emptied list stays in the map, so IsLayerExist remains true for the layer.
    if (Windows* windows = uiFindWindowsDic_.TryGet(layerName)) windows->clear();
    OnWindowRemoved(layer, 1);
}

REGISTER_START_HOOK(eBeforeFirstScene, UI_Manager::OnInitializeLoad);
