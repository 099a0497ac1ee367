#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class UserDifferentGift;

/// The flash sale's button on the play page: shown with its two hours' count-down while a set of gifts chosen for
/// the player is on offer. The day's first check chooses the set and shows the offer's window by itself.
class Page_PlayFlashSale final : public Component {
public:
    static constexpr std::string_view NAME = "Page_PlayFlashSale";
    /// The server's list must have more entries than this.
    static constexpr size_t kFewestNeeds = 5;

    void CheckUserDistinctGift();
    void AutoPopUserDistinctGift();
    void DoUserDistinctTimeLogic();

    SharedList<UserDifferentGift> mUserGiftData;
    bool mUserDistinctUpdateTag = false;
    float mUserDistinctUpdateInterval_ = 1.1f;

    void ShowLog(std::string_view text) const;

private:
    void OnStart() override;
    void Update() override;

    Handle<Node> Btn_DailyLimitedPack;
    Handle<Text> Text_EndTime_DailyLimitedPack;
};
