#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/runtime/System.h"

/// A named list of entries, which a list column indexes.
class IListElement : public engine::Asset {
public:
    void AddElement(std::string name, int value);

    std::string typeName;
    std::vector<std::string> elementName;
    std::vector<int> elementOutput;
};

class ListElement final : public IListElement {};

/// A list whose entries also carry ids.
class ITypeElement : public IListElement {
public:
    void AddElement(int id, std::string name, int value);

    std::vector<int> elementIds;
};

class TypeElement final : public ITypeElement {};

enum class InputType { InputNone, InputTwo, InputThree };

class IListContainer : public engine::Asset {
public:
    /// From a cache that all containers share, and that notices only a change in number.
    std::vector<std::string> GetListNames() const;
    /// The first list of that name, or -1.
    int GetListIndex(std::string_view listName) const;

    std::vector<std::shared_ptr<IListElement>> elements;
    InputType inputType = InputType::InputNone;

private:
    static inline engine::PerRun<std::vector<std::string>> listNames;
};

/// All the lists of the tables: the asset "DataLists".
class ListContainer final : public IListContainer {};
