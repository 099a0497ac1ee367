#pragma once

#include <string>
#include <string_view>

#include "data/items/ItemType.h"
#include "engine/core/runtime/Routine.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Makes a gain of gold, gems, stamina or rank experience seen: small icons burst out round a point and fly to the
/// matching counter of a copy of the top bar, and each one counts its share in as it lands. One window to an amount;
/// it closes itself. Experience reaches the rank here, as the icons land, and nowhere else.
class UI_CollectItem final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_CollectItem";
    static constexpr float kBarSeconds = 0.4f;
    static constexpr float kSettleSeconds = 2.f;

    /// Call at once after creating the window. `needTitle` slides the bar into view; `isAddStorage` adds the amount
    /// first, shown late so that the icons count it in.
    void InitWithData(ItemType mType, int tCount, bool needTitle, bool isAddStorage, std::string_view diamondEventName);

    /// How many icons an amount flies as, and what each one carries; the last also carries the remainder.
    struct Shares {
        int icons = 0;
        int each = 0;
        int remainder = 0;
    };
    static Shares SharesOf(ItemType type, int amount);
    /// The template of the icons, by kind.
    static std::string_view TemplateOf(ItemType type);

    /// The icons burst out of the bar itself rather than from the middle of the screen: for a gain shown over a
    /// window, whose content they would otherwise cross on their way up.
    void BurstFromBar() { mBurstFromBar_ = true; }

    void Init() override;
    void ShowLog(std::string_view text) const;

private:
    Routine Fly(float delay);
    void Land(const Handle<Node>& icon, int share);
    void RedrawBar();
    void BringInBarIfCovered();
    void ShowAvatar();
    Handle<Node> Destination() const;

    ItemType mType = ItemType::eGold;
    int showCount = 0;
    int averageCount = 0;
    int tempCount = 0;
    bool topTag = false;
    bool mBurstFromBar_ = false;
    /// Without the bar: the pop-ups open when the icons set out.
    int mPopUpsAtStart_ = 0;
    Handle<Node> protoObj;
    Handle<Node> objTrans;
    float bgH = 0.f;
    std::string mRankLvStr;

    View<UiRect> Background{this, "Background"};
    View<Slider> Bg_Exp{this, "Bg_Exp"};
    View<Text> Text_TMP_PlayerLevel{this, "Text_TMP_PlayerLevel"};
    View<Node> Bg_Level{this, "Bg_Level"};
    View<Node> Bg_Level_Normal{this, "Bg_Level_Normal"};
    View<Node> Bg_Level_Silver{this, "Bg_Level_Silver"};
    View<Node> Bg_Level_Glod{this, "Bg_Level_Glod"};
    View<Node> Bg_Level_Super{this, "Bg_Level_Super"};
    View<Image> Img_Avatar{this, "Img_Avatar"};
    View<Node> Icon_Sp{this, "Icon_Sp"};
    View<Text> Text_TMP_SpNum{this, "Text_TMP_SpNum"};
    View<Node> Icon_Coin{this, "Icon_Coin"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Node> Icon_Gem{this, "Icon_Gem"};
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};
    View<Node> StartPos{this, "StartPos"};
    View<Node> StartPos_Bar{this, "StartPos_Bar"};
};
