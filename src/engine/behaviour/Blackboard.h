#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/base/OrderedMap.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// The value of a variable. Numbers and flags read as one another; any other mismatch reads as an empty value.
struct BlackboardValue {
    std::variant<int, float, bool, std::string, Vec3, Handle<Node>> value;

    /// A flag, a whole number, a number, two or three numbers, or else a text.
    static BlackboardValue Parse(std::string_view text);

    template <class T>
    T As() const {
        if constexpr (std::is_enum_v<T>) {
            const std::string* name = std::get_if<std::string>(&value);
            return name ? ParseEnum<T>(*name).value_or(T{}) : static_cast<T>(As<int>());
        } else if constexpr (std::is_same_v<T, int>) {
            return ToInt(AsNumber());
        } else if constexpr (std::is_arithmetic_v<T>) {
            return static_cast<T>(AsNumber());
        } else {
            const T* held = std::get_if<T>(&value);
            return held ? *held : T{};
        }
    }

private:
    double AsNumber() const;
};

/// The named variables that the tasks of one running tree share with each other and with the game.
class Blackboard {
public:
    using Variables = OrderedMap<std::string, BlackboardValue>;

    /// An empty value for an unknown name.
    template <class T>
    T Get(const std::string& name) const {
        const BlackboardValue* found = mVariables_.TryGet(name);
        return found ? found->As<T>() : T{};
    }
    void Set(const std::string& name, BlackboardValue value) { mVariables_[name] = std::move(value); }

private:
    Variables mVariables_;
};

}  // namespace engine
