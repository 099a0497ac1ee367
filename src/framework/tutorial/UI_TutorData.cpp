/*
 * Keeps the tutorials in a list, which is registered as the asset's data, and in an index by name,
 * which is not and so has to be rebuilt by Init after loading. Lookups read the index alone, while
 * the authoring methods must keep both in step. Both hold the same shared objects.
 */
#include "framework/tutorial/UI_TutorData.h"

#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorAtomBaseData.h"

std::shared_ptr<UI_TutorAtomBaseData> UI_TutorAtomData::GetDataByIndex(int index) const {
    return index >= 0 && index < GetDataCount() ? dataList_[index] : nullptr;
}

std::shared_ptr<UI_TutorAtomData> UI_TutorAtomData::Clone(std::string name, std::string description) const {
    const auto copy = std::make_shared<UI_TutorAtomData>(std::move(name), std::move(description));
    // Steps are cloned too, so that editing the copy leaves the source alone. An empty entry stays
    // empty, which keeps the indices of the others.
    for (const auto& step : dataList_) copy->dataList_.push_back(step ? step->Clone() : nullptr);
    return copy;
}

std::shared_ptr<UI_TutorData> UI_TutorData::GetData() {
    const std::shared_ptr<UI_TutorData> data = getData();
    if (data) data->Init();
    return data;
}

void UI_TutorData::Init() {
    dataDic_.clear();
    // Entries must not be null. try_emplace keeps what is there, which lets the first of two equal
    // names win.
    for (const auto& tutorial : dataList_) dataDic_.try_emplace(tutorial->Name, tutorial);
}

std::shared_ptr<UI_TutorAtomData> UI_TutorData::GetTutorAtomData(const std::string& name) const {
    const auto* tutorial = dataDic_.TryGet(name);
    return tutorial ? *tutorial : nullptr;
}

bool UI_TutorData::AddTutorAtomData(const std::string& name, const std::string& description) {
    return Append(std::make_shared<UI_TutorAtomData>(name, description));
}

bool UI_TutorData::DeleteTutorData(const std::string& name) {
    const auto tutorial = GetTutorAtomData(name);
    if (!tutorial) return false;
    dataDic_.erase(name);
    // Compares pointers, not names, so another tutorial of the same name would stay in the list.
    std::erase(dataList_, tutorial);
    return true;
}

bool UI_TutorData::RenameTutorAtomData(const std::string& oldName, const std::string& newName,
                                       const std::string& description) {
    const auto tutorial = GetTutorAtomData(oldName);
    // Keeping the old name is allowed, as a way to change just the description.
    if (!tutorial || (newName != oldName && IsDataNameExist(newName))) return false;
    // The index needs a new key, but the list does not change, because it holds the very object
    // that is renamed here.
    dataDic_.erase(oldName);
    tutorial->Name = newName;
    tutorial->Description = description;
    dataDic_[newName] = tutorial;
    return true;
}

bool UI_TutorData::CloneAndAddTutorAtomDataByName(const std::string& sourceName, const std::string& newName,
                                                  const std::string& description) {
    const auto source = GetTutorAtomData(sourceName);
    return source && Append(source->Clone(newName, description));
}

bool UI_TutorData::Append(const std::shared_ptr<UI_TutorAtomData>& tutorial) {
    // The index is tried first, so that a name already taken leaves the list untouched.
    if (!dataDic_.try_emplace(tutorial->Name, tutorial).second) return false;
    dataList_.push_back(tutorial);
    return true;
}

REGISTER_RECORD(UI_TutorAtomData, Name, Description, dataList_);
REGISTER_CLASS(UI_TutorData, engine::Asset, dataList_);
