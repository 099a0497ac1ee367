/*
 * Reads a text widget's string, going through the localizer when a label sits beside it, and
 * writes a string to a widget after the localizer has adapted it to that widget.
 */
#include "framework/ui/display/TextExtensions.h"

#include "engine/ui/text/Text.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/Localizer.h"

std::optional<std::string> RichTextGUIExtenstion::GetLocalText(const Text& widget) {
    const Handle<LocalizerRichTextGUI> label = widget.GetComponent<LocalizerRichTextGUI>();
    return label ? Localizer::Get(label->LocalizerTextID(), false) : widget.GetText();
}

void OrvelEngineTextExtention::SetText(Text& widget, std::string_view text) {
    widget.SetText(Localizer::GetARText(text, widget));
}
