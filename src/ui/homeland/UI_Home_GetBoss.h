#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

struct HL_BossData;
struct HomelandBossData;

/// A guardian that the player does not have yet: its picture, and for one that a stage opens, the stage.
class UI_Home_GetBoss final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Home_GetBoss";

    void InitWith(std::shared_ptr<HL_BossData> boss);
    void Init() override;

    std::shared_ptr<HL_BossData> mData_;
    std::shared_ptr<HomelandBossData> mHomelandBossData_;

private:
    void OnDisposed() override;
    void CloseWindow();

    View<Button> Btn_Close{this, "Btn_Close"};
    /// Buys nothing: it only closes, as the close button does.
    View<Button> Btn_CostGem{this, "Btn_CostGem"};
    View<Image> Bg_Boss{this, "Bg_Boss"};
    View<Image> Icon_Boss{this, "Icon_Boss"};
    View<Text> Text_How_Get{this, "Text_How_Get"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Desc{this, "Text_Desc"};
};
