#include <doctest/doctest.h>

#include <cmath>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/text/Text.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/state/Wallet.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Draws.pb.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/draws/UI_GemWheel.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/menu/activities/UI_Adv_Activity.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/wheel/WheelSpin.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The gem wheel started on the game's own server, come to the game with the next timed refresh.
struct OnGemWheel : InHangar {
    OnGemWheel() {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("GemWheel");
        TimedRefreshInfoManager::GetInstance()->Execute();
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mGemWheel_ != nullptr; }, 10));
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }

    /// As the hub's go-to panel opens it: the price first.
    Handle<UI_GemWheel> OpenFromHub() {
        GoTo_EventSAComponent::GoTo(TLActivityType::eGemWheel,
                                    static_cast<int64_t>(Running<TimedOffers>().mGemWheel_->endtime()));
        REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_GemWheel>() != nullptr; }, 10));
        game.RunSeconds(0.6);
        return UI_Manager::Find<UI_GemWheel>();
    }

    std::vector<int> tips;
};

/// Frames of one spin to rest, and the wheel's angle there, for a segment and an extra turn.
std::pair<int, float> Rest(int segment, int extraTurn) {
    WheelSpin spin;
    spin.randResult = segment;
    spin.randRaius = extraTurn;
    int frames = 1;
    while (!spin.Step()) ++frames;
    return {frames, spin.angle};
}

}  // namespace

TEST_CASE("a wheel comes to rest after 283 - 4r frames within its segment, whatever the extra turn") {
    for (int segment = 0; segment < 6; ++segment) {
        for (int extra : {-205, -180, -156}) {
            CAPTURE(segment);
            CAPTURE(extra);
            const auto [frames, angle] = Rest(segment, extra);
            CHECK(frames == 283 - 4 * segment);
            float offset = std::fmod(angle - 60.f * static_cast<float>(segment), 360.f);
            if (offset > 180.f) offset -= 360.f;
            if (offset < -180.f) offset += 360.f;
            CHECK(offset >= -23.3f);
            CHECK(offset <= 25.9f);
        }
    }
    // Full speed lasts 51 frames for segment 0 and 31 for segment 5, with the extra turn once, at the sixteenth.
    for (const auto& [segment, fullFrames] : {std::pair{0, 51}, std::pair{5, 31}}) {
        WheelSpin spin;
        spin.randResult = segment;
        spin.randRaius = -200;
        int frames = 0;
        int extraTurns = 0;
        while (spin.updateSpeed < -14.96f) {
            const float before = spin.angle;
            spin.Step();
            ++frames;
            if (spin.angle - before < -100.f) ++extraTurns;
            if (frames == 16) CHECK(spin.angle == doctest::Approx(-15.f * 16.f - 200.f));
        }
        CHECK(frames == fullFrames);
        CHECK(extraTurns == 1);
    }
}

