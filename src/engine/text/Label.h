#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/Format.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/text/TextLayout.h"

namespace engine {

struct GlyphQuad;
struct GlyphRequest;

/// What the components that show a text have in common: the text, its style, and its layout, which is kept until one
/// of them changes. Setting a value that it has already costs nothing.
class Label {
public:
    const std::string& GetText() const { return mText_; }
    virtual void SetText(std::string text);

    /// Shows the pattern filled with the arguments, as in "Lv.{0}". It can be filled again and again.
    template <class... Arguments>
    void Format(const Arguments&... arguments) {
        SetText(engine::Format(Pattern(), arguments...));
        mFormatted_ = true;
    }
    /// The text that the prefab gave it, unless another is set.
    const std::string& Pattern() const { return mPattern_ ? *mPattern_ : mText_; }
    void SetPattern(std::string pattern) { mPattern_ = std::move(pattern); }
    /// Whether the text was last set by Format.
    bool IsFormatted() const { return mFormatted_; }

    /// Wherever the text holds `written`, `drawn` is shown. For a piece that was put in visual order beforehand, which
    /// the label would turn round again. Only the latest few pairs are kept.
    void DrawAs(std::string written, std::string drawn);

    float FontSize() const { return mSize_; }
    void SetFontSize(float size) { Change(mSize_, size); }
    TextAlign Align() const { return mAlign_; }
    void SetAlign(TextAlign align) { Change(mAlign_, align); }
    VerticalAlign GetVerticalAlign() const { return mVerticalAlign_; }
    void SetVerticalAlign(VerticalAlign align) { Change(mVerticalAlign_, align); }
    float LineSpacing() const { return mLineSpacing_; }
    void SetWrap(bool wrap) { Change(mWrap_, wrap); }
    void SetOverflow(TextOverflow overflow) { Change(mOverflow_, overflow); }
    void SetBestFit(bool bestFit) { Change(mBestFit_, bestFit); }
    /// See `TextStyle::rightToLeftAlignsRight`.
    void SetRightToLeftAlignsRight(bool aligns) { Change(mRightToLeftAlignsRight_, aligns); }
    /// See `TextStyle::hangingIndent`.
    void SetHangingIndent(bool hangs) { Change(mHangingIndent_, hangs); }
    /// While it is off, tags are shown as they are written.
    void SetRichText(bool richText);
    /// Shapes a text that the label is soon to be given, so that the frame that sets it only takes the shape: for
    /// one of a few texts that it may be given at a busy moment. The latest few are kept, until the text is set or the
    /// label's tags or replacements change.
    void ShapeAhead(std::string text);
    TextStyle Style() const;

    /// The gradient tints the label's colour.
    void SetGradient(Color top, Color bottom);
    void SetGradientEnabled(bool enabled);
    void SetOutlineColor(Color color);

    /// The rectangle in which the text is set.
    virtual Rect Box() const = 0;
    const ShapedText& Shaped() const;
    const TextLayout& Layout() const;
    /// Whether the text needs more room than the box has, even after best fit.
    bool Overflows() const { return Layout().overflows; }
    bool CutsAWord() const { return Layout().cutsAWord; }
    /// At the full font size: the width without wrapping, and the height when wrapped to the box.
    float PreferredWidth() const { return TextLayout::Measure(Shaped(), Style()).x; }
    float PreferredHeight() const { return TextLayout::Measure(Shaped(), Style(), Box().width).y; }

    // These measure another text in this label's style.

    ShapedText Shape(std::string_view text) const;
    float PreferredWidthOf(std::string_view text) const { return TextLayout::Measure(Shape(text), Style()).x; }
    /// The size that best fit would choose, whether it is on or not.
    float BestFitSizeOf(std::string_view text) const;

    /// Draws the glyphs of these characters into the atlas now, at the full font size and in each coat that this
    /// label paints, so that the frame that first shows them only places them.
    void WarmGlyphs(std::string_view characters) const;
    /// The same, but drawn on a thread of the atlas, and placed on its pages only when first asked for.
    void DrawGlyphsAhead(std::string_view characters) const;
    /// What WarmGlyphs asks of the atlas.
    std::vector<GlyphRequest> GlyphsOf(std::string_view characters) const;

protected:
    ~Label() = default;

    std::vector<GlyphQuad> BuildQuads(Color color) const;
    /// The quads must be built again; if `resized`, the text may also take other room than before.
    virtual void OnLabelChanged(bool resized) = 0;

private:
    template <class>
    friend struct Reflect;

    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        mLayout_.reset();
        OnLabelChanged(true);
    }
    void ForgetShape();

    std::string mText_;
    std::optional<std::string> mPattern_;
    float mSize_ = 28.f;
    bool mBold_ = true;
    bool mRichText_ = true;
    TextAlign mAlign_ = TextAlign::eCenter;
    VerticalAlign mVerticalAlign_ = VerticalAlign::eMiddle;
    float mLineSpacing_ = 1.f;
    bool mWrap_ = true;
    TextOverflow mOverflow_ = TextOverflow::eShow;
    bool mBestFit_ = true;
    float mMinSize_ = 14.f;
    bool mRightToLeftAlignsRight_ = true;
    bool mHangingIndent_ = false;
    bool mGradient_ = false;
    Color mGradientTop_;
    Color mGradientBottom_;
    float mOutline_ = 0.f;
    Color mOutlineColor_ = kBlack;
    Vec2 mShadow_{0.f};
    Color mShadowColor_ = kBlack.WithAlpha(0.6f);

    bool mFormatted_ = false;
    std::vector<std::pair<std::string, std::string>> mDrawnAs_;
    mutable std::optional<ShapedText> mShaped_;
    std::vector<std::pair<std::string, ShapedText>> mShapedAhead_;
    mutable std::optional<TextLayout> mLayout_;
    mutable Rect mLayoutBox_;
};

}  // namespace engine

/// For the REGISTER_CLASS of a component that is a Label.
#define ENGINE_LABEL_FIELDS                                                                                           \
    mText_, mPattern_, mSize_, mBold_, mRichText_, mAlign_, mVerticalAlign_, mLineSpacing_, mWrap_, mOverflow_,       \
        mBestFit_, mMinSize_, mRightToLeftAlignsRight_, mHangingIndent_, mGradient_, mGradientTop_, mGradientBottom_, \
        mOutline_, mOutlineColor_, mShadow_, mShadowColor_
