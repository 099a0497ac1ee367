#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ItemData;
class ItemNormal;

/// Shows one special item from a task chest, an epic treasure ticket or a board-game dice, by its name and with what
/// it is for. It adds the item to storage as it opens, and its button leads straight to the event that uses the item.
class UI_GotItem_HaveDesc final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_GotItem_HaveDesc";

    void InitWithData(std::shared_ptr<ItemData> data) { mData = std::move(data); }
    void Init() override;
    void ShowLog(std::string_view text) const;

    /// Set by the opener before the window starts.
    std::shared_ptr<ItemData> mData;

private:
    void OnDisposed() override;
    void GoToUse();
    void CloseWindow();

    Handle<ItemNormal> mItem;

    View<Node> ItemGroup{this, "ItemGroup"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Node> Text_Desc_Dice{this, "Text_Desc_Dice"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Text_Close{this, "Text_Close"};
    View<Button> Btn_GoToUse{this, "Btn_GoToUse"};
    View<Node> Text_GoToUse{this, "Text_GoToUse"};
};
