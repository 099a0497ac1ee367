/*
 * Edits a UTF-8 string through caret positions that count code points. Update reads the
 * keystrokes, and Insert and EraseTo build a changed copy that Commit stores before it reports the
 * change. Each caret move runs ShowText, which gives the label only the part of the text round the
 * caret; mFirstShown_ translates between positions in the label and in the whole text. LateUpdate
 * then places the caret or the selection by the label's layout.
 */
#include "engine/ui/text/InputField.h"

#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/text/CaretGraphic.h"
#include "engine/ui/text/Text.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 2.f;
// The caret is shown for this many frames, then hidden for as many.
constexpr int kBlinkFrames = 32;
constexpr float kSelectionAlpha = 0.35f;
constexpr char32_t kDelete = 0x7F;

/// The characters from `begin` up to `end`.
struct Stretch {
    size_t begin = 0;
    size_t end = 0;
};

/// As much of one long line as the label holds, from `first` if that shows the caret and wastes no room.
Stretch ShownOfLine(const Text& label, const ShapedText& text, size_t first, size_t caret) {
    const auto& characters = text.Characters();
    // The room is counted in font sizes, to compare with the advances of the shaped text.
    const float room = label.Box().width / label.FontSize();
    if (room <= 0.f) return {0, characters.size()};
    // Walks back from `end` while the characters still fit, and gives the earliest start from
    // which everything up to `end` shows.
    const auto earliestShowing = [&](size_t end) {
        for (float width = 0.f; end > 0 && (width += characters[end - 1].advance) <= room;) --end;
        return end;
    };
    // The inner minimum moves the start back if the caret lies before it or room would stay empty
    // at the end; the outer maximum moves it on until the caret fits. With room for 5 of 10
    // equally wide characters, first 8 and caret 10 give a start of 5.
    first = std::max(std::min({first, caret, earliestShowing(characters.size())}), earliestShowing(caret));
    size_t end = first;
    for (float width = 0.f; end < characters.size() && (width += characters[end].advance) <= room;) ++end;
    // Adding the widths in the other order can round differently, so the end is held at the caret
    // or beyond.
    return {first, std::max(end, caret)};
}

/// From the first line that keeps the caret in view; the label cuts off the rest.
Stretch ShownOfLines(const Text& label, const ShapedText& text, size_t first, size_t caret) {
    TextStyle style = label.Style();
    // The layout must hold the lines that do not fit too, or the caret could lie on one that is
    // missing.
    style.overflow = TextOverflow::eShow;
    const TextLayout layout = TextLayout::Set(text, style, label.Box());
    const float caretBottom = layout.CaretAt(text, caret).y;
    for (const TextLayout::Line& line : layout.lines) {
        const bool holdsCaret = line.bounds.y <= caretBottom;
        const bool showsCaret = line.bounds.Max().y - caretBottom <= label.Box().height;
        if (holdsCaret || (line.end > first && showsCaret)) return {line.begin, text.Characters().size()};
    }
    return {};
}

std::vector<Rect> BoxesOf(const TextLayout& layout, Stretch selected) {
    std::vector<Rect> boxes;
    for (const TextLayout::Line& line : layout.lines) {
        // Cuts the selection to this line; a line outside it adds no box.
        for (size_t i = std::max(line.begin, selected.begin); i < std::min(line.end, selected.end); ++i) {
            const TextLayout::Character& character = layout.characters[i];
            boxes.push_back({character.origin.x, line.bounds.y, character.advance, line.bounds.height});
        }
    }
    return boxes;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    std::u32string kept;
    int length = 0;
    for (const char32_t character : ToUtf32(text)) {
        length += Utf16Length(ToUtf8(std::u32string(1, character)));
        // Stops at the first character that goes over the limit, so one that takes two units is
        // kept whole or dropped whole.
        if (mCharacterLimit_ > 0 && length > mCharacterLimit_) break;
        kept += character;
    }
    if (ToUtf8(kept) != mText_) Commit(kept, kept.size());
}

void InputField::Focus() {
    if (mFocused_ || !IsRunning() || !IsInteractable()) return;
    // Selecting first lets another field end its editing.
    Select();
    mFocused_ = true;
    Input::SetTextEntry(true);
    MoveCaret(mText_.size());
}

