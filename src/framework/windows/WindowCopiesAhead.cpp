#include "framework/windows/WindowCopiesAhead.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/base/OrderedMap.h"
#include "engine/core/runtime/System.h"
#include "engine/core/scene/TreeChanges.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiUpdater.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"

namespace {

/// A copy made ahead, and the prefab it was made from.
struct Ahead {
    Handle<Node> copy;
    Handle<Node> source;
};

struct Store {
    /// Switched off, so that the copies under it are too.
    Handle<Node> holder;
    OrderedMap<std::string, std::vector<Ahead>> copies;
};

PerRun<Store> sStore;

/// A prefab written anew since, as a test's stand-in is, makes the older copies stale.
void DropStale(std::vector<Ahead>& copies, const Handle<Node>& source) {
    std::erase_if(copies, [&](const Ahead& ahead) {
        if (ahead.copy && ahead.source == source) return false;
        if (ahead.copy) ahead.copy->Destroy();
        return true;
    });
}

void AttachCamera(Node& window, const UI_Manager& windows) {
    const auto settings = window.GetComponent<UI_Window>();
    const auto canvas = window.GetComponent<Canvas>();
    if (!settings || !settings->canvasRenderModeUseCamera_ || !canvas) return;
    const Handle<Camera> camera = windows.GetDefaultRegisterCamera();
    if (!camera) return;
    canvas->SetCamera(camera);
    canvas->SetMode(CanvasMode::eCamera);
}

/// Switched on for these few lines only: no step of the frame comes between, so none of their components starts, and
/// they are in no list of windows, take no sorting order and are never drawn. What the opening then changes, as the
/// texts and pictures that it fills in, is built again; the rest keeps its mesh.
void LayOut(Node& holder, const std::vector<Ahead>& copies, const UI_Manager& windows) {
    for (const Ahead& ahead : copies) AttachCamera(*ahead.copy, windows);
    holder.SetActive(true);
    Use<UiUpdater>().Step();
    holder.SetActive(false);
}

}  // namespace

void WindowCopiesAhead::Keep(std::string_view name, int count, const std::function<void(Node& copy)>& prepare) {
    const auto windows = UI_Manager::GetInstance();
    const Handle<Node> source = windows ? windows->FindWindowTemplate(std::string(name)) : nullptr;
    if (!source) return;
    Store& store = sStore;
    if (!store.holder) {
        store.holder = Node::Create("WindowCopiesAhead");
        store.holder->SetActive(false);
    }
    std::vector<Ahead>& copies = store.copies[std::string(name)];
    DropStale(copies, source);
    if (std::ssize(copies) >= count) return;
    while (std::ssize(copies) < count) {
        const Handle<Node> copy = Instantiate(*source, store.holder);
        if (!copy) return;
        if (prepare) prepare(*copy);
        copies.push_back({copy, source});
    }
    LayOut(*store.holder, copies, *windows);
}

int WindowCopiesAhead::CountOf(std::string_view name) {
    const std::vector<Ahead>* copies = sStore->copies.TryGet(std::string(name));
    if (!copies) return 0;
    return static_cast<int>(std::ranges::count_if(*copies, [](const Ahead& ahead) { return bool(ahead.copy); }));
}

Handle<Node> WindowCopiesAhead::Take(std::string_view name, const Handle<Node>& source) {
    std::vector<Ahead>* copies = sStore->copies.TryGet(std::string(name));
    if (!copies) return {};
    DropStale(*copies, source);
    if (copies->empty()) return {};
    const Handle<Node> copy = copies->front().copy;
    copies->erase(copies->begin());
    // The frame builds a window as much as if it had copied the prefab, so what waits for a quiet frame still waits.
    CountTreeChange();
    return copy;
}
