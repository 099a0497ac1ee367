#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Tells what a stage has opened of the homeland: a platform, shown at level 1 in its grade's frame, and a boss, each
/// part only when it is given.
class UI_Home_Unlock final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Home_Unlock";

    void Init() override;
    /// Rows of the platform and boss tables; a negative row shows no part.
    void InitWith(int level, int platformIndex, int bossIndex);

private:
    void OnDisposed() override;
    Routine RefreshIcon(std::string path);

    View<Text> Text{this, "Text"};
    View<Node> Bg_Unlock_Platform{this, "Bg_Unlock_Platform"};
    View<Node> Platform_View{this, "Platform_View"};
    View<engine::Text> Text_Desc_2{this, "Text_Desc_2"};
    View<Node> Bg_Unlock_Boss{this, "Bg_Unlock_Boss"};
    /// The frame of the guardian's quality.
    View<Image> Bg_Boss_Frame{this, "Bg_Boss_Frame"};
    View<Image> Icon_Boss{this, "Icon_Boss"};
    View<engine::Text> Text_Desc_1{this, "Text_Desc_1"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};

    int mLevel_ = 0;
    int mPlatformDataIndex_ = 0;
    int mBossDataIndex_ = 0;
};