void InputField::Unfocus() {
    // Several paths lead here, such as Enter, deselecting and disabling; the exchange lets only
    // the first of them report the end of the editing.
    if (!std::exchange(mFocused_, false)) return;
    Input::SetTextEntry(false);
    if (mCaretGraphic_) mCaretGraphic_->Show({}, mCaretColor_);
    MoveCaret(0);
    OnEndEdit(std::string(mText_));
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!Accepts(event)) return;
    // Taken before Focus, which moves the caret to the end and can thereby change the part of the
    // text under the finger.
    const std::optional<size_t> position = PositionAt(event.position);
    Focus();
    if (position) MoveCaret(*position);
}

void InputField::OnDrag(const PointerEvent& event) {
    const auto position = mFocused_ ? PositionAt(event.position) : std::nullopt;
    if (!position) return;
    // The anchor stays where the press put it, so the selection grows from there.
    mCaret_ = std::min(*position, ToUtf32(mText_).size());
    ShowText();
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    if (!mLabel_) throw std::logic_error("the input field " + GetNode().Path() + " has no label");
    // Tags that the player types stay plain characters, so positions in the label match those in
    // the text.
    mLabel_->SetRichText(false);
    mLabel_->SetBestFit(false);
    mLabel_->SetWrap(mContent_ == InputContent::eLines);
    mLabel_->SetOverflow(TextOverflow::eTruncate);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    Unfocus();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!IsInteractable()) Unfocus();
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // A stroke can end the editing, and those after it in the same frame must not change the
        // text any more.
        if (!mFocused_) return;
        stroke.text.empty() ? Press(stroke.key) : Insert(stroke.text);
    }
}

void InputField::LateUpdate() {
    if (mLabel_->Box().Size() != mShownInSize_) ShowText();
    if (mFocused_) ShowCaret();
}

void InputField::Press(Key key) {
    const std::u32string text = ToUtf32(mText_);
    const size_t before = mCaret_ > 0 ? mCaret_ - 1 : 0;
    const bool hasSelection = SelectionLength() > 0;
    switch (key) {
        case Key::eEnter:
            return mContent_ == InputContent::eLines ? Insert("\n") : Unfocus();
        case Key::eBack:
            return Unfocus();
        case Key::eBackspace:
            return EraseTo(before);
        case Key::eDelete:
            // At the end of the text this removes nothing: with 3 characters the stretch runs from
            // 3 to 4, erase finds none there, and Commit puts the caret back to 3.
            return EraseTo(mCaret_ + 1);
        case Key::eLeft:
            return MoveCaret(hasSelection ? SelectionBegin() : before);
        case Key::eRight:
            return MoveCaret(hasSelection ? SelectionBegin() + SelectionLength() : mCaret_ + 1);
        case Key::eHome:
            return MoveCaret(0);
        case Key::eEnd:
            return MoveCaret(text.size());
        case Key::ePaste:
            return Insert(Input::Clipboard());
        case Key::eSelectAll:
            // MoveCaret also sets the anchor, so the anchor can go to 0 only afterwards.
            MoveCaret(text.size());
            mSelectionAnchor_ = 0;
            return;
        case Key::eCopy:
        case Key::eCut:
            if (hasSelection) Input::SetClipboard(ToUtf8(text.substr(SelectionBegin(), SelectionLength())));
            if (key == Key::eCut) EraseTo(mCaret_);
            return;
        default:
            return;
    }
}

void InputField::Insert(std::string_view typed) {
    size_t caret = SelectionBegin();
    std::u32string text = ToUtf32(mText_).erase(caret, SelectionLength());
    for (const char32_t character : ToUtf32(typed)) {
        // Each character is checked against the copy with those before it already in, so a paste
        // is taken in part: "3a4" in an empty integer field gives "34".
        if (Admits(text, caret, character)) text.insert(caret++, 1, character);
    }
    // If nothing was admitted, the text and the selection stay as they were.
    if (caret > SelectionBegin()) Commit(text, caret);
}

void InputField::EraseTo(size_t position) {
    // Without a selection, the stretch is made one by moving the anchor, so both cases share the
    // erasing below.
    if (SelectionLength() == 0) mSelectionAnchor_ = position;
    Commit(ToUtf32(mText_).erase(SelectionBegin(), SelectionLength()), SelectionBegin());
}

