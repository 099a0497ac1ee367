#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class Anniversary;
class BattlePassConfigNew;
class Christmas;
class CustomGift;
class DiceConfigData;
class EpicLotto;
class ForgingConfigDataNew;
class ForgingTwoConfigData;
class GemCarnival;
class GemWheelConfig;
class HitBallBattlePassConfig;
class LuckyChestConfig30;
class LuckyEpicBox;
class Rebate;
class SelfServicShop;
class SpringFestival;
class TotalPay;
class TrialFieldConfig;

/// A facet of GameRunningData: takes the server's configurations of the timed events into TimedOffers. Each list
/// handler keeps the entry that counts now, asks the server again at its next boundary, and tells the windows; with
/// autoPop off they only redraw, else they may open by themselves. The single-record forms serve the older login.
class TimedEventChecks {
public:
    // Lists, as the login and the timed refresh send them.
    void CheckGemWheelConfigs(const SharedList<GemWheelConfig>& configs);
    void CheckCustomGifts(const SharedList<CustomGift>& gifts);
    /// Their times come in seconds. The handler keeps copies of its own, and the chosen one holds milliseconds.
    void CheckLuckChestConfigs(const SharedList<LuckyChestConfig30>& configs, bool autoPop);
    void CheckBattlePassConfigs(const SharedList<BattlePassConfigNew>& configs);
    void CheckEpicLottoDatas(const SharedList<EpicLotto>& lottos, bool autoPop);
    void CheckTotalPayDatas(const SharedList<TotalPay>& pays, bool autoPop);
    void CheckGemCarnivalDatas(const SharedList<GemCarnival>& carnivals, bool autoPop);
    void CheckChristmasDatas(const SharedList<Christmas>& datas, bool autoPop);
    void CheckSpringFestivalDatas(const SharedList<SpringFestival>& datas, bool autoPop);
    void CheckAnniversaryDatas(const SharedList<Anniversary>& datas, bool autoPop);
    void CheckForgingTwoCongfigs(const SharedList<ForgingTwoConfigData>& configs);
    void CheckForgingConfigs(const SharedList<ForgingConfigDataNew>& configs);
    void CheckDiceConfigs(const SharedList<DiceConfigData>& configs);
    void CheckHitBallBattlePassConfigs(const SharedList<HitBallBattlePassConfig>& configs);
    /// Picks by itself, and an empty list keeps what was chosen before.
    void CheckTrialFieldConfig(const SharedList<TrialFieldConfig>& configs);

    // Single records. A record counts only with both of its times set.
    void CheckGemWheelConfig(std::shared_ptr<GemWheelConfig> config);
    void CheckCustomGift(std::shared_ptr<CustomGift> gift);
    void CheckBattlePassConfigNew(const std::shared_ptr<BattlePassConfigNew>& config);
    void CheckEpicLottoData(std::shared_ptr<EpicLotto> lotto, bool autoPop);
    void CheckTotalPayData(std::shared_ptr<TotalPay> pay, bool autoPop);
    void CheckGemCarnivalData(std::shared_ptr<GemCarnival> carnival, bool autoPop);
    void CheckChristmasData(std::shared_ptr<Christmas> data, bool autoPop);
    void CheckSpringFestivalData(std::shared_ptr<SpringFestival> data, bool autoPop);
    void CheckAnniversaryData(std::shared_ptr<Anniversary> data, bool autoPop);
    void CheckDiceConfig(std::shared_ptr<DiceConfigData> config);
    void CheckHitBallBattlePassConfig(const std::shared_ptr<HitBallBattlePassConfig>& config);
    void CheckLuckyEpicBoxData(std::shared_ptr<LuckyEpicBox> box, bool autoPop);
    /// The shop's bought counts belong to its run, which its start time names.
    void CheckSelfServiceData(std::shared_ptr<SelfServicShop> shop);
    /// What the player spent in the run; a new run starts from nothing.
    void CheckRebateData(std::shared_ptr<Rebate> rebate, bool autoPop);

    /// The text that goes with a handler's refresh event.
    static std::string PopText(bool autoPop) { return autoPop ? std::string() : std::string("noPop"); }
};
