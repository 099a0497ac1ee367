#pragma once

#include "framework/Prelude.h"
#include "framework/localization/TextKey.h"

/// A picture or a mark that points along its row, as the arrow from a value to the next or a "›" that leads on: the
/// mirror of a window for a language that reads from the right turns it to point the other way, as it turns the row.
/// A picture is flipped; a label, which is drawn upright, shows the text of its turned key instead.
class PointsAlongTheRow final : public Component {
public:
    const TextKey& TurnedKey() const { return _turnedKey; }

private:
    friend Reflect<PointsAlongTheRow>;

    TextKey _turnedKey;
};
