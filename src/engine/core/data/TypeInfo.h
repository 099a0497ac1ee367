#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Asset;
class Component;
class FieldCopier;
class FieldReader;
struct FieldSource;

/// What content files can say about a registered class. Register.h has the macros that fill these in.
struct TypeInfo {
    struct Field {
        /// As content writes it: the member `mMoveSpeed_` is `moveSpeed`.
        std::string name;
        void (*read)(void* object, const FieldSource& source, FieldReader& reader);
        void (*copy)(void* to, const void* from, FieldCopier& copier);
    };
    struct Method {
        std::string name;
        void (*call)(void* object, std::string_view argument);
    };

    /// Without its namespaces and outer classes.
    std::string name;
    const std::type_info* baseType = nullptr;
    void* (*toBase)(void* object) = nullptr;
    /// At most one of these is set, and none for an abstract class.
    Component* (*makeComponent)() = nullptr;
    std::shared_ptr<void> (*makeShared)() = nullptr;
    std::vector<Field> fields;
    std::vector<Method> methods;
    /// For a component whose fields may be written as attributes of its node, which then has it without saying so.
    bool isWrittenOnNode = false;

    static const TypeInfo* Find(const std::type_info& type);
    /// Throws std::logic_error for a class that is not registered.
    static const TypeInfo& Of(const std::type_info& type);
    /// The class of that name among those that are, or derive from, `base`.
    static const TypeInfo* Find(std::string_view name, const std::type_info& base);
    /// Every class that is, or derives from, `base`, by name.
    static std::vector<const TypeInfo*> AllOf(const std::type_info& base);
    static TypeInfo& Declare(const std::type_info& type);
    static std::string ContentName(std::string_view memberName);

    const TypeInfo* Base() const;
    bool DerivesFrom(const std::type_info& base) const;
    /// The `base` part of an object of this class, or null.
    void* CastTo(const std::type_info& base, void* object) const;
};

/// The named values of a registered enumeration.
struct EnumInfo {
    std::vector<std::pair<std::string, int64_t>> values;

    /// Empty for an enumeration that is not registered.
    static EnumInfo& Of(const std::type_info& type);

    /// A name, a number, or several of them joined by "|".
    std::optional<int64_t> Parse(std::string_view text) const;
    /// The number as text for a value that has no name.
    std::string NameOf(int64_t value) const;
};

template <class Enum>
std::string EnumName(Enum value) {
    return EnumInfo::Of(typeid(Enum)).NameOf(static_cast<int64_t>(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view text) {
    const auto value = EnumInfo::Of(typeid(Enum)).Parse(text);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

/// The C++ name of a type, with its namespaces.
std::string TypeName(const std::type_info& type);

/// A class whose registered fields or methods are private declares `friend engine::Reflect<ItsName>;`.
template <class T>
struct Reflect {
    static void DeclareFields();
    static void DeclareMethods();
    static const bool kFieldsDeclared;
    static const bool kMethodsDeclared;
};

}  // namespace engine