TEST_CASE_FIXTURE(OnGemWheel,
                  "the gem wheel takes the price it shows, pays at once and rests on the server's segment") {
    GiveGems(1000);
    const auto window = OpenFromHub();
    REQUIRE(window);
    CHECK(window->NextPrice() == 100);
    CHECK(window->Text_GemNum->GetText() == "100");
    CHECK(button_look::LooksAbleToAct(window->Btn_Start->GetNode()));
    CHECK(window->Text_PlayTime->GetText().find('5') != std::string::npos);
    CHECK(window->Text_Chest_Activity->GetText().find("{0}") == std::string::npos);
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_GemWheel.png");

    const int before = Running<Wallet>().DiamondCount();
    window->Btn_Start->OnClick();
    REQUIRE(game.RunUntil([&] { return window->IsTurning(); }, 10));
    // The win is in the balance before the wheel stops, less the price shown.
    CHECK(Running<Wallet>().DiamondCount() == before - 100 + window->WonGems());
    CHECK(window->NextPrice() == 150);
    CHECK_FALSE(window->Btn_Start->GetNode().IsActiveSelf());
    const int segment = window->Result();
    // The reply came in this frame's queue; the first frame of turning is the next one.
    int frames = 0;
    // Its prizes ride round with it, and each stays upright on the screen all the way.
    const auto texts = window->GetNode().FindDescendant("Img_Wheel")->GetComponentsInChildren<Text>();
    REQUIRE(texts.size() == 6);
    int tilted = 0;
    while (window->IsTurning()) {
        game.Step();
        ++frames;
        REQUIRE(frames < 400);
        for (const Handle<Text>& text : texts) tilted += text->GetNode().Up().y < 0.999f ? 1 : 0;
    }
    CHECK(tilted == 0);
    CHECK(std::abs(frames - (283 - 4 * segment)) <= 1);
    // The segment it rests on shows what the server paid, in the language's form.
    const auto place = window->Img_Wheel->FindDescendant(Format("Wheel_Item_Pos{0}", segment + 1));
    REQUIRE(place);
    CHECK(place->FindDescendant("Text_Gem")->GetComponent<Text>()->GetText() == Counts::CountText(window->WonGems()));
    const auto prize = UI_Manager::Find<UI_GotItem>();
    REQUIRE(prize);
    game.RunSeconds(1);
    // The back button does nothing while the wheel turns; the prize pop-up only shows what was paid.
    CHECK(Running<Wallet>().DiamondCount() == before - 100 + window->WonGems());
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(0.3);
    const std::vector<std::string> atRest = WindowFaults(window->GetNode());
    CHECK_MESSAGE(atRest.empty(), Join(atRest, "\n"));
    CHECK(window->Btn_Start->GetNode().IsActiveSelf());
    CHECK(window->Text_GemNum->GetText() == "150");
    CHECK(window->Text_PlayTime->GetText().find('4') != std::string::npos);
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(OnGemWheel,
                  "the gem wheel refuses a spin without gems, without spins or in the event's last minute") {
    auto window = UI_GemWheel::Open(100);
    REQUIRE(window);
    game.RunSeconds(0.5);
    Running<Wallet>().ChangeGoldOrDiamond(ItemType::eDiamond, 50 - Running<Wallet>().DiamondCount(), false);
    window->StartSpin();
    CHECK(tips == std::vector{UI_GemWheel::kTooFewGemsTip});
    Running<TimedOffers>().mGemWheelData_->set_remainbuynumber(0);
    tips.clear();
    window->StartSpin();
    CHECK(tips == std::vector{UI_GemWheel::kNoSpinTip});
    window->Leave();
    game.RunSeconds(0.5);

    // 45 seconds before the end: the ended text once, and tip 75 for a spin.
    Running<TimedOffers>().mGemWheelData_->set_remainbuynumber(5);
    Running<TimedOffers>().mGemWheel_->set_endtime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + 45'000);
    window = UI_GemWheel::Open(100);
    REQUIRE(window);
    game.RunSeconds(0.5);
    CHECK(window->IsActivityOver());
    CHECK(window->Text_Chest_Activity->GetText() == Tips::GetShowText(UI_GemWheel::kEndedText));
    // The 100 gems of a spin are not held: the spin's face is greyed under its red price.
    CHECK_FALSE(button_look::LooksAbleToAct(window->Btn_Start->GetNode()));
    const Color price = window->Text_GemNum->GetColor();
    CHECK((price.r > 0.6f && price.g < 0.35f));
    // Gems that come while it is open, as from the shortage's shop, make it payable at once.
    Running<Wallet>().SetDiamondValue(100);
    CHECK(button_look::LooksAbleToAct(window->Btn_Start->GetNode()));
    Running<Wallet>().SetDiamondValue(50);
    tips.clear();
    window->StartSpin();
    CHECK(tips == std::vector{UI_GemWheel::kEndedText});
    CHECK_FALSE(window->IsTurning());
    CHECK(Running<Wallet>().DiamondCount() == 50);
}

TEST_CASE_FIXTURE(OnGemWheel, "a spin that the server answers after the wheel has closed is still paid and counted") {
    GiveGems(1000);
    const auto window = OpenFromHub();
    REQUIRE(window);
    window->Btn_Start->OnClick();
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GemWheel::NAME, true);
    game.RunSeconds(1);
    CHECK_FALSE(window);
    CHECK_FALSE(UI_Manager::Find<UI_GemWheel>());
    // The price is taken and the win is paid as the server booked them; the next spin costs the next price.
    CHECK(Running<TimedOffers>().mGemWheelData_->remainbuynumber() == 4);
    CHECK(Manager<EventCounters>().mConsumeGemCount_ == 150);
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(OnGemWheel, "the start advert's wheel costs what the server charges after spins since its figure") {
    GiveGems(1000);
    // The advert carries the price the play page fetched at its start; a spin from the hub has raised it since.
    auto ad = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Adv_Activity>(UI_Adv_Activity::NAME);
    REQUIRE(ad);
    ad->gemCount = 100;
    ad->InitWithType(UI_Adv_Activity::AdvActivityType::TypeMasonryTurntable);
    auto window = OpenFromHub();
    REQUIRE(window);
    window->Btn_Start->OnClick();
    REQUIRE(game.RunUntil([&] { return window->IsTurning(); }, 10));
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GemWheel::NAME, true);
    game.RunSeconds(0.5);
    REQUIRE(Join(LedgerDifferences(), "; ") == "");

    ad->Btn_Select->OnClick();
    REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_GemWheel>() != nullptr; }, 10));
    game.RunSeconds(0.6);
    window = UI_Manager::Find<UI_GemWheel>();
    REQUIRE(window);
    CHECK(window->Text_GemNum->GetText() == "150");
    const int before = Running<Wallet>().DiamondCount();
    window->Btn_Start->OnClick();
    REQUIRE(game.RunUntil([&] { return window->IsTurning(); }, 10));
    CHECK(Running<Wallet>().DiamondCount() == before - 150 + window->WonGems());
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(OnGemWheel, "the wheel's rules name the prizes that its segments show, a paragraph for each rule") {
    const auto window = OpenFromHub();
    REQUIRE(window);
    const auto rules = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GemWheel_Rule>(UI_GemWheel_Rule::NAME);
    REQUIRE(rules);
    game.RunSeconds(0.6);
    const std::string text = rules->Text_Desc_Odds->GetText();
    size_t from = 0;
    for (const Handle<Text>& prize : window->Img_Wheel->GetComponentsInChildren<Text>()) {
        CAPTURE(prize->GetText());
        REQUIRE_FALSE(prize->GetText().empty());
        from = text.find(prize->GetText(), from);
        CHECK(from != std::string::npos);
    }
    CHECK(text.find(Counts::CountText(1000)) != std::string::npos);
    CHECK(text.find("\n\n") != std::string::npos);
    const std::vector<std::string> faults = WindowFaults(rules->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
}
