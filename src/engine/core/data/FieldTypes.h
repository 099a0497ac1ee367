/*
 * Chooses at compile time how a field of each type is read and copied. FieldType is the entry: its
 * general form treats the type as a registered record, and the specializations take over for text
 * values, handles, shared records, optionals, lists and maps. Containers call the FieldType of
 * what they hold, so the forms nest. Plain values go through the ParseValue overloads, whose
 * FormatError is turned here into an error that names the place in the content. Every copy passes
 * the same FieldCopier down, so references at any depth are remapped alike.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/base/OrderedMap.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/FieldReader.h"

/// How each type of field is read from content and copied. docs/prefabs.md shows the written forms.
namespace engine {

/// A type that reads itself from one text, throwing FormatError.
template <class T>
concept SelfParsing = requires(std::string_view text) {
    { T::Parse(text) } -> std::same_as<T>;
};

void ParseValue(std::string_view text, bool& value);
void ParseValue(std::string_view text, std::string& value);
/// One number fills every part. A Vec3 also takes two, and then keeps its z.
void ParseValue(std::string_view text, Vec2& value);
void ParseValue(std::string_view text, Vec3& value);
void ParseValue(std::string_view text, Vec4& value);
int64_t ParseEnumValue(std::string_view text, const std::type_info& type);

// This covers the numbers for which Strings.cpp instantiates TryParse; bool is left out because it
// is written as a word and has its own overload.
template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
void ParseValue(std::string_view text, T& value) {
    value = Parse<T>(text);
}
// The names are looked up by the enum's type at run time, and the number that comes back is
// narrowed to the enum.
template <class T>
    requires std::is_enum_v<T>
void ParseValue(std::string_view text, T& value) {
    value = static_cast<T>(ParseEnumValue(text, typeid(T)));
}
template <SelfParsing T>
void ParseValue(std::string_view text, T& value) {
    value = T::Parse(text);
}

// The ParseValue overloads must be declared above this point. For built-in types and std::string,
// a later overload in this namespace would not be found, and the type would be taken for a record.
template <class T>
concept TextValue = requires(std::string_view text, T& value) { ParseValue(text, value); };

/// A registered record, held by value.
template <class T>
struct FieldType {
    static void Read(T& value, const FieldSource& source, FieldReader& reader) {
        if (!source.element) source.Refuse("a record must be written as an element");
        // Fields that the element does not name keep the values they have. The "key" attribute is
        // passed over because it belongs to the map that may hold this record.
        reader.ReadFields(TypeInfo::Of(typeid(T)), &value, *source.element, {"key"});
    }
    static void Copy(T& to, const T& from, FieldCopier& copier) {
        copier.CopyFields(TypeInfo::Of(typeid(T)), &to, &from);
    }
};

template <TextValue T>
struct FieldType<T> {
    static void Read(T& value, const FieldSource& source, FieldReader&) {
        try {
            ParseValue(source.text, value);
        } catch (const FormatError& error) {
            // The parser knows only the text; the source adds the line where it was written.
            source.Refuse(error.what());
        }
    }
    static void Copy(T& to, const T& from, FieldCopier&) { to = from; }
};

// A reference to a node, or to a component of the node that the path leads to. An empty text gives
// null, but a node without the component is refused.
template <class T>
struct FieldType<Handle<T>> {
    static void Read(Handle<T>& value, const FieldSource& source, FieldReader& reader) {
        Node* node = reader.ResolveNode(source);
        if constexpr (std::same_as<T, Node>) {
            value = node;
        } else {
            value = node ? node->GetComponent<T>() : nullptr;
            if (node && !value) source.Refuse("the node \"" + node->Name() + "\" has no " + TypeName(typeid(T)));
        }
    }
    static void Copy(Handle<T>& to, const Handle<T>& from, FieldCopier& copier) {
        // The copier knows only Objects. The cast back holds because a mapped copy is of the same
        // class as its original.
        to = static_cast<T*>(copier.Remap(from.Get()));
    }
};

/// An asset, by its path or written in place, is shared by all copies. Any other record is chosen by class name and
/// belongs to its holder, so it is copied with it.
template <class T>
struct FieldType<std::shared_ptr<T>> {
    using Mutable = std::remove_const_t<T>;
    // The const is taken off first because assets may be held as pointers to const.
    static constexpr bool kIsAsset = std::derived_from<Mutable, Asset>;

    static void Read(std::shared_ptr<T>& value, const FieldSource& source, FieldReader& reader) {
        if (source.element && source.text.empty()) {
            // An element without text is a record written in place. ReadRecord returns a pointer
            // to the part of type T, which is what makes this cast from void valid.
            value = std::static_pointer_cast<T>(reader.ReadRecord(typeid(T), source));
        } else if (source.text.empty()) {
            value = nullptr;
        } else if constexpr (kIsAsset) {
            // Here the text is the path of an asset, whether it came from an attribute or from
            // inside an element.
            value = Assets::Load<Mutable>(source.text);
            if (!value) source.Refuse("there is no " + TypeName(typeid(T)) + " \"" + std::string(source.text) + '"');
        } else {
            source.Refuse("a record must be written as an element");
        }
    }
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, FieldCopier& copier) {
        if constexpr (kIsAsset) {
            to = from;
        } else {
            // The same copier goes on into the record, so handles inside it are also pointed at
            // the copied tree.
            to = from ? CloneRecord<Mutable>(*from, copier) : nullptr;
        }
    }
};

template <class T>
struct FieldType<std::optional<T>> {
    static void Read(std::optional<T>& value, const FieldSource& source, FieldReader& reader) {
        // The value starts anew, so nothing of an earlier one shows through in fields that the
        // content leaves out.
        FieldType<T>::Read(value.emplace(), source, reader);
    }
    static void Copy(std::optional<T>& to, const std::optional<T>& from, FieldCopier& copier) {
        to.reset();
        if (from) FieldType<T>::Copy(to.emplace(), *from, copier);
    }
};

/// The items of a list: child elements, or a text cut at ";", or at blanks and commas when `plainWords`.
std::vector<std::string> SplitListText(std::string_view text, bool plainWords);

template <class T>
struct FieldType<std::vector<T>> {
    // Reading replaces the list. Items from the text come first, then those from child elements,
    // and both kinds may stand together.
    static void Read(std::vector<T>& list, const FieldSource& source, FieldReader& reader) {
        const auto append = [&](const FieldSource& itemSource) {
            // Each item is built apart and then moved in, which also suits std::vector<bool>,
            // whose elements cannot be bound to a bool reference.
            T item{};
            FieldType<T>::Read(item, itemSource, reader);
            list.push_back(std::move(item));
        };
        list.clear();
        // Numbers, enums and bools are cut at blanks, so "1 2 3" is three floats. Other types are
        // cut at ";" alone, so "1 0 0; 0 1 0" is two Vec3 values and a string may hold blanks.
        for (const std::string& text : SplitListText(source.text, std::is_scalar_v<T>)) {
            append({text, nullptr, source.where});
        }
        if (!source.element) return;
        for (const XmlElement& child : source.element->children) append(FieldSource::Of(child));
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, FieldCopier& copier) {
        if constexpr (TextValue<T>) {
            to = from;
        } else {
            // Clearing before resizing makes every item new instead of copying over what the old
            // ones held.
            to.clear();
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i) FieldType<T>::Copy(to[i], from[i], copier);
        }
    }
};

/// Child elements, each with a `key` attribute.
template <TextValue Key, class Value>
struct FieldType<OrderedMap<Key, Value>> {
    static void Read(OrderedMap<Key, Value>& map, const FieldSource& source, FieldReader& reader) {
        if (!source.element) source.Refuse("a map must be written as an element");
        map.clear();
        for (const XmlElement& child : source.element->children) {
            Key key{};
            // The key is read like an attribute of the child, so a bad key is reported at the
            // child's line.
            FieldType<Key>::Read(key, {child.Required("key"), nullptr, child.where}, reader);
            // This check must come before map[key], which would add the key itself.
            if (map.contains(key)) child.Refuse("this key is there already");
            FieldType<Value>::Read(map[key], FieldSource::Of(child), reader);
        }
    }
    static void Copy(OrderedMap<Key, Value>& to, const OrderedMap<Key, Value>& from, FieldCopier& copier) {
        to.clear();
        // The keys are plain text values and are copied as they are; only the values need the
        // copier.
        for (const auto& [key, value] : from) FieldType<Value>::Copy(to[key], value, copier);
    }
};

}  // namespace engine
