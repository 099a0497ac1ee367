#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/data/TypeInfo.h"
#include "engine/core/data/Xml.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// What a content file says about one field: an attribute's text, or a whole element.
struct FieldSource {
    std::string_view text;
    /// Null for an attribute.
    const XmlElement* element = nullptr;
    SourceLine where;

    static FieldSource Of(const XmlAttribute& attribute) { return {attribute.value, nullptr, attribute.where}; }
    static FieldSource Of(const XmlElement& element) { return {element.text, &element, element.where}; }

    [[noreturn]] void Refuse(std::string_view reason) const { throw ContentError(where, reason); }
};

/// Fills registered fields from content. Everything here throws ContentError.
class FieldReader {
public:
    /// Node references are looked up from `scope`; a data asset has none.
    explicit FieldReader(Node* scope = nullptr) : mScope_(scope) {}

    /// Each attribute and child element sets the field of its name; `ignored` attributes are the caller's own.
    void ReadFields(const TypeInfo& type, void* object, const XmlElement& element,
                    std::initializer_list<std::string_view> ignored = {});
    /// A new record of the class that the element names, by its `class` attribute or else its own name, or else of
    /// the class `base`. The result points to its `base` part.
    std::shared_ptr<void> ReadRecord(const std::type_info& base, const FieldSource& source);
    /// "@Path/Of/Prefab" for a template, or the path of a node in this tree; null for an empty text.
    Node* ResolveNode(const FieldSource& source) const;

private:
    Node* mScope_;
};

/// Copies registered fields, pointing references into a copied tree at their copies.
class FieldCopier {
public:
    void Map(const Object& original, Object& copy) { mCopies_.emplace(&original, &copy); }
    /// The object's copy, or the object itself when it lies outside the copied tree.
    Object* Remap(Object* original) const;

    void CopyFields(const TypeInfo& type, void* to, const void* from);
    /// A deep copy of the whole record at `from`, which is of class `type`. The result points to its `base` part.
    std::shared_ptr<void> CopyRecord(const std::type_info& type, const void* from, const std::type_info& base);

private:
    std::unordered_map<const Object*, Object*> mCopies_;
};

template <class T>
std::shared_ptr<T> CloneRecord(const T& original, FieldCopier& copier) {
    const void* whole = &original;
    if constexpr (std::is_polymorphic_v<T>) whole = dynamic_cast<const void*>(&original);
    return std::static_pointer_cast<T>(copier.CopyRecord(typeid(original), whole, typeid(T)));
}

/// A deep copy of a registered record or data asset: its registered fields, and nothing else.
template <class T>
std::shared_ptr<T> CloneRecord(const T& original) {
    FieldCopier copier;
    return CloneRecord(original, copier);
}

}  // namespace engine
