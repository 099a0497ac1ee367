#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour/Blackboard.h"
#include "engine/core/data/FieldTypes.h"

namespace engine {

/// A field of a task that holds a fixed value or, written as "$name", follows a variable of the blackboard.
/// A task gets at it with Read.
template <class T>
struct Parameter {
    T fixed{};
    std::string variable;

    static Parameter Parse(std::string_view text) {
        Parameter parameter;
        if (text.starts_with('$')) {
            parameter.variable = text.substr(1);
        } else if constexpr (TextValue<T>) {
            ParseValue(text, parameter.fixed);
        } else {
            throw FormatError("this field takes only a variable, written as $name");
        }
        return parameter;
    }

    T In(const Blackboard& blackboard) const { return variable.empty() ? fixed : blackboard.Get<T>(variable); }
};

}  // namespace engine
