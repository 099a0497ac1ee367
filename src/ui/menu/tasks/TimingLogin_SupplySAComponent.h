#pragma once

#include <memory>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"
#include "game/session/TimedLogin.h"

class BaseItemData;
class KAC;

/// One reward of a timed-login supply: its icon and count, and a tap that shows what it is.
class TimingLogin_RewardSAComponent final : public Component {
public:
    void Init(std::shared_ptr<BaseItemData> item);
    const std::shared_ptr<BaseItemData>& Item() const { return mItemData_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Image> Icon_Reward{this, "Icon_Reward"};
    View<Text> Text_RewardNum{this, "Text_RewardNum"};

private:
    void OnStart() override;
    void ShowPreview() const;

    std::shared_ptr<BaseItemData> mItemData_;
};

/// The noon or the night supply of the timed-login window: its hours, what it gives, and a claim while the window of
/// the day is open and the supply not yet collected in it.
class TimingLogin_SupplySAComponent final : public Component {
public:
    using TimingloginType = TimedLogin::TimingloginType;

    /// A null supply, when the server sent none, shows nothing to claim.
    void Init(const KAC* supply, TimingloginType type);
    /// "12:00-14:00", on the device's clock.
    static std::string HoursText(uint64_t startMillis, uint64_t endMillis);
    const SharedList<BaseItemData>& Rewards() const { return mRewards_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    View<Text> Text_SupplyName{this, "Text_SupplyName"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Node> Btn_Unclaimed{this, "Btn_Unclaimed"};
    View<Node> Claimed{this, "Claimed"};

private:
    friend Reflect<TimingLogin_SupplySAComponent>;

    void Claim(TimingloginType type);
    static void Collected(TimingloginType type, const SharedList<BaseItemData>& rewards);

    Handle<TimingLogin_RewardSAComponent> mRewardBase;
    SharedList<BaseItemData> mRewards_;
};
