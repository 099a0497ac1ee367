#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Format.h"

class StringTools {
public:
    /// With nothing between them.
    static std::string Combine(const std::vector<std::string>& texts);
    /// Not empty, and only ASCII letters, digits and underscores.
    static bool IsStringOnlyContainEnglishNumber(std::string_view text);
    /// The file's name without its extension; empty unless the path has both a folder and an extension.
    static std::string GetFileNamePath(std::string_view path);
};

class StringExtention : public StringTools {
public:
    template <class... Arguments>
    static std::string Format(std::string_view pattern, const Arguments&... arguments) {
        return engine::Format(pattern, arguments...);
    }
};
