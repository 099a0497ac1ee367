#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The desktop build's store sheet. It says plainly that it is pretend and takes no money; confirming books the sale,
/// asks the store's server for its order and, once it has answered, reports the purchase as a store would, or a
/// failed one when it refused; cancelling reports a cancelled purchase. The sale is the one that the sheet showed when
/// it opened, confirmed however much later.
class UI_PretendStore final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_PretendStore";

    void InitWithData(int billingId, std::string payload, std::string product, std::string price);
    void Init() override;

    void Confirm();
    void Cancel();

private:
    void OnDisposed() override;
    void Answer(bool bought);

    View<Text> Text_Product{this, "Text_Product"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Button> Btn_Close{this, "Btn_Close"};

    int mBillingId_ = 0;
    std::string mPayload_;
    std::string mProduct_;
    std::string mPrice_;
    bool mAnswered_ = false;
    /// The store's clock when the sheet opened.
    int64_t mOpenedAt_ = 0;
};
