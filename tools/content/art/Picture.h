#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "engine/core/data/Xml.h"

namespace content {

/// Pixels in memory, transparent at first.
class Picture {
public:
    Picture(int width, int height);
    /// Renders a plain SVG document to fill that size; throws ContentError.
    static Picture Render(const engine::XmlElement& svg, int width, int height);

    int Width() const;
    int Height() const;
    /// Copies another picture in, and repeats its edge pixels once around it so that filtering never reaches beyond.
    void PasteWithRim(const Picture& other, int x, int y);
    std::string ToPng() const;

private:
    std::shared_ptr<cairo_surface_t> mSurface_;
};

}  // namespace content
