#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class AvatarData;

/// One avatar of the picker. A tap on it, unless it is the one highlighted, tells the picker by "Avatar_Change".
class AvatarItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "AvatarItemSAComponent";

    void InitWithData(std::shared_ptr<AvatarData> data) { mData = std::move(data); }
    /// Highlights the cell exactly when it shows that avatar.
    void RefreshState(int selectedIndex);

    std::shared_ptr<AvatarData> mData;
    int mSelectedIndex = -1;

    View<Button> SrcType{this, "."};
    View<Image> Avatar_icon{this, "Avatar_icon"};
    View<Node> Bg_Avatar_Select{this, "Bg_Avatar_Select"};

private:
    void OnStart() override;
};

/// The choice of a profile picture among the unlocked avatars. The choice is applied as the picker closes: through
/// the server, whose answer the profile and the top bar wait for, or at once when playing without it.
class UI_SelectAvatar final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_SelectAvatar";

    void Init() override;

    int mCurSelectedIndex = 0;
    std::vector<Handle<AvatarItemSAComponent>> mAvatarItemList;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<AvatarItemSAComponent> AvatarItem{this, "AvatarItem"};

private:
    void OnDisposed() override;
    void OnAvatarChange(const std::string& text);
    void CloseAndApply();
};
