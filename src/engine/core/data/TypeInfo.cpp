/*
 * Keeps what content files may know of C++ classes and enumerations, and finds it by C++ type or
 * by short name. The macros of Register.h fill the registry through Declare and EnumInfo::Of while
 * static objects are initialized. A class stores only the type_info of its base, which is looked
 * up when needed, so base and derived class can be registered in either order. Walking up that
 * chain answers DerivesFrom and CastTo.
 */
#include "engine/core/data/TypeInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/base/Strings.h"

namespace engine {
namespace {

/// Filled before main and only read afterwards.
struct Registry {
    // byName and callers keep pointers to these values, which stay valid because an unordered_map
    // does not move its elements when it grows.
    std::unordered_map<std::type_index, TypeInfo> byType;
    // Several classes can share a short name, such as a::Item and b::Item.
    std::multimap<std::string, const TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, EnumInfo> enums;
};

// Made on first use, because registrations run from static initializers of different source files,
// whose order is not fixed.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    // The demangled text is allocated with malloc, hence `free`. On failure the pointer is null
    // and the mangled name is returned.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      free);
    return name ? name.get() : type.name();
}

TypeInfo& TypeInfo::Declare(const std::type_info& type) {
    // Fields, methods and the node attribute flag are declared by separate macros in any order;
    // each gets the same entry, and only the first call names it.
    const auto [entry, added] = TheRegistry().byType.try_emplace(type);
    if (added) {
        entry->second.name = Split(TypeName(type), "::").back();
        TheRegistry().byName.emplace(entry->second.name, &entry->second);
    }
    return entry->second;
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
    const auto found = TheRegistry().byType.find(type);
    return found == TheRegistry().byType.end() ? nullptr : &found->second;
}

const TypeInfo& TypeInfo::Of(const std::type_info& type) {
    const TypeInfo* info = Find(type);
    if (!info) throw std::logic_error("the class " + TypeName(type) + " is not registered");
    return *info;
}

const TypeInfo* TypeInfo::Find(std::string_view name, const std::type_info& base) {
    const TypeInfo* match = nullptr;
    for (auto [entry, end] = TheRegistry().byName.equal_range(name); entry != end; ++entry) {
        if (!entry->second->DerivesFrom(base)) continue;
        // A shared name is an error only if both classes derive from `base`.
        if (match) throw std::logic_error("two classes are registered as " + std::string(name));
        match = entry->second;
    }
    return match;
}

std::vector<const TypeInfo*> TypeInfo::AllOf(const std::type_info& base) {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : TheRegistry().byName) {
        if (type->DerivesFrom(base)) all.push_back(type);
    }
    return all;
}

std::string TypeInfo::ContentName(std::string_view memberName) {
    if (memberName.starts_with("m_")) memberName.remove_prefix(2);
    // The capital tells a prefix from a word: `mSpeed` becomes `speed`, while `mass` stays as it
    // is. The cast is needed because isupper is undefined for negative values.
    if (memberName.size() > 1 && memberName[0] == 'm' && std::isupper(static_cast<unsigned char>(memberName[1]))) {
        memberName.remove_prefix(1);
    }
    if (memberName.starts_with('_')) memberName.remove_prefix(1);
    if (memberName.ends_with('_')) memberName.remove_suffix(1);
    return memberName.empty() ? "" : ToLower(memberName.substr(0, 1)).append(memberName.substr(1));
}

const TypeInfo* TypeInfo::Base() const {
    return baseType ? &Of(*baseType) : nullptr;
}

bool TypeInfo::DerivesFrom(const std::type_info& base) const {
    // An unregistered `base` gives null from Find and so false. An unregistered class further up
    // the chain makes Base throw.
    return this == Find(base) || (baseType && Base()->DerivesFrom(base));
}

void* TypeInfo::CastTo(const std::type_info& base, void* object) const {
    if (this == Find(base)) return object;
    // toBase can shift the address, so `object` must point to exactly this class at each step.
    return baseType ? Base()->CastTo(base, toBase(object)) : nullptr;
}

EnumInfo& EnumInfo::Of(const std::type_info& type) {
    return TheRegistry().enums[type];
}

// With eA = 1 and eB = 4, "eA | eB" gives 5 and "eA|2" gives 3. One piece that is neither name nor
// number makes the whole result empty.
std::optional<int64_t> EnumInfo::Parse(std::string_view text) const {
    int64_t combined = 0;
    for (const std::string& piece : Split(text, '|')) {
        const auto named =
            std::ranges::find(values, Trim(piece), [](const auto& entry) -> auto& { return entry.first; });
        const std::optional<int64_t> value = named == values.end() ? TryParse<int64_t>(piece) : named->second;
        if (!value) return std::nullopt;
        combined |= *value;
    }
    return combined;
}

std::string EnumInfo::NameOf(int64_t value) const {
    // Only an exact value has a name: with the same values, 5 gives "5", not "eA|eB", and Parse
    // reads that back.
    const auto named = std::ranges::find(values, value, [](const auto& entry) { return entry.second; });
    return named == values.end() ? std::to_string(value) : named->first;
}

}  // namespace engine
