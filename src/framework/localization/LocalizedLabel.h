#pragma once

#include <string>
#include <string_view>

#include "framework/Prelude.h"
#include "framework/localization/TextKey.h"

namespace engine {
class Text;
}

/// Fills the Text on its node with the text of a key, once, when it is first enabled. It does not follow a change of
/// language: the windows are made anew then.
class LocalizedLabel : public Component {
public:
    Handle<engine::Text> Text();

    const std::string& LocalizerTextID() const { return _localizerTextID.name; }
    /// Shows the key's text at once. A missing key shows itself only in an empty label; an empty key is ignored.
    void LocalizerTextID(std::string_view key);

    /// Whether a key that is set from code gets the right-to-left re-wrap.
    bool Wrap() const { return _wrap; }
    void Wrap(bool wrap) { _wrap = wrap; }

    bool AR_force_align_right() const { return _AR_force_align_right; }
    /// Switching it on in Arabic aligns the label to the right, for good. A template that has it on is aligned so
    /// when it is made, also a label with no key, whose text a window fills in.
    void AR_force_align_right(bool force);

protected:
    /// With real line feeds; the key itself when it has no text.
    std::string LocalizedText() const;
    /// The form of the text that agrees with a count, as `Localizer::GetPlural` chooses it.
    std::string LocalizedText(int count) const;

private:
    friend Reflect<LocalizedLabel>;

    void OnCreate() override;
    void OnEnable() override;
    virtual float WrapFontSize() = 0;
    void AlignRightInRightToLeft();

    TextKey _localizerTextID;
    bool _AR_force_align_right = false;
    bool _wrap = true;
    bool _hasLoad = false;
    std::string _textAtCreate;
    Handle<engine::Text> _text;
};

/// The usual localized label.
class LocalizerUITextGUI final : public LocalizedLabel {
public:
    /// For use as a pattern, also before the label has been enabled. Empty without a key.
    std::string GetLocalizeredText() const { return LocalizedText(); }
    /// The same pattern in the form that agrees with `count` where the language gives its noun forms by count.
    std::string GetCountedText(int count) const { return LocalizedText(count); }

private:
    float WrapFontSize() override;
};

/// A localized label whose font size may be fractional.
class LocalizerRichTextGUI final : public LocalizedLabel {
private:
    float WrapFontSize() override;
};
