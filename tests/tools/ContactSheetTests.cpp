/*
 * Goes through the pictures of sprite sheets pixel by pixel to find blank ones, copies and
 * near-equal outlines, and lays them out with their names on pages for screenshots. The helpers
 * read a sprite through its area in the texture, so sprites of one atlas can be compared wherever
 * they lie. The first case does the checks and the pages in one pass, using a single spawned page
 * whose grid is emptied and refilled. The other two cases compare outlines of the fleet's icons
 * and the amount of gem colour in the shop's packs.
 */
#include <doctest/doctest.h>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/base/Strings.h"
#include "engine/render/assets/SpriteSheet.h"
#include "engine/render/assets/Texture.h"
#include "engine/ui/text/Text.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"

// Contact sheets: every picture of the atlases that a player reads at a glance, laid out with its name, a page to a
// screen. With CONTRAIL_SCREENSHOTS set (./test --sheets) the pages are kept for a person to look over.

using namespace engine;

namespace {

// The page count and both ends of a page's slice are worked out from this number.
constexpr int kPerPage = 30;
/// Below this share of visible pixels a picture counts as blank.
constexpr int kBlankShare = 100;

/// The icon atlases, and the planes and wingmen as they fly.
std::vector<std::string> ReadAtAGlance() {
    std::vector<std::string> sheets = Assets::List("Icons", SpriteSheet::kExtension);
    for (const std::string& sheet : Assets::List("Fleet/Icons", SpriteSheet::kExtension)) sheets.push_back(sheet);
    // The fleet's own sheet is added by its path, since the listings above cover only the two icon
    // folders.
    sheets.emplace_back("Fleet");
    return sheets;
}

// The test finds Title and Grid by these names, so they must change together.
constexpr char kPage[] = R"(<Node><Canvas/><Image color="#0B1026"/>
  <Node name="Title" anchor="top-stretch" size="0 56" margin="12 8 12 0">
    <Text size="30" minSize="16" color="#FFC53D" align="eLeft" text=""/>
  </Node>
  <Node name="Grid" anchor="stretch" margin="18 72 18 12"><GridLayout cell="132 170" spacing="6"/></Node>
</Node>)";

// Both strings go into the XML as they are, so they must hold no quotes, ampersands or angle
// brackets.
std::string Cell(std::string_view key, std::string_view name) {
    return fmt::format(R"(<Node><Image color="#18224A"/>
  <Node anchor="top" size="120" margin="0 6 0 0"><Image sprite="{}" preserveAspect="true"/></Node>
  <Node anchor="bottom-stretch" size="0 40" margin="2 0 2 2"><Text size="18" minSize="10" color="#93A4D6" text="{}"/></Node>
</Node>)",
                       key, name);
}

// Counts pixels with an alpha of 8 or more out of 255, so that a barely tinted one does not pass
// for drawing.
int VisiblePixels(const Sprite& sprite) {
    const Bitmap& pixels = sprite.texture->Pixels();
    int visible = 0;
    for (int y = 0; y < sprite.area.height; ++y)
        for (int x = 0; x < sprite.area.width; ++x)
            if (pixels.At(sprite.area.x + x, sprite.area.y + y).a >= 8) ++visible;
    return visible;
}

// Sizes are compared first, which keeps the loop inside both areas. Colour and alpha both count,
// so a recoloured copy is a different picture here; SharedOutline is the one that sees through
// paint.
bool SamePixels(const Sprite& a, const Sprite& b) {
    if (a.area.width != b.area.width || a.area.height != b.area.height) return false;
    const Bitmap &pa = a.texture->Pixels(), &pb = b.texture->Pixels();
    for (int y = 0; y < a.area.height; ++y)
        for (int x = 0; x < a.area.width; ++x)
            if (pa.At(a.area.x + x, a.area.y + y) != pb.At(b.area.x + x, b.area.y + y)) return false;
    return true;
}

/// Of the pixels that either covers, the share that both cover: 1 for one outline, however it is painted.
double SharedOutline(const Sprite& a, const Sprite& b) {
    const Bitmap &pa = a.texture->Pixels(), &pb = b.texture->Pixels();
    int both = 0, either = 0;
    for (int y = 0; y < std::min(a.area.height, b.area.height); ++y)
        for (int x = 0; x < std::min(a.area.width, b.area.width); ++x) {
            // A pixel belongs to the outline from about half opacity, which leaves faint glows and
            // soft edges out.
            const bool inA = pa.At(a.area.x + x, a.area.y + y).a >= 128;
            const bool inB = pb.At(b.area.x + x, b.area.y + y).a >= 128;
            both += inA && inB;
            either += inA || inB;
        }
    // With 60 pixels covered by both and 80 by either, the result is 0.75. Two empty pictures give
    // 1 rather than a division by zero, and so count as alike.
    return either ? static_cast<double>(both) / either : 1.0;
}

}  // namespace

