#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/data/Xml.h"

namespace content {

/// One picture to render: a plain SVG document, with includes and parameters worked in.
struct Drawing {
    std::string name;
    /// Its root also has the attributes that describe the sprite.
    engine::XmlElement svg;
};

/// A file whose name starts with "_" is only for others to use, in its folder and all below.
bool IsSharedArt(const std::filesystem::path& file);

/// The drawings of one file: one, or one for each of its `Sprite` and `Variant` elements. Throws ContentError.
std::vector<Drawing> ReadDrawings(const std::filesystem::path& file, const std::filesystem::path& artFolder);

}  // namespace content
