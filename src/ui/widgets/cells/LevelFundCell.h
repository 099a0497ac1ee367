#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/widgets/lists/ListScrollController.h"

class BaseItemData;
class LevelFund;

/// A level of a growth fund: its gems, claimable from one rank level below the fund's level, once the fund is bought.
class LevelFundCell : public RecycleScrollerCell {
public:
    void SetData(std::shared_ptr<LevelFund> fund);
    void RefreshState();
    bool IsClaimable() const;

    View<Text> TextLevel{this, "TextLevel"};
    View<Text> TextGemCount{this, "TextGemCount"};
    View<Button> BtnClaim{this, "BtnClaim"};
    View<Node> BtnClaimNo{this, "BtnClaimNo"};
    View<Node> TextClaimed{this, "TextClaimed"};

protected:
    void OnStart() override;
    /// Whether the fund of this level has been bought.
    virtual bool IsBought() const;
    virtual void Claim();
    void ClaimOnDevice();
    /// The claimed look, and the pop-up that adds the gems.
    void ShowClaimed(const std::shared_ptr<BaseItemData>& gems);
    static void MarkClaimed(LevelFund& fund);

    std::shared_ptr<LevelFund> mData;
    std::string levelStr;
    bool isStart = false;
};

/// The new form of the growth fund, claimed through the server, with two more funds that count as bought.
class LevelFundCell1 final : public LevelFundCell {
private:
    bool IsBought() const override;
    void Claim() override;
};

/// The growth fund's levels, drawn in the old or the new form by the window's choice.
class LevelFundScrollController final : public ListScrollController<LevelFund, LevelFundCell> {
public:
    void SetData(std::shared_ptr<Records> list, bool newForm) {
        mIsNewForm_ = newForm;
        ListScrollController::SetData(std::move(list));
    }

private:
    bool mIsNewForm_ = false;
};
