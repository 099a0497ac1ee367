/*
 * Finds registered windows by name and appends new ones. The other name check rests on the lookup
 * here, so the two cannot disagree about which names are taken. WindowRegistry::LoadWindows reads
 * the list and the folders beside it, and there an entry of the list wins over a prefab of the
 * same name from a folder.
 */
#include "framework/windows/registration/UI_WindowRegisterData.h"

#include <algorithm>

#include "engine/core/data/Register.h"

// The pointer leads into `dataList_` itself. Adding or removing entries can move them, so use it
// on the spot and do not keep it across an AddNewAtomData.
const UI_WindowRegisterAtomData* UI_WindowRegisterData::getWindowRegisterAtomData(std::string_view name) const {
    const auto found = std::ranges::find(dataList_, name, &UI_WindowRegisterAtomData::registName_);
    return found == dataList_.end() ? nullptr : &*found;
}

// Registers a window by its template. `windowResourcePath_` stays empty, so with a null template
// the name is taken but LoadWindows has nothing to open it from.
void UI_WindowRegisterData::AddNewAtomData(std::string name, std::string description, Handle<Node> windowTemplate,
                                           bool isABLoad) {
    if (IsDataRegisted(name)) return;
    // Designated initializers must follow the order in which the struct declares its members.
    // Those left out keep their defaults, such as `invaildWindowTemplateData_`, which stays true.
    dataList_.push_back({.registName_ = std::move(name),
                         .isABLoad_ = isABLoad,
                         .windowTemplate_ = windowTemplate,
                         .description_ = std::move(description)});
}

// The folders are registered with the class below, the fields of one window here.
REGISTER_RECORD(UI_WindowRegisterAtomData, registName_, isABLoad_, windowResourcePath_, windowTemplate_, description_,
                invaildWindowTemplateData_);
REGISTER_CLASS(UI_WindowRegisterData, Asset, folders_, dataList_);
