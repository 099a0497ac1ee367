/*
 * Moves data between content elements and registered objects by walking their TypeInfo. The reader
 * matches each attribute or child element to a field by name and hands over the source, and that
 * field's own read function may come back here for a nested record or a node reference. The copier
 * walks the same fields from one object to another. Its map from originals to copies must be
 * filled before fields are copied, since a reference that is not in it keeps pointing to the
 * original.
 */
#include "engine/core/data/FieldReader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/Assets.h"

namespace engine {
namespace {

void ReadField(const TypeInfo& whole, void* object, std::string_view writtenName, const FieldSource& source,
               FieldReader& reader) {
    const std::string name = TypeInfo::ContentName(writtenName);
    // The class itself is searched before its bases, so a field of the derived class hides one of
    // the same name below. The object pointer moves along with the type, because a field's read
    // function expects the part that declares it.
    for (const TypeInfo* type = &whole; type; type = type->Base()) {
        const auto field = std::ranges::find(type->fields, name, &TypeInfo::Field::name);
        if (field != type->fields.end()) return field->read(object, source, reader);
        if (type->toBase) object = type->toBase(object);
    }
    source.Refuse(fmt::format("{} has no field {}", whole.name, writtenName));
}

/// Searches below the node, then below each of its ancestors in turn.
Handle<Node> FindNearest(Node& start, std::string_view name) {
    // At each scope the descendants come before the scope's own name, so a node that shares its
    // name with one of its descendants finds the descendant.
    for (Handle<Node> scope = start; scope; scope = scope->Parent()) {
        if (const Handle<Node> found = scope->FindDescendant(name)) return found;
        if (scope->Name() == name) return scope;
    }
    return {};
}

}  // namespace

void FieldReader::ReadFields(const TypeInfo& type, void* object, const XmlElement& element,
                             std::initializer_list<std::string_view> ignored) {
    if (!element.text.empty()) element.Refuse(fmt::format("{} takes fields, not text", type.name));
    for (const XmlAttribute& attribute : element.attributes) {
        // An ignored name is still read when the class itself declares a field of that name, so a
        // record may have a field called "key". Only its own fields count for this, not those of
        // its bases.
        const bool isOwn = std::ranges::find(ignored, attribute.name) == ignored.end() ||
                           std::ranges::find(type.fields, attribute.name, &TypeInfo::Field::name) != type.fields.end();
        if (isOwn) ReadField(type, object, attribute.name, FieldSource::Of(attribute), *this);
    }
    for (const XmlElement& child : element.children) ReadField(type, object, child.name, FieldSource::Of(child), *this);
}

// The source must hold an element, since it is read without a check.
std::shared_ptr<void> FieldReader::ReadRecord(const std::type_info& base, const FieldSource& source) {
    const XmlElement& element = *source.element;
    const std::string_view className = element.Optional("class", element.name);
    const TypeInfo* type = TypeInfo::Find(className, base);
    // An element without a class attribute is often named after the field it fills, so an unknown
    // name falls back to the base class. A class that was written out but is not found is refused
    // instead.
    if (!type && !element.Find("class")) type = TypeInfo::Find(base);
    if (!type || !type->makeShared) source.Refuse(fmt::format("{} is no kind of {}", className, TypeName(base)));

    const std::shared_ptr<void> record = type->makeShared();
    ReadFields(*type, record.get(), element, {"class", "key"});
    // The asset hears of its loading only once its fields are filled.
    if (void* asset = type->CastTo(typeid(Asset), record.get())) static_cast<Asset*>(asset)->OnLoaded();
    // The result shares ownership of the whole record but points to its base part, which may lie
    // at another address.
    return {record, type->CastTo(base, record.get())};
}

Node* FieldReader::ResolveNode(const FieldSource& source) const {
    const std::string_view path = source.text;
    if (path.empty()) return nullptr;
    if (path.starts_with('@')) {
        const Handle<Node> prefab = Assets::LoadPrefab(path.substr(1));
        if (!prefab) source.Refuse(fmt::format("there is no prefab \"{}\"", path.substr(1)));
        return prefab.Get();
    }

    Handle<Node> node;
    // A path that starts with "." is resolved from the scope itself. For any other, only the first
    // name is searched for outwards: "Door/Knob" finds the nearest Door, then looks up Knob from
    // there.
    if (mScope_ && path.starts_with('.')) {
        node = mScope_->Find(path);
    } else if (mScope_) {
        const size_t slash = path.find('/');
        node = FindNearest(*mScope_, path.substr(0, slash));
        if (node && slash != std::string_view::npos) node = node->Find(path.substr(slash + 1));
    }
    // Without a scope nothing was searched, so any path but a prefab's ends here.
    if (!node) source.Refuse(fmt::format("there is no node \"{}\"", path));
    return node.Get();
}

Object* FieldCopier::Remap(Object* original) const {
    // A null reference is never a key of the map and so comes back as null.
    const auto copy = mCopies_.find(original);
    return copy == mCopies_.end() ? original : copy->second;
}

void FieldCopier::CopyFields(const TypeInfo& type, void* to, const void* from) {
    // The bases are copied first, each through pointers moved to its own part. The cast only suits
    // the signature of toBase; the source is read as const.
    if (type.baseType) CopyFields(*type.Base(), type.toBase(to), type.toBase(const_cast<void*>(from)));
    for (const TypeInfo::Field& field : type.fields) field.copy(to, from, *this);
}

// The pointer from must be to the start of the whole object, not to one of its bases, because the
// fields are found from there by the exact class.
std::shared_ptr<void> FieldCopier::CopyRecord(const std::type_info& type, const void* from,
                                              const std::type_info& base) {
    const TypeInfo& info = TypeInfo::Of(type);
    if (!info.makeShared) throw std::logic_error(info.name + " cannot be made without arguments");
    const std::shared_ptr<void> copy = info.makeShared();
    CopyFields(info, copy.get(), from);
    return {copy, info.CastTo(base, copy.get())};
}

}  // namespace engine
