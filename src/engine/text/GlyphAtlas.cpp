#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <set>
#include <thread>

#include "engine/core/runtime/MainThread.h"
#include "engine/render/assets/Texture.h"
#include "engine/text/FontLibrary.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kMostPages = 12;
// Clear pixels round each glyph, so that filtering fades its edges and never reaches a neighbour.
constexpr int kBorder = 1;
constexpr int kResolutions[] = {24, 32, 44, 60, 84, 120, 168};
// The window may be larger than the game's screen.
constexpr float kOversampling = 1.25f;
constexpr float kSpreadStep = 0.5f;
constexpr float kWidestOutlineEms = 0.5f;

/// Takes room for a picture on the shelves of a page, on a new shelf below the last when the last is full; none when
/// the page has no room left.
std::optional<PixelRect> Shelve(PixelRect& shelf, int width, int height) {
    if (shelf.width + width > kPageSize) shelf = {.y = shelf.y + shelf.height};
    if (shelf.y + height > kPageSize) return std::nullopt;
    const PixelRect area{shelf.width, shelf.y, width, height};
    shelf.width += width;
    shelf.height = std::max(shelf.height, height);
    return area;
}

int ResolutionFor(float size) {
    for (const int resolution : kResolutions) {
        if (resolution >= size * kOversampling) return resolution;
    }
    return *std::rbegin(kResolutions);
}

}  // namespace

/// The thread reads the fonts, which the atlas outlives; it is joined before its pictures are read.
struct GlyphAtlas::Drawing {
    std::vector<Key> keys;
    std::vector<GlyphPicture> pictures;
    std::thread thread;

    ~Drawing() { Finish(); }
    void Finish() {
        if (thread.joinable()) thread.join();
    }
};

GlyphAtlas::GlyphAtlas() {
    // Made first, so that the fonts end last.
    Use<FontLibrary>();
}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Key GlyphAtlas::KeyOf(GlyphId glyph, float size, float outlineWidth) {
    const int resolution = ResolutionFor(size);
    const int spreadSteps = RoundToInt(Clamp(outlineWidth / size, 0.f, kWidestOutlineEms) * resolution / kSpreadStep);
    return {glyph, resolution, spreadSteps};
}

GlyphPicture GlyphAtlas::Draw(GlyphRasterizer& rasterizer, const Key& key) {
    const auto& [glyph, resolution, spreadSteps] = key;
    return rasterizer.Render(glyph, resolution, static_cast<float>(spreadSteps) * kSpreadStep);
}

const GlyphImage& GlyphAtlas::Get(GlyphId glyph, float size, float outlineWidth) {
    const Key key = KeyOf(glyph, size, outlineWidth);
    if (const auto known = mImages_.find(key); known != mImages_.end()) return known->second;
    if (mPageCount_ > kMostPages) {
        mImages_.clear();
        mPageCount_ = 1;
    }
    std::optional<GlyphPicture> picture = TakeDrawnAhead(key);
    if (!picture) picture = Draw(mRasterizer_, key);
    return mImages_[key] = Add(*picture, std::get<1>(key));
}

void GlyphAtlas::PlaceTogether(const std::vector<GlyphRequest>& glyphs) {
    if (mPageCount_ > kMostPages) {
        mImages_.clear();
        mPageCount_ = 1;
    }
    std::vector<Key> keys;
    for (const GlyphRequest& request : glyphs) {
        const Key key = KeyOf(request.glyph, request.size, request.outlineWidth);
        if (std::ranges::count(keys, key) == 0) keys.push_back(key);
    }
    std::set<const Texture*> pages;
    std::vector<std::pair<Key, GlyphPicture>> pictures;
    PixelRect shelf = mShelf_;
    bool fits = static_cast<bool>(mPage_);
    for (const Key& key : keys) {
        if (const auto known = mImages_.find(key); known != mImages_.end()) {
            if (known->second.page) pages.insert(known->second.page.get());
            continue;
        }
        std::optional<GlyphPicture> ahead = TakeDrawnAhead(key);
        const GlyphPicture& picture =
            pictures.emplace_back(key, ahead ? std::move(*ahead) : Draw(mRasterizer_, key)).second;
        fits = fits && (picture.bitmap.pixels.empty() ||
                        Shelve(shelf, picture.bitmap.width + 2 * kBorder, picture.bitmap.height + 2 * kBorder));
    }
    const bool together = pictures.empty()
                              ? pages.size() <= 1
                              : fits && (pages.empty() || (pages.size() == 1 && pages.contains(mPage_.get())));
    if (!together) {
        StartPage();
        for (const Key& key : keys) {
            if (mImages_.contains(key)) pictures.emplace_back(key, Draw(mRasterizer_, key));
        }
    }
    for (const auto& [key, picture] : pictures) mImages_[key] = Add(picture, std::get<1>(key));
}

void GlyphAtlas::DrawAhead(const std::vector<GlyphRequest>& glyphs) {
    auto drawing = std::make_shared<Drawing>();
    for (const GlyphRequest& request : glyphs) {
        const Key key = KeyOf(request.glyph, request.size, request.outlineWidth);
        if (mImages_.contains(key) || mAhead_.contains(key)) continue;
        mAhead_.try_emplace(key, drawing, drawing->keys.size());
        drawing->keys.push_back(key);
    }
    if (drawing->keys.empty()) return;
    // A run on a virtual clock waits for the thread between frames, so that however busy the machine is, no frame
    // that asks for a picture waits for it.
    drawing->thread = std::thread([keys = drawing->keys, &pictures = drawing->pictures, held = BackgroundWork()] {
        try {
            GlyphRasterizer rasterizer;
            pictures.reserve(keys.size());
            for (const Key& key : keys) pictures.push_back(Draw(rasterizer, key));
        } catch (const std::exception&) {
            // A rasterizer that failed is not trusted with the rest: all of it is drawn when it is asked for.
            pictures.clear();
        }
    });
}

std::optional<GlyphPicture> GlyphAtlas::TakeDrawnAhead(const Key& key) {
    const auto found = mAhead_.find(key);
    if (found == mAhead_.end()) return std::nullopt;
    const auto [drawing, place] = std::move(found->second);
    mAhead_.erase(found);
    drawing->Finish();
    if (place >= drawing->pictures.size()) return std::nullopt;
    return std::move(drawing->pictures[place]);
}

GlyphImage GlyphAtlas::Add(const GlyphPicture& picture, int pixelsPerEm) {
    if (picture.bitmap.pixels.empty()) return {};
    const PixelRect area = Reserve(picture.bitmap.width + 2 * kBorder, picture.bitmap.height + 2 * kBorder);
    if (area.width > kPageSize) return {};
    mPage_->Write(picture.bitmap, area.x + kBorder, area.y + kBorder);
    const Vec2 corner(picture.left - kBorder, picture.top + kBorder - area.height);
    const float scale = 1.f / pixelsPerEm;
    return {mPage_, mPage_->UvOf(area),
            Rect::FromCorners(corner * scale, (corner + Vec2(area.width, area.height)) * scale)};
}

PixelRect GlyphAtlas::Reserve(int width, int height) {
    if (mPage_) {
        if (const std::optional<PixelRect> area = Shelve(mShelf_, width, height)) return *area;
    }
    StartPage();
    if (const std::optional<PixelRect> area = Shelve(mShelf_, width, height)) return *area;
    // Larger than a page: left out by the caller.
    return {0, 0, width, height};
}

void GlyphAtlas::StartPage() {
    mPage_ = std::make_shared<Texture>(Bitmap(kPageSize, kPageSize));
    mShelf_ = {};
    ++mPageCount_;
}

}  // namespace engine
