#pragma once

#include <string_view>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// The offers that the play page puts in front of the player by itself, with their buttons and count-downs: a gift
/// after a failed stage, a login gift on the third and seventh login day, the seven-day free pack, the lucky epic box,
/// and the supplies of equipment and materials. It sits on the play page's node and runs when the page starts.
class Page_PlayOfferPopUps final : public Component {
public:
    static constexpr std::string_view NAME = "Page_PlayOfferPopUps";
    static constexpr int kGiftSeconds = 86400;
    static constexpr int kSupplySeconds = 1800;
    static constexpr int kPurpleCheckSeconds = 172800;

    void CheckPopStageFailedGift();
    void DoCheckStageFailedGiftLogic(bool Check);
    bool CheckIsLoginGiftAndPop() const;
    void CheckLoginGiftAndPop();
    void DoCheckLoginGiftLogic(bool Check);
    void CheckToAutoPopFreepack_7days();
    void CheckToAutoPopLuckyEpicBox();
    bool CheckIsEquipSupply();
    void CheckEquipSupply();
    void DoEquipSupplyLogic();
    void DoEquipMTSupplyLogic();
    void DoPlaneSupplyLogic();

    float mEquipSupplyUpdateInterval_ = 1.1f;
    float mEquipMTSupplyUpdateInterval_ = 1.1f;
    float mPlaneSupplyUpdateInterval_ = 1.1f;

    void ShowLog(std::string_view text) const;

private:
    void OnStart() override;
    void Update() override;
    /// The guard of the page, and neither the stage-unlocked window nor the beginner's plane offer is up.
    bool ExtendedGuard() const;

    int mFrames_ = 0;
    Handle<Node> Btn_OfferGift_BoostPack, Btn_OfferGift_LoginPack, Btn_YouNeed, Btn_Material_Equip, Btn_Material_Plane;
    Handle<Text> Text_EndTime_OfferGift_BoostPack, Text_EndTime_OfferGift_LoginPack, Text_EndTime_Need;
    Handle<Text> Text_EndTime_Material_Equip, Text_EndTime_Material_Plane;
    Handle<Node> Mark_Hint_First_Payment;
};
