/*
 * Keeps named lists of entries in parallel vectors, finds lists by name, and registers the classes
 * with the engine.
 */
#include "data/table/ListContainer.h"

#include "data/table/Positions.h"
#include "engine/core/data/Register.h"

void IListElement::AddElement(std::string name, int value) {
    elementName.push_back(std::move(name));
    elementOutput.push_back(value);
}

// Entry i has its id, name and value at position i of three vectors, so all of them must grow
// together.
void ITypeElement::AddElement(int id, std::string name, int value) {
    elementIds.push_back(id);
    IListElement::AddElement(std::move(name), value);
}

std::vector<std::string> IListContainer::GetListNames() const {
    return CachedNames(*listNames, elements, &IListElement::typeName);
}

int IListContainer::GetListIndex(std::string_view listName) const {
    return PositionOf(elements, listName, &IListElement::typeName);
}

REGISTER_ENUM(InputType, InputNone, InputTwo, InputThree);
// Each class registers only the fields that it adds to its base.
REGISTER_CLASS(IListElement, engine::Asset, typeName, elementName, elementOutput);
REGISTER_CLASS(ListElement, IListElement);
REGISTER_CLASS(ITypeElement, IListElement, elementIds);
REGISTER_CLASS(TypeElement, ITypeElement);
REGISTER_CLASS(IListContainer, engine::Asset, elements, inputType);
REGISTER_CLASS(ListContainer, IListContainer);
