#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ItemData;

/// A booster from the bag: its name, grade, what it does and for how long, and the button that puts it into the slot
/// that the defence window works on. A kind runs in one slot at a time; a slot whose booster still runs asks first.
class UI_Home_BoosterPop final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Home_BoosterPop";

    void Init() override;
    void SetData(std::shared_ptr<ItemData> data, bool showEquip, int platIndex);

private:
    void OnDisposed() override;
    void FillTime();
    void Equip();
    /// Puts the booster into the slot on the server, and tells the defence window.
    static void Send(const Handle<UI_Home_BoosterPop>& self, int itemType, int slot);

    View<Text> Text_TMP_BoosterName{this, "Text_TMP_BoosterName"};
    View<Text> Text_TMP_Quality{this, "Text_TMP_Quality"};
    View<Text> Text_TMP_Desc_Booster{this, "Text_TMP_Desc_Booster"};
    View<Text> Text_TMP_Time{this, "Text_TMP_Time"};
    View<Image> Bg_Booster{this, "Bg_Booster"};
    View<Image> Icon_Booster{this, "Icon_Booster"};
    View<Node> Icon_Sp{this, "Icon_Sp"};
    View<Button> Btn_Equip{this, "Btn_Equip"};
    View<Button> Btn_Equip_Close{this, "Btn_Equip_Close"};

    std::shared_ptr<ItemData> mData;
    int mIndex = 0;
    std::string timeText;
};

/// Asks before a booster takes the place of one that still runs, naming that one in its grade's colour.
class UI_Home_BoosterTips final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Home_BoosterTips";

    void Init() override;
    /// The booster now in the slot, and what a confirmation does.
    void SetData(std::shared_ptr<ItemData> data, std::function<void()> act);

private:
    void OnDisposed() override;
    void FillCaptions();

    View<Text> Text_BoosterTips1{this, "Text_BoosterTips1"};
    View<Text> Text_BoosterTips2{this, "Text_BoosterTips2"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};

    std::string mText1, mText2, EqName;
    std::shared_ptr<ItemData> mData;
    std::function<void()> action;
    bool mStarted_ = false;
};
