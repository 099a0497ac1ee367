#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/data/FieldTypes.h"

/// Makes a class known to content files. Each macro is one line at the end of the class's .cpp, outside any namespace:
///
///     REGISTER_CLASS(Spinner, Component, mSpeed_, mTarget_);  // its nearest registered base, then its own fields
///     REGISTER_RECORD(Waypoint, position, seconds);           // a class with no base
///     REGISTER_ENUM(Spinner::Mode, eOnce, eLoop);
///     REGISTER_METHODS(Spinner, Reverse, SetSpeed);           // for Node::Send; no argument, or one plain value
///     REGISTER_NODE_ATTRIBUTES(Spinner);                      // <Node speed="2"/> is short for a node with one
///
/// Registered fields are what a prefab can set, and all that Instantiate copies.

namespace engine::detail {

template <class T, auto Member>
void DeclareField(std::string_view name) {
    using Type = FieldType<std::remove_cvref_t<decltype(std::declval<T&>().*Member)>>;
    TypeInfo::Declare(typeid(T)).fields.push_back({TypeInfo::ContentName(name),
                                                   [](void* object, const FieldSource& source, FieldReader& reader) {
                                                       Type::Read(static_cast<T*>(object)->*Member, source, reader);
                                                   },
                                                   [](void* to, const void* from, FieldCopier& copier) {
                                                       Type::Copy(static_cast<T*>(to)->*Member,
                                                                  static_cast<const T*>(from)->*Member, copier);
                                                   }});
}

template <class T, class Base>
void DeclareClass() {
    TypeInfo& type = TypeInfo::Declare(typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        type.baseType = &typeid(Base);
        type.toBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
    }
    if constexpr (std::derived_from<T, Component>) {
        if constexpr (requires { new T(); }) type.makeComponent = []() -> Component* { return new T(); };
    } else if constexpr (std::default_initializable<T>) {
        type.makeShared = []() -> std::shared_ptr<void> { return std::shared_ptr<T>(new T()); };
    }
}

template <class T, class Result, class Class>
void CallMethod(T& object, Result (Class::*method)(), std::string_view) {
    (object.*method)();
}

template <class T, class Result, class Class, class Argument>
void CallMethod(T& object, Result (Class::*method)(Argument), std::string_view text) {
    std::remove_cvref_t<Argument> argument{};
    if (!text.empty()) ParseValue(text, argument);
    (object.*method)(argument);
}

template <class T, auto Method>
void DeclareMethod(const char* name) {
    TypeInfo::Declare(typeid(T)).methods.push_back({name, [](void* object, std::string_view argument) {
                                                        CallMethod(*static_cast<T*>(object), Method, argument);
                                                    }});
}

}  // namespace engine::detail

// clang-format off
#define ENGINE_PARENS ()
#define ENGINE_RESCAN(...) ENGINE_RESCAN3(ENGINE_RESCAN3(ENGINE_RESCAN3(ENGINE_RESCAN3(__VA_ARGS__))))
#define ENGINE_RESCAN3(...) ENGINE_RESCAN2(ENGINE_RESCAN2(ENGINE_RESCAN2(ENGINE_RESCAN2(__VA_ARGS__))))
#define ENGINE_RESCAN2(...) ENGINE_RESCAN1(ENGINE_RESCAN1(ENGINE_RESCAN1(ENGINE_RESCAN1(__VA_ARGS__))))
#define ENGINE_RESCAN1(...) ENGINE_RESCAN0(ENGINE_RESCAN0(ENGINE_RESCAN0(ENGINE_RESCAN0(__VA_ARGS__))))
#define ENGINE_RESCAN0(...) __VA_ARGS__
/// macro(T, item) for each of up to 300 items.
#define ENGINE_EACH(macro, T, ...) __VA_OPT__(ENGINE_RESCAN(ENGINE_EACH_STEP(macro, T, __VA_ARGS__)))
#define ENGINE_EACH_STEP(macro, T, item, ...) macro(T, item) __VA_OPT__(ENGINE_EACH_AGAIN ENGINE_PARENS(macro, T, __VA_ARGS__))
#define ENGINE_EACH_AGAIN() ENGINE_EACH_STEP

#define ENGINE_FIELD(T, member) ::engine::detail::DeclareField<T, &T::member>(#member);
#define ENGINE_METHOD(T, method) ::engine::detail::DeclareMethod<T, &T::method>(#method);
#define ENGINE_ENUM_VALUE(T, value) {#value, static_cast<int64_t>(T::value)},

#define ENGINE_DECLARE(T, What, ...) \
    template <> void engine::Reflect<T>::Declare##What() { __VA_ARGS__ } \
    template <> const bool engine::Reflect<T>::k##What##Declared = (Declare##What(), true)

#define REGISTER_CLASS(T, Base, ...) \
    ENGINE_DECLARE(T, Fields, ::engine::detail::DeclareClass<T, Base>(); ENGINE_EACH(ENGINE_FIELD, T, __VA_ARGS__))
#define REGISTER_RECORD(T, ...) REGISTER_CLASS(T, void, __VA_ARGS__)
#define REGISTER_METHODS(T, ...) ENGINE_DECLARE(T, Methods, ENGINE_EACH(ENGINE_METHOD, T, __VA_ARGS__))
#define REGISTER_NODE_ATTRIBUTES(T) \
    [[maybe_unused]] static const bool kIsWrittenOnNode = ::engine::TypeInfo::Declare(typeid(T)).isWrittenOnNode = true
#define REGISTER_ENUM(T, ...) \
    ENGINE_DECLARE(T, Fields, ::engine::EnumInfo::Of(typeid(T)).values = {ENGINE_EACH(ENGINE_ENUM_VALUE, T, __VA_ARGS__)};)
// clang-format on
