#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data/Xml.h"

namespace content {

/// `value`, `"a value"` or `Name=value`.
struct Word {
    /// What stands before "="; empty for a bare value.
    std::string name;
    std::string text;
    bool quoted = false;

    bool Is(std::string_view mark) const { return name.empty() && !quoted && text == mark; }
};

/// The words of one line, up to a comment. Throws engine::ContentError.
std::vector<Word> ReadWords(std::string_view line, const engine::SourceLine& where);

/// A capital letter, and then letters, digits and underscores.
bool IsName(std::string_view text);
/// "RandEquip1" gives "rand_equip1".
std::string ToSnakeCase(std::string_view name);

}  // namespace content
