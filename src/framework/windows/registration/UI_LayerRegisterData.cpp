/*
 * Keeps the ordered list of window layers and looks names up in it by a linear search. Adding goes
 * through the same lookup, so it cannot bring in a second entry of a name. The position in the
 * list matters: WindowRegistry::LoadLayers turns it into the layer's index.
 */
#include "framework/windows/registration/UI_LayerRegisterData.h"

#include <algorithm>

#include "engine/core/data/Register.h"

bool UI_LayerRegisterData::IsDataRegisted(std::string_view name) const {
    // The projection compares the name of each entry as a whole and with its case, so "Pop" does
    // not find "pop".
    return std::ranges::find(dataList_, name, &UI_LayerRegisterAtomData::registName_) != dataList_.end();
}

void UI_LayerRegisterData::AddNewAtomData(std::string name, std::string description) {
    // This has to come before the push below, which moves `name` away.
    if (IsDataRegisted(name)) return;
    // The new layer goes on top of the others: after three layers it gets index 3. Its
    // `sortingLayer_` stays empty here, and LoadLayers copies it as it is.
    dataList_.push_back({.registName_ = std::move(name), .description_ = std::move(description)});
}

// The macros name the members themselves, so renaming one in the header means renaming it here.
REGISTER_RECORD(UI_LayerRegisterAtomData, registName_, sortingLayer_, description_);
REGISTER_CLASS(UI_LayerRegisterData, engine::Asset, dataList_);
