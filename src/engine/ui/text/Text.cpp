/*
 * Puts a label on the canvas: it reports the size that the text wants, turns the glyph quads into
 * a mesh, and can place glyphs in the atlas ahead of use. A change of the label marks the mesh for
 * rebuilding, and the layout as well if the size changed.
 */
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <iterator>

#include "engine/text/GlyphAtlas.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/text/GlyphQuads.h"

namespace engine {

SizeWish Text::Measure(UiAxis axis) {
    // Rounded up, so the wish is not smaller than the text: 40.2 becomes 41.
    return {.min = 0.f, .preferred = std::ceil(axis == eAxisX ? PreferredWidth() : PreferredHeight())};
}

void Text::BuildMesh(UiMesh& mesh) {
    for (const GlyphQuad& quad : BuildQuads(GetColor())) {
        if (quad.page) mesh.UseTexture(quad.page);
        mesh.AddPolygon(quad.corners);
    }
}

void WarmGlyphsIn(const Node& root, std::string_view characters) {
    for (const Handle<Text>& text : root.GetComponentsInChildren<Text>(Search::eIncludeInactive)) {
        text->WarmGlyphs(std::string(characters) + text->GetText());
    }
}

void WarmGlyphsTogether(std::span<const Handle<Node>> roots, std::string_view characters) {
    if (!Engine::Draws()) return;
    std::vector<GlyphRequest> glyphs;
    // Gathers the glyphs of all roots first, since they have to reach the atlas in a single call
    // to be placed together.
    for (const Handle<Node>& root : roots) {
        for (const Handle<Text>& text : root->GetComponentsInChildren<Text>(Search::eIncludeInactive)) {
            std::ranges::copy(text->GlyphsOf(std::string(characters) + text->GetText()), std::back_inserter(glyphs));
        }
    }
    Use<GlyphAtlas>().PlaceTogether(glyphs);
}

void Text::OnLabelChanged(bool resized) {
    MarkMeshDirty();
    if (resized) MarkLayoutDirty();
}

}  // namespace engine

REGISTER_CLASS(engine::Text, engine::Graphic, ENGINE_LABEL_FIELDS);
