#pragma once

#include <string>
#include <vector>

#include "framework/Prelude.h"
#include "framework/files/FrameworkData.h"

/// A window by the name that it is opened under. With both a template and a path, the template counts.
struct UI_WindowRegisterAtomData {
    std::string GetShowInEditorName() const { return Format("{0}  [{1}]", registName_, description_); }

    std::string registName_;
    /// This flag and the last are notes for authoring tools.
    bool isABLoad_ = false;
    std::string windowResourcePath_;
    Handle<Node> windowTemplate_;
    std::string description_;
    bool invaildWindowTemplateData_ = true;
};

/// Says which prefabs are windows.
class UI_WindowRegisterData final : public FrameworkData<UI_WindowRegisterData> {
public:
    static constexpr std::string_view DataFileName = "UI_WindowRegisterData.asset";

    /// The first entry of that name in the list, or null.
    const UI_WindowRegisterAtomData* getWindowRegisterAtomData(std::string_view name) const;
    bool IsDataRegisted(std::string_view name) const { return getWindowRegisterAtomData(name) != nullptr; }
    /// Does nothing for a name that is there already.
    void AddNewAtomData(std::string name, std::string description, Handle<Node> windowTemplate, bool isABLoad);

    /// Every prefab below one of these folders is a window, named after its file, unless the list has that name.
    std::vector<std::string> folders_;
    std::vector<UI_WindowRegisterAtomData> dataList_;
};
