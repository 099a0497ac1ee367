/*
 * Edits and searches the lists of windows that scenes open. An entry maps each layer to an ordered
 * list of window names; the edits look the layer up first, then work on its list in place. Both
 * moves share one helper and differ only in the sign of the step. WindowRegistry::LoadScenes later
 * reads the entries and joins those of the same scene.
 */
#include "framework/windows/registration/UI_SceneRegisterData.h"

#include <algorithm>

#include "engine/core/data/Register.h"

namespace {

// Swaps the window with the one `step` places away; -1 brings it nearer to the front of the list,
// 1 nearer to the end. At either end nothing moves, as there is no wrapping around. A null list,
// which is what a missing layer gives, is left alone too.
void SwapWithNeighbour(std::vector<std::string>* windows, std::string_view window, int step) {
    if (!windows) return;
    // A window that is not in the list gives an index equal to the size, which the check below
    // turns away.
    const auto index = std::ranges::find(*windows, window) - windows->begin();
    const auto neighbour = index + step;
    // Both positions are checked, not just the neighbour. In a list of three, a missing window has
    // index 3, and with step -1 its neighbour is 2, which is a valid place; only the larger of the
    // two, 3, shows that there is nothing to swap. In an empty list the index is 0 and step -1
    // gives -1, which the first test catches.
    if (neighbour < 0 || std::max(index, neighbour) >= std::ssize(*windows)) return;
    std::swap((*windows)[index], (*windows)[neighbour]);
}

}  // namespace

// Removes the first window of that name; a second one of the same name in the layer stays.
void UI_SceneRegisterAtomData::deleteWindowDataByName(const std::string& layer, std::string_view window) {
    std::vector<std::string>* windows = sceneLayerDic_.TryGet(layer);
    if (!windows) return;
    const auto found = std::ranges::find(*windows, window);
    if (found == windows->end()) return;
    // `window` may be a view of the very string that is erased here, so it must not be read after
    // this line.
    windows->erase(found);
    // This has to stay last: once the layer is erased, `windows` points at a list that is gone.
    if (windows->empty()) deleteLayerDataByName(layer);
}

// One place nearer to the front, so the window is opened earlier in its layer.
void UI_SceneRegisterAtomData::moveForwardWindowDataByName(const std::string& layer, std::string_view window) {
    SwapWithNeighbour(sceneLayerDic_.TryGet(layer), window, -1);
}

// One place nearer to the end, so the window is opened later in its layer.
void UI_SceneRegisterAtomData::moveBackwardWindowDataByName(const std::string& layer, std::string_view window) {
    SwapWithNeighbour(sceneLayerDic_.TryGet(layer), window, 1);
}

bool UI_SceneRegisterData::IsSceneRegisted(std::string_view scenePath) const {
    return std::ranges::find(dataList_, scenePath, &UI_SceneRegisterAtomData::scenePath_) != dataList_.end();
}

void UI_SceneRegisterData::AddNewSceneRegisterAtomData(std::string scenePath) {
    // The check reads `scenePath` before the push below moves it away.
    if (IsSceneRegisted(scenePath)) return Log::Error("已注册场景");
    // Only the path is given, so the new scene starts without layers. The edits of the entry do
    // not add any; they have to be put into `sceneLayerDic_` directly.
    dataList_.push_back({std::move(scenePath)});
}

REGISTER_RECORD(UI_SceneRegisterAtomData, scenePath_, sceneLayerDic_);
REGISTER_CLASS(UI_SceneRegisterData, Asset, dataList_);