TEST_CASE("every picture of the icon sheets and the fleet is drawn, and none is a copy of another in its sheet") {
    TestEngine engine;
    const Handle<Node> page = engine.Spawn(kPage);
    const Handle<Node> grid = page->FindDescendant("Grid");
    const auto title = page->FindDescendant("Title")->GetComponent<Text>();

    int pictures = 0;
    for (const std::string& path : ReadAtAGlance()) {
        CAPTURE(path);
        const auto sheet = Assets::Load<SpriteSheet>(path);
        REQUIRE(sheet);
        // Copied into a vector, because the pair loop and the pages below need the sprites by
        // index.
        std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> sprites(sheet->All().begin(), sheet->All().end());
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto& [name, sprite] = sprites[i];
            CAPTURE(name);
            // Multiplying instead of dividing keeps this in whole numbers: a picture of 120 by 120
            // has 14400 pixels and needs at least 144 visible ones.
            CHECK(VisiblePixels(*sprite) * kBlankShare >= sprite->area.width * sprite->area.height);
            // Starting after i compares each pair once and never a picture with itself. A copy is
            // reported without ending the test, so one run names them all.
            for (size_t j = i + 1; j < sprites.size(); ++j)
                if (SamePixels(*sprite, *sprites[j].second))
                    FAIL_CHECK(name << " and " << sprites[j].first << " are one picture");
        }
        pictures += static_cast<int>(sprites.size());

        // Rounds up: 61 pictures give 90 / 30 = 3 pages, 60 give 89 / 30 = 2, and an empty sheet
        // gives none.
        const int pages = (static_cast<int>(sprites.size()) + kPerPage - 1) / kPerPage;
        for (int number = 0; number < pages; ++number) {
            // The grid is shared by all sheets, so this also clears the last page of the sheet
            // before.
            for (const Handle<Node>& cell : grid->Children()) cell->Destroy();
            title->SetText(pages > 1 ? fmt::format("{}  {}/{}", path, number + 1, pages) : path);
            // The second page has number 1 and takes pictures 30 to 59, or fewer where the sheet
            // ends sooner.
            const size_t end = std::min(sprites.size(), static_cast<size_t>(number + 1) * kPerPage);
            for (size_t i = static_cast<size_t>(number) * kPerPage; i < end; ++i)
                engine.Spawn(Cell(fmt::format("{}[{}]", path, sprites[i].first), sprites[i].first), grid);
            // The new cells get a step of the engine before the picture of the screen is taken.
            engine.Step();
            // Slashes would read as folders in a name, so the first page of Fleet/Icons/Planes is
            // kept as sheet_Fleet_Icons_Planes_1.
            Screenshot().Keep(fmt::format("sheet_{}_{}", ReplaceAll(path, "/", "_"), number + 1));
        }
    }
    // Without a floor, the test would pass with nothing checked if the listings came back empty.
    CHECK(pictures > 300);
}

TEST_CASE("no two planes and no two wingmen share an outline, so that a recolour cannot pass for a new one") {
    TestEngine engine;
    for (const char* path : {"Fleet/Icons/Planes", "Fleet/Icons/Wingmen"}) {
        const auto sheet = Assets::Load<SpriteSheet>(path);
        REQUIRE(sheet);
        for (auto a = sheet->All().begin(); a != sheet->All().end(); ++a)
            for (auto b = std::next(a); b != sheet->All().end(); ++b) {
                CAPTURE(a->first);
                CAPTURE(b->first);
                // Two outlines fail once nine in ten of the pixels that either covers are covered
                // by both.
                CHECK(SharedOutline(*a->second, *b->second) < 0.9);
            }
    }
}

// The gem packs are told apart by their piles at a glance: the largest pack must not look like a badge beside them.
TEST_CASE("the largest gem pack shows the largest pile of gems of the shop's packs") {
    TestEngine engine;
    const auto sheet = Assets::Load<SpriteSheet>("Icons/Shop");
    REQUIRE(sheet);
    // The gems' blues, not the frames' and boxes' greyer ones.
    const auto gemPixels = [&](std::string_view name) {
        const auto found = sheet->Find(name);
        REQUIRE(found);
        const Sprite& sprite = *found;
        const Bitmap& pixels = sprite.texture->Pixels();
        int gems = 0;
        for (int y = 0; y < sprite.area.height; ++y)
            for (int x = 0; x < sprite.area.width; ++x) {
                const auto pixel = pixels.At(sprite.area.x + x, sprite.area.y + y);
                // A pixel of red 100, green 180 and blue 220 counts, as blue leads red by 120.
                // With red at 160 the lead is only 60, and it is taken for a frame or box.
                gems += pixel.a >= 128 && pixel.b >= 190 && pixel.b - pixel.r >= 80 && pixel.g >= 140;
            }
        return gems;
    };
    const int largest = gemPixels("gems_vault");
    for (const std::string_view smaller : {"gems_handful", "gems_pouch", "gems_case", "gems_crate", "gems_hold"}) {
        CAPTURE(smaller);
        // The comparison is strict, so a pack that merely equals the largest one fails.
        CHECK(largest > gemPixels(smaller));
    }
}
