#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene/Event.h"
#include "engine/ui/controls/MethodCall.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class CaretGraphic;
class Text;
enum class Key;

enum class InputContent { eLine, eLines, eInteger };

/// A text that the player can edit. A tap begins the editing; Enter, the back key or a press elsewhere ends it.
/// Its label shows as much of the text as fits, around the caret.
class InputField final : public Selectable, public ClickHandler, public DragHandler {
public:
    /// Gets the text so far, without what is selected, and one typed or pasted character.
    using CharacterFilter = std::function<bool(const std::string& text, char32_t character)>;

    /// Also for a change from code.
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return mText_; }
    /// Cut to the character limit. The caret goes to the end.
    void SetText(std::string_view text);
    /// In UTF-16 units; 0 for none.
    int CharacterLimit() const { return mCharacterLimit_; }
    void SetCharacterFilter(CharacterFilter filter) { mFilter_ = std::move(filter); }
    void SetCaretColor(Color color) { mCaretColor_ = color; }
    Color CaretColor() const { return mCaretColor_; }
    Handle<Text> GetLabel() const { return mLabel_; }

    /// Begins the editing, with the caret at the end.
    void Focus();
    void Unfocus();
    bool IsFocused() const { return mFocused_; }

    void OnPointerDown(const PointerEvent& event) override;
    /// Keeps the tap from whatever lies behind the field.
    void OnPointerClick(const PointerEvent& event) override {}
    void OnDrag(const PointerEvent& event) override;

private:
    friend Reflect<InputField>;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDeselect() override { Unfocus(); }
    void Update() override;
    void LateUpdate() override;

    void Press(Key key);
    /// Puts the typed text in the place of the selection.
    void Insert(std::string_view typed);
    /// Removes the selection, or else the stretch from the caret to that position.
    void EraseTo(size_t position);
    bool Admits(const std::u32string& text, size_t position, char32_t character) const;
    void Commit(const std::u32string& text, size_t caret);
    void MoveCaret(size_t position);
    std::optional<size_t> PositionAt(Vec2 screenPoint) const;
    size_t SelectionBegin() const { return std::min(mCaret_, mSelectionAnchor_); }
    size_t SelectionLength() const { return std::max(mCaret_, mSelectionAnchor_) - SelectionBegin(); }

    void ShowText();
    void ShowCaret();

    std::string mText_;
    InputContent mContent_ = InputContent::eLine;
    int mCharacterLimit_ = 0;
    Handle<Text> mLabel_;
    /// Shown while the text is empty.
    Handle<Node> mPlaceholder_;
    Color mCaretColor_ = kWhite;
    std::vector<MethodCall> mOnChange_;

    CharacterFilter mFilter_;
    bool mFocused_ = false;
    /// Positions count code points. What lies between the anchor and the caret is selected.
    size_t mCaret_ = 0;
    size_t mSelectionAnchor_ = 0;
    size_t mFirstShown_ = 0;
    Vec2 mShownInSize_{0.f};
    int mFramesSinceMove_ = 0;
    Handle<CaretGraphic> mCaretGraphic_;
};

}  // namespace engine
