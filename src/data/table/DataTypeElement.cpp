/*
 * Builds the labels of row links and finds rows by name for the editor-made tables.
 */
#include "data/table/DataTypeElement.h"

#include <fmt/format.h>

#include "data/table/Positions.h"

std::string DataScriptBase::GetExtraLabel(int link) const {
    // The shared_ptr constructor throws std::bad_weak_ptr for an empty slot. A link to row "boss"
    // with the values 3 and 5 gives "boss|3|5".
    std::string label = std::shared_ptr(extraLinks.at(link))->dataName;
    for (const int value : extraValues.at(link).valueList) label = fmt::format("{0}|{1}", label, value);
    return label;
}

int DataTypeElement::GetDataIndex(std::string_view rowName) const {
    return PositionOf(gameDataElements, rowName, &DataScriptBase::dataName);
}

std::vector<std::string> DataTypeElement::GetDataNames() const {
    return NamesOf(gameDataElements, &DataScriptBase::dataName);
}
