/*
 * Turns an SVG element tree into pixels and pixels into PNG bytes. Rendering writes the tree back
 * out as XML text, which librsvg parses and draws through cairo onto a fresh surface. Finished
 * pictures can then be pasted into a larger one and encoded.
 */
#include "content/art/Picture.h"

#include <librsvg/rsvg.h>

#include "engine/core/base/Strings.h"

namespace content {
namespace {

using engine::XmlElement;
using Painter = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

std::string Escaped(std::string_view text) {
    using engine::ReplaceAll;
    // The ampersand goes first; otherwise the one in a new "&lt;" would be escaped again, to
    // "&amp;lt;".
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), "\"", "&quot;");
}

void AppendXml(const XmlElement& element, std::string& xml) {
    xml += '<' + element.name;
    for (const auto& attribute : element.attributes)
        xml += ' ' + attribute.name + "=\"" + Escaped(attribute.value) + '"';
    xml += '>' + Escaped(element.text);
    for (const XmlElement& child : element.children) AppendXml(child, xml);
    xml += "</" + element.name + '>';
}

// Works on its own copy, so the caller's tree does not gain the namespaces. librsvg needs the
// first to recognise the elements as SVG.
std::string ToDocument(XmlElement svg) {
    svg.Set({"xmlns", "http://www.w3.org/2000/svg"});
    svg.Set({"xmlns:xlink", "http://www.w3.org/1999/xlink"});
    std::string xml;
    AppendXml(svg, xml);
    return xml;
}

}  // namespace

// Copies of a Picture share this surface, so pasting into one changes them all.
Picture::Picture(int width, int height)
    : mSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy) {}

Picture Picture::Render(const XmlElement& svg, int width, int height) {
    const std::string xml = ToDocument(svg);
    GError* error = nullptr;
    Picture picture(width, height);
    if (RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(xml.data()), xml.size(), &error)) {
        const Painter painter(cairo_create(picture.mSurface_.get()), cairo_destroy);
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        rsvg_handle_render_document(handle, painter.get(), &viewport, &error);
        g_object_unref(handle);
    }
    // Covers both a document that does not parse, which gives no handle, and a failure while
    // drawing.
    if (!error) return picture;
    const std::string reason = error->message;
    g_error_free(error);
    svg.Refuse(reason);
}

int Picture::Width() const {
    return cairo_image_surface_get_width(mSurface_.get());
}

int Picture::Height() const {
    return cairo_image_surface_get_height(mSurface_.get());
}

void Picture::PasteWithRim(const Picture& other, int x, int y) {
    const Painter painter(cairo_create(mSurface_.get()), cairo_destroy);
    cairo_set_source_surface(painter.get(), other.mSurface_.get(), x, y);
    // Reading outside the source now yields its nearest edge pixel. A 10 by 10 picture pasted at
    // (5, 5) therefore fills 12 by 12 pixels from (4, 4), its border repeated once.
    cairo_pattern_set_extend(cairo_get_source(painter.get()), CAIRO_EXTEND_PAD);
    cairo_rectangle(painter.get(), x - 1, y - 1, other.Width() + 2, other.Height() + 2);
    cairo_fill(painter.get());
}

std::string Picture::ToPng() const {
    std::string png;
    // Cairo hands over the PNG in pieces, so each call appends.
    const auto append = [](void* bytes, const unsigned char* data, unsigned size) {
        static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), size);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(mSurface_.get(), append, &png);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
    return png;
}

}  // namespace content
