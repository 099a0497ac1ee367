#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Prelude.h"
#include "framework/files/FrameworkData.h"

class UI_TutorAtomBaseData;

/// One tutorial: its steps in order.
class UI_TutorAtomData {
public:
    int GetDataCount() const { return static_cast<int>(dataList_.size()); }
    /// Null outside the list.
    std::shared_ptr<UI_TutorAtomBaseData> GetDataByIndex(int index) const;
    std::shared_ptr<UI_TutorAtomData> Clone(std::string name, std::string description) const;

    std::string Name;
    /// A note for designers.
    std::string Description;
    std::vector<std::shared_ptr<UI_TutorAtomBaseData>> dataList_;
};

/// All tutorials, by name. Of two with one name, the first counts.
class UI_TutorData final : public FrameworkData<UI_TutorData> {
public:
    static constexpr std::string_view DataFileName = "UI_TutorData.asset";

    /// Loaded and indexed; null when the file is missing.
    static std::shared_ptr<UI_TutorData> GetData();
    void Init();
    void ClearData() { dataDic_.clear(); }

    bool IsDataNameExist(const std::string& name) const { return dataDic_.contains(name); }
    /// Null for an unknown name.
    std::shared_ptr<UI_TutorAtomData> GetTutorAtomData(const std::string& name) const;

    // For authoring. Each refuses a new name that is taken, and an old one that is unknown.

    bool AddTutorAtomData(const std::string& name, const std::string& description);
    bool DeleteTutorData(const std::string& name);
    bool RenameTutorAtomData(const std::string& oldName, const std::string& newName, const std::string& description);
    bool CloneAndAddTutorAtomDataByName(const std::string& sourceName, const std::string& newName,
                                        const std::string& description);

    std::vector<std::shared_ptr<UI_TutorAtomData>> dataList_;

private:
    bool Append(const std::shared_ptr<UI_TutorAtomData>& tutorial);

    OrderedMap<std::string, std::shared_ptr<UI_TutorAtomData>> dataDic_;
};
