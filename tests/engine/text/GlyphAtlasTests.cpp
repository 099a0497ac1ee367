/*
 * Checks that the glyph atlas gives the same result whether glyphs are drawn ahead or on request,
 * draws none twice, and can gather a set of glyphs on one page. RequestsOf shapes words into
 * requests, which the tests pass to DrawAhead or PlaceTogether and then to Get, the call that puts
 * a waiting glyph on a page. The counts of waiting and placed glyphs show what each call did.
 */
#include <doctest/doctest.h>

#include <set>

#include "engine/render/assets/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/ShapedText.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

/// Each glyph of the words, plain and with an outline.
std::vector<GlyphRequest> RequestsOf(std::string_view words) {
    const ShapedText shaped(RichText::Plain(std::string(words)), true);
    std::vector<GlyphRequest> requests;
    for (const ShapedText::Character& character : shaped.Characters()) {
        for (const ShapedText::Glyph& glyph : shaped.GlyphsOf(character)) {
            // The two requests of a glyph stand side by side, so the plain one of the nth glyph is
            // at index 2n.
            for (const float outline : {0.f, 3.f}) requests.push_back({glyph.id, 42.f, outline});
        }
    }
    return requests;
}

// Holds copies, because the engine and its atlas end with PlaceGlyphs while the results of two
// runs are compared.
struct Placed {
    std::vector<Rect> places;
    std::vector<Pixel> page;
};

/// Where the atlas puts the glyphs of the words, and its page with them, on an engine of its own.
Placed PlaceGlyphs(std::string_view words, bool drawnAhead) {
    TestEngine game;
    GlyphAtlas& atlas = Use<GlyphAtlas>();
    const std::vector<GlyphRequest> requests = RequestsOf(words);
    if (drawnAhead) {
        atlas.DrawAhead(requests);
        // Nothing is on the pages before it is asked for.
        CHECK(atlas.GlyphCount() == 0);
        CHECK(atlas.WaitingCount() == requests.size());
    }
    Placed placed;
    std::shared_ptr<Texture> page;
    // Both runs ask in the same order, so the places can be compared one by one.
    for (const GlyphRequest& request : requests) {
        const GlyphImage& image = atlas.Get(request);
        placed.places.push_back(image.uv);
        // A glyph without a page, such as one with nothing to draw, must not replace the page
        // found before.
        if (image.page) page = image.page;
    }
    CHECK(atlas.WaitingCount() == 0);
    // This holds because the words repeat no character; a repeated one would give equal requests
    // for a single glyph.
    CHECK(atlas.GlyphCount() == requests.size());
    REQUIRE(page);
    placed.page = page->Pixels().pixels;
    return placed;
}

}  // namespace

TEST_CASE("glyphs drawn ahead on a thread of their own are placed as the same pixels as those drawn when asked for") {
    constexpr std::string_view kWords = "Fly over";
    const Placed ahead = PlaceGlyphs(kWords, true);
    const Placed onTheSpot = PlaceGlyphs(kWords, false);
    CHECK(ahead.places == onTheSpot.places);
    CHECK(ahead.page == onTheSpot.page);
    // Not an empty page on both sides.
    CHECK(std::ranges::any_of(ahead.page, [](const Pixel& pixel) { return pixel.a > 0; }));
}

TEST_CASE("a glyph already placed or already drawn ahead is not drawn ahead again") {
    TestEngine game;
    GlyphAtlas& atlas = Use<GlyphAtlas>();
    const std::vector<GlyphRequest> requests = RequestsOf("ab");
    std::ignore = atlas.Get(requests.front());
    atlas.DrawAhead(requests);
    atlas.DrawAhead(requests);
    // Only the first request was placed before, and the second DrawAhead adds nothing to what
    // already waits.
    CHECK(atlas.WaitingCount() == requests.size() - 1);
    for (const GlyphRequest& request : requests) std::ignore = atlas.Get(request);
    CHECK(atlas.WaitingCount() == 0);
    CHECK(atlas.GlyphCount() == requests.size());
}

TEST_CASE("glyphs placed together share one page, when some were placed before on a page that has filled since") {
    TestEngine game;
    GlyphAtlas& atlas = Use<GlyphAtlas>();
    const std::vector<GlyphRequest> digits = RequestsOf("0123456789");
    // An eight placed by another text, and then the page filled by others at a size of their own.
    const std::shared_ptr<Texture> first = atlas.Get(digits[16]).page;
    REQUIRE(first);
    std::vector<GlyphRequest> others = RequestsOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The large size fills the page sooner and keeps these glyphs apart from the digits, which are
    // asked for at 42.
    for (GlyphRequest& other : others) other.size = 130.f;
    size_t placed = 0;
    while (placed < others.size() && atlas.Get(others[placed]).page == first) ++placed;
    // If all the letters fitted on the first page, it would never have filled and the test would
    // prove nothing.
    REQUIRE(placed < others.size());

    const auto pagesOf = [&] {
        std::set<const Texture*> pages;
        for (const GlyphRequest& digit : digits) {
            if (const GlyphImage& image = atlas.Get(digit); image.page) pages.insert(image.page.get());
        }
        return pages;
    };
    // This must come before pagesOf, whose Get would itself place the missing digits one by one.
    atlas.PlaceTogether(digits);
    const std::set<const Texture*> together = pagesOf();
    CHECK(together.size() == 1);
    // The eight placed at the start has moved too: its request now leads to the shared page.
    // Holding first keeps that texture alive, so no new page can have its address.
    CHECK_FALSE(together.contains(first.get()));
    // Together already, they stay where they are.
    const size_t count = atlas.GlyphCount();
    atlas.PlaceTogether(digits);
    CHECK(pagesOf() == together);
    CHECK(atlas.GlyphCount() == count);
}
