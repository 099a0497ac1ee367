#pragma once

#include <string>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A homeland platform of an opponent's card: its number, its figures as the owner wrote them, and its lock.
class PlatformSAComponent final : public Component {
public:
    /// An id of 0 or less leaves the number as it was.
    void InitWith(bool isLock, int id, const std::string& atk, const std::string& hp);

    View<Node> Lock{this, "Lock"};
    View<Text> Text_PlatformNum{this, "Text_PlatformNum"};
    View<Text> Text_TMP_HpNum{this, "Text_TMP_HpNum"};
    View<Text> Text_TMP_AtkNum{this, "Text_TMP_AtkNum"};
};
