#include <doctest/doctest.h>

#include <array>

#include "Arena.h"
#include "support/Screenshot.h"

namespace {

constexpr std::array kBosses{"Ironclad", "Manta",  "Corona", "Scarab",   "Hive",
                             "Halberd",  "Kraken", "Seraph", "Monolith", "Dominion"};

/// A camera that looks straight down on the play field, as the art is drawn.
void FaceOn(Arena& arena) {
    arena.Spawn(R"(<Node tag="MainCamera" position="0 0 -5.64"><Camera background="#0B1026"/></Node>)");
}

Handle<Node> Show(Arena& arena, std::string_view boss, Vec2 at, float scale) {
    return arena.Spawn(
        fmt::format(R"(<Include path="Enemies/Models/{}" position="{} {}" scale="{}"/>)", boss, at.x, at.y, scale));
}

/// The pixels that the boss covers, as one flag for each pixel of the screen.
std::vector<bool> Silhouette(const Bitmap& screen) {
    const Pixel background = screen.At(0, 0);
    std::vector<bool> covered(screen.pixels.size());
    for (size_t i = 0; i < covered.size(); ++i) covered[i] = screen.pixels[i] != background;
    return covered;
}

double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? static_cast<double>(both) / either : 1.0;
}

}  // namespace

// CONTRAIL_SCREENSHOTS keeps the sheet of all ten, as "bosses".
TEST_CASE("no two bosses share a silhouette") {
    std::vector<std::vector<bool>> shapes;
    for (const char* boss : kBosses) {
        Arena arena;
        FaceOn(arena);
        Show(arena, boss, {0, 0}, 1);
        arena.Step(2);
        shapes.push_back(Silhouette(Screenshot().Pixels()));
    }
    for (size_t a = 0; a < shapes.size(); ++a) {
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            CAPTURE(std::string(kBosses[a]));
            CAPTURE(std::string(kBosses[b]));
            // A recolour covers the same pixels; the closest two of our own share about four fifths.
            CHECK(Overlap(shapes[a], shapes[b]) < 0.9);
        }
    }

    Arena arena;
    FaceOn(arena);
    for (size_t i = 0; i < kBosses.size(); ++i) {
        const size_t row = i / 2;
        const Vec2 at{i % 2 ? 0.9f : -0.9f, 2.56f - static_cast<float>(row) * 1.28f};
        Show(arena, kBosses[i], at, 0.46f);
    }
    arena.Step(2);
    Screenshot().Keep("bosses");
}
