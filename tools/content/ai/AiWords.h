#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// One value of a condition or an action: how a source writes it, and so how it becomes the table's.
struct AiSlot {
    enum Kind {
        eInt,
        /// A decimal, stored in hundredths.
        eHundredths,
        /// Seconds, stored as frames.
        eFrames,
        /// World units, and world units a second.
        eLength,
        eSpeed,
        /// One of `choices`, stored as its position.
        eChoice,
        eText,
        /// A state of the same behaviour.
        eState,
    };

    /// The value as the table holds it. Throws engine::FormatError.
    std::string Store(std::string_view written) const;

    /// Empty for a value that the word itself fixes.
    std::string_view name;
    Kind kind = eInt;
    /// Empty for one that must be written.
    std::string_view fallback = {};
    std::string_view choices = {};
};

/// A condition or an action as sources name it. Several words can stand for one kind of record.
struct AiWord {
    static std::span<const AiWord> Conditions();
    static std::span<const AiWord> Actions();

    std::string_view word;
    int id;
    /// In the order in which the game reads them.
    std::vector<AiSlot> slots = {};
};

}  // namespace content
