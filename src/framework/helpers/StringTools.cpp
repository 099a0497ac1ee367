/*
 * Offers stateless text helpers for joining, checking characters and cutting a file's name from a
 * path.
 */
#include "framework/helpers/StringTools.h"

#include <algorithm>

#include "engine/core/base/Strings.h"

std::string StringTools::Combine(const std::vector<std::string>& texts) {
    return engine::Join(texts, "");
}

bool StringTools::IsStringOnlyContainEnglishNumber(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

std::string StringTools::GetFileNamePath(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    if (separator == std::string_view::npos) return {};
    const std::string_view file = path.substr(separator + 1);
    // Only the last point counts: "a/b.tar.gz" gives "b.tar". "b.txt" has already returned empty,
    // and "a/b" does so below.
    const size_t point = file.rfind('.');
    return point == std::string_view::npos ? std::string() : std::string(file.substr(0, point));
}
