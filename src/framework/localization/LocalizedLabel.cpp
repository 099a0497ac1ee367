/*
 * Puts localized text into the Text component beside it, by two paths. OnCreate sets the pattern
 * and remembers the text, and the first OnEnable fills the label if that text is untouched;
 * setting a key from code writes at once. Only the second path re-wraps for right-to-left
 * languages.
 */
#include "framework/localization/LocalizedLabel.h"

#include "engine/core/data/Register.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/localization/RightToLeftWrap.h"

namespace {

std::string WithLineFeeds(std::string_view text) {
    return ReplaceAll(text, "</n>", "\n");
}

}  // namespace

Handle<engine::Text> LocalizedLabel::Text() {
    if (!_text) _text = GetComponent<engine::Text>();
    return _text;
}

void LocalizedLabel::LocalizerTextID(std::string_view key) {
    if (key.empty()) return;
    _localizerTextID.name = key;
    engine::Text& widget = *Text();
    // Asks for no fallback, so that a missing key can be told from a real text.
    const std::optional<std::string> stored = Localizer::Get(_localizerTextID.name, false);
    if (!stored) {
        if (widget.GetText().empty()) widget.SetText(_localizerTextID.name);
        return;
    }
    const std::string text = WithLineFeeds(*stored);
    // The pattern gets the text before the re-wrap; only the shown text is wrapped.
    widget.SetPattern(text);
    widget.SetText(_wrap && Localizer::IsRightToLeft() ? WrapRightToLeft(text, widget, WrapFontSize()) : text);
}

void LocalizedLabel::AR_force_align_right(bool force) {
    if (force == _AR_force_align_right) return;
    _AR_force_align_right = force;
    // Switching off does not restore the earlier alignment.
    if (force) AlignRightInRightToLeft();
}

void LocalizedLabel::AlignRightInRightToLeft() {
    if (Localizer::IsRightToLeft()) Text()->SetAlign(TextAlign::eRight);
}

std::string LocalizedLabel::LocalizedText() const {
    return _localizerTextID.name.empty() ? std::string() : WithLineFeeds(Localizer::Get(_localizerTextID.name));
}

std::string LocalizedLabel::LocalizedText(int count) const {
    return _localizerTextID.name.empty() ? std::string()
                                         : WithLineFeeds(Localizer::GetPlural(count, _localizerTextID.name));
}

void LocalizedLabel::OnCreate() {
    // A window may fill in a label that is still hidden.
    if (!_localizerTextID.name.empty()) Text()->SetPattern(LocalizedText());
    // OnEnable compares against this: if a window writes "Gold" over "Label" before the first
    // enabling, the texts differ and "Gold" stays.
    _textAtCreate = Text()->GetText();
    // A template's switch counts as set when the label is made: nothing else would ever apply it.
    if (_AR_force_align_right) AlignRightInRightToLeft();
}

void LocalizedLabel::OnEnable() {
    if (_hasLoad || _localizerTextID.name.empty()) return;
    // Set even if the text is then left alone, so hiding and showing the label again never
    // overwrites it.
    _hasLoad = true;
    // Whatever a window wrote into the label while it was hidden, formatted or not, stays.
    if (!Text()->IsFormatted() && Text()->GetText() == _textAtCreate) Text()->SetText(LocalizedText());
}

float LocalizerUITextGUI::WrapFontSize() {
    // Wraps at a whole size: 23.6 counts as 23.
    return std::trunc(Text()->FontSize());
}

float LocalizerRichTextGUI::WrapFontSize() {
    return Text()->FontSize();
}

// The listed fields are the template's settings; the load flag, the remembered text and the cached
// handle are run-time state and stay out.
REGISTER_CLASS(LocalizedLabel, Component, _localizerTextID, _AR_force_align_right, _wrap);
REGISTER_CLASS(LocalizerUITextGUI, LocalizedLabel);
REGISTER_CLASS(LocalizerRichTextGUI, LocalizedLabel);
