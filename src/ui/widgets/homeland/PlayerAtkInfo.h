#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class PlayerInfo;
class DefenceInfo;

/// A line of the home base's raid log: the attacker's avatar in its membership frame, the name, and one mark per fight,
/// held or broken. The hub window clones the line's template for each attacker.
class PlayerAtkInfo final : public Component {
public:
    /// Asks the server for the attacker's profile; only a profile that arrives fills the line.
    void InitWith(const std::string& uuid, std::vector<bool> defeats);
    void InitUI();
    void RefreshAvatar();
    /// Adds one mark per fight under the template's parent. Filled once: a second run adds a second set.
    void RefreshDefeatStatus();

    View<Node> Bg_Avatar_Nomal{this, "Bg_Avatar_Nomal"};
    View<Node> Bg_Avatar_Silver{this, "Bg_Avatar_Silver"};
    View<Node> Bg_Avatar_Gold{this, "Bg_Avatar_Gold"};
    View<Node> Bg_Avatar_Super{this, "Bg_Avatar_Super"};
    View<Image> Avatar{this, "Avatar"};
    View<Text> Name_Normal{this, "Name_Normal"};
    View<Text> Name_Gold{this, "Name_Gold"};
    View<Text> Name_Silver{this, "Name_Silver"};
    View<Text> Name_Super{this, "Name_Super"};
    View<DefenceInfo> Result_Pics{this, "Result_Pics"};

    std::shared_ptr<PlayerInfo> mPlayerInfo_;
    /// Per fight, whether the base was beaten.
    std::vector<bool> mDefeatList_;
};