bool InputField::Admits(const std::u32string& text, size_t position, char32_t character) const {
    const bool isControl = character < U' ' || character == kDelete;
    if (isControl && !(character == U'\n' && mContent_ == InputContent::eLines)) return false;
    // A character that no font has would show as an empty box; the joiners and selectors show nothing anyway.
    const bool isFormat = (character >= 0x200B && character <= 0x200F) || (character >= 0xFE00 && character <= 0xFE0F);
    if (!isControl && !isFormat && !Use<FontLibrary>().CanDraw(character)) return false;
    if (mContent_ == InputContent::eInteger) {
        const bool isDigit = character >= U'0' && character <= U'9';
        // The first place takes a digit or a minus, but nothing in front of a minus that is there;
        // later places take digits only.
        if (position == 0 ? text.starts_with(U'-') || !(isDigit || character == U'-') : !isDigit) return false;
    }
    if (mCharacterLimit_ > 0 && Utf16Length(ToUtf8(text + character)) > mCharacterLimit_) return false;
    return !mFilter_ || mFilter_(ToUtf8(text), character);
}

void InputField::Commit(const std::u32string& text, size_t caret) {
    const std::string before = std::exchange(mText_, ToUtf8(text));
    // MoveCaret limits the caret by mText_ and shows it, so the new text has to be stored already.
    // Without focus the label shows the beginning.
    MoveCaret(mFocused_ ? caret : 0);
    if (mText_ == before) return;
    for (const MethodCall& call : mOnChange_) call.SendFrom(GetNode());
    // Handlers get a copy, which stays whole if one of them sets the text again.
    OnValueChanged(std::string(mText_));
}

void InputField::MoveCaret(size_t position) {
    mCaret_ = mSelectionAnchor_ = std::min(position, ToUtf32(mText_).size());
    // Restarts the blinking, so the caret is visible right after a move.
    mFramesSinceMove_ = 0;
    ShowText();
}

std::optional<size_t> InputField::PositionAt(Vec2 screenPoint) const {
    const std::optional<Vec2> point = mLabel_->GetRect().ScreenToLocal(screenPoint);
    if (!point) return {};
    return mFirstShown_ + mLabel_->Layout().CaretNear(mLabel_->Shaped(), *point);
}

void InputField::ShowText() {
    const auto findShown = mContent_ == InputContent::eLines ? ShownOfLines : ShownOfLine;
    const Stretch shown = findShown(*mLabel_, mLabel_->Shape(mText_), mFirstShown_, mCaret_);
    mFirstShown_ = shown.begin;
    mShownInSize_ = mLabel_->Box().Size();
    mLabel_->SetText(ToUtf8(ToUtf32(mText_).substr(shown.begin, shown.end - shown.begin)));
    if (mPlaceholder_) mPlaceholder_->SetActive(mText_.empty());
}

void InputField::ShowCaret() {
    if (!mCaretGraphic_) {
        // Not below the label, whose children belong to it.
        mCaretGraphic_ = Node::Create("Caret", GetNode())->AddComponent<CaretGraphic>();
        mCaretGraphic_->SetHitTarget(false);
    }
    // Gives 0 for positions before the shown part, where a plain subtraction would wrap round:
    // with mFirstShown_ at 5, 8 becomes 3 and 3 becomes 0.
    const auto inLabel = [&](size_t position) { return position - std::min(position, mFirstShown_); };
    const TextLayout& layout = mLabel_->Layout();
    std::vector<Rect> boxes =
        BoxesOf(layout, {inLabel(SelectionBegin()), inLabel(SelectionBegin() + SelectionLength())});
    const Color color = boxes.empty() ? mCaretColor_ : mCaretColor_.WithAlpha(kSelectionAlpha);
    // Counts 0 to 31 show the caret and 32 to 63 hide it. The count stands still while boxes mark
    // a selection.
    if (boxes.empty() && mFramesSinceMove_++ / kBlinkFrames % 2 == 0) {
        boxes.push_back(layout.CaretAt(mLabel_->Shaped(), inLabel(mCaret_)));
        boxes.back().width = kCaretWidth;
    }
    // The boxes are in the label's space, but the graphic hangs below the field's node, so they go
    // through world space.
    const auto convert = [&](Vec2 point) {
        return Vec2(mCaretGraphic_->GetNode().ToLocal(mLabel_->GetNode().ToWorld(Vec3(point, 0.f))));
    };
    for (Rect& box : boxes) box = Rect::FromCorners(convert(box.Min()), convert(box.Max()));
    mCaretGraphic_->Show(std::move(boxes), color);
}

}  // namespace engine

REGISTER_ENUM(engine::InputContent, eLine, eLines, eInteger);
REGISTER_CLASS(engine::InputField, engine::Selectable, mText_, mContent_, mCharacterLimit_, mLabel_, mPlaceholder_,
               mCaretColor_, mOnChange_);
