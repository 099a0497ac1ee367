#pragma once

#include <string>

#include "engine/behaviour/Parameter.h"
#include "framework/Prelude.h"

/// A parameter as a task's summary shows it: its value, or "$name". This needs no running tree.
template <class T>
std::string ParameterText(const Parameter<T>& parameter) {
    return parameter.variable.empty() ? ToText(parameter.fixed) : "$" + parameter.variable;
}
