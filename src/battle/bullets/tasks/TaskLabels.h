#pragma once

#include <span>
#include <string>
#include <string_view>

// What an authoring tool shows of the emitters' tasks. The running game reads none of it.

/// A task's place in the menu.
struct TaskLabel {
    std::string_view task;
    std::string_view category;
    std::string_view name;

    static std::span<const TaskLabel> All();
};

struct TaskFieldLabel {
    /// The class that declares the field, or the first to give it this meaning.
    std::string_view task;
    /// As content writes it.
    std::string_view field;
    std::string_view label;
    std::string_view description = {};

    /// The label of the nearest class from this task upwards; null for a field without one.
    static const TaskFieldLabel* Find(std::string_view task, std::string_view field);
};

/// Draws an enumeration as the drop-down of a named list.
struct EnumValueDropDownAttribute {
    static constexpr int priority = 0;
    std::string listName;
};

/// Hides a field while a check of another one holds.
struct HideIfAttribute {
    static constexpr int priority = 0;
    std::string fieldName;
    std::string checkName;
};

struct MinBBParameterValueAttribute {
    static constexpr int priority = 3;
    float min = 0.f;
};

struct MaxBBParameterValueAttribute {
    static constexpr int priority = 3;
    float max = 0.f;
};

struct MinMaxBBParameterValueAttribute {
    static constexpr int priority = 3;
    float min = 0.f;
    float max = 0.f;
};
