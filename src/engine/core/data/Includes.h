#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/data/Xml.h"

namespace engine {

/// Gives the parsed file of an asset path, or null.
using IncludeFinder = std::function<const XmlElement*(std::string_view path)>;

/// Replaces each ${name} in the file by the including element's attribute of that name, or by the default of the file's
/// <Param>. Removes those attributes and declarations. Throws ContentError.
void ApplyParameters(XmlElement& file, XmlElement& include);

/// The file with its parameters at their defaults and every <Include> replaced by what it names, overrides applied.
/// Throws ContentError.
XmlElement ExpandIncludes(const XmlElement& file, const IncludeFinder& find);

}  // namespace engine
