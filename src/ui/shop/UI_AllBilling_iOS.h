#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/windows/UI_WindowBase.h"

class KAC;

/// Every paid product of the store in one scrolling column, each row with its buy button, for a platform where every
/// purchase must be reachable from one list. The rows depend on what the player holds, so a purchase rebuilds them.
class UI_AllBilling_iOS final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_AllBilling_iOS";
    /// The template's name while the list stands: every other row under its parent is a copy, and goes at a rebuild.
    static constexpr std::string_view kTemplateName = "test1";

    void Init() override;
    void LoadUI();

private:
    void OnPaymentResult(const std::string& payId);
    void AddRow(int chargeType, bool testPay = false);
    void AddPack(const std::shared_ptr<KAC>& pack, int chargeType);
    void AddDescription(int chargeType, std::string description);
    void AddRange(int first, int last, bool testPay = false);
    Handle<Node> CopyRow(Node& original, std::string name);

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> List_Item_Des{this, "List_Item_Des"};

    /// Found by its name "List_Item" when the window starts; the list renames it.
    Handle<Node> List_Item;
    Handle<ScrollView> mScrollRect;
};
