#pragma once

#include <filesystem>
#include <optional>

#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// The compact player bar at the top of feature windows: avatar in its membership frame, level and experience, and
/// the stamina, gem and gold counts, kept current by refresh events. Tapping the avatar opens the player's profile.
class TopMenu final : public Component {
public:
    void InitUI();
    void RefreshAvatar();
    void RefreshTopInfo();

    /// The name under which a social-login picture is kept: the address after its last "/", at most its last 20
    /// characters.
    static std::string FbImageFileName(std::string_view address);
    /// That file in the pictures' folder; nothing for an address whose name is empty, "." or "..", which would name
    /// the folder or the one above it.
    static std::optional<std::filesystem::path> FbImagePath(std::string_view address);

    View<Button> Btn_PlayerInfo{this, "Btn_PlayerInfo"};
    View<Image> Img_Avatar{this, "Img_Avatar"};
    View<Image> Img_Normal{this, "Img_Normal"};
    View<Image> Img_Silver{this, "Img_Silver"};
    View<Image> Img_Gold{this, "Img_Gold"};
    View<Image> Img_Super{this, "Img_Super"};
    View<Slider> Slider_Exp{this, "Slider_Exp"};
    /// Its template text is the level's format, with one placeholder.
    View<Text> Text_PlayerLevel{this, "Text_PlayerLevel"};
    View<Image> Icon_Sp{this, "Icon_Sp"};
    View<Image> Icon_Coin{this, "Icon_Coin"};
    View<Image> Icon_Gem{this, "Icon_Gem"};
    View<Text> Text_SpNum{this, "Text_SpNum"};
    View<Text> Text_CoinNum{this, "Text_CoinNum"};
    View<Text> Text_GemNum{this, "Text_GemNum"};

    /// Whether tapping the avatar opens the profile. Cleared for the bar's life when the plane upgrade window is open.
    bool PopPlayerInfo = true;
    /// The social-login picture's address, and the file it is kept in.
    std::string mFbImageUrl;
    std::string mFbImageFile_;

private:
    void OnCreate() override;
    void OnStart() override;
    void ShowFrames();
    void OpenPlayerInfo();
    void EvenCounts();

    std::string mLevelFormat_;
    /// The counts' size in the prefab, the most that they are drawn at.
    float mCountSize_ = 24.f;
};
