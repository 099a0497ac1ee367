/*
 * Takes one sweep row through a finished sweep, its collection and a new sweep under way. The
 * sweep is kept in Sweeps under a key that the row derives from its stage, so the test swaps
 * sweeps there and the row follows. A sweep added behind the row's back is drawn after a
 * SweepDataChanged refresh.
 */
#include <doctest/doctest.h>

#include "framework/windows/UI_Manager.h"
#include "game/modes/sweep/SweepData.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/Sweeps.h"
#include "support/game/NewPlayer.h"
#include "ui/widgets/cells/MopUpLevelCell.h"

namespace {

constexpr std::string_view kRow = R"xml(
<Node name="Sweep" size="600 154"><Canvas/><MopUpLevelCell/>
  <Node name="Text_Name"><Text/></Node><Node name="Img_Icon"><Image/></Node><Node name="Img_BgHard"/><Node name="Img_BgHell"/>
  <Node name="SweepingObj"/><Node name="SweepProgress" size="200 20"><Image/><Slider interactable="false"/></Node>
  <Node name="Text_Fill_Num"><Text/></Node><Node name="Img_Plane"><Image/></Node>
  <Node name="Btn_Sweep" size="100"><Image/><Button/></Node><Node name="Btn_Claim" size="100"><Image/><Button/></Node>
</Node>)xml";

}  // namespace

TEST_CASE("a sweep row finds its stage's sweep, and collecting it ends the sweep on the device") {
    {
        NewPlayer game;
        *SessionFlags::IsUseTcp = false;
        auto sweep = std::make_shared<SweepData>();
        // The sweep started 4000 ago and lasts 3600, so it ended 400 ago and is ready to collect.
        sweep->Init(0, Calendar::GetTimeStamp(false) - 4000, 3600, SweepType::ST_MainTrace, 1);
        Running<Sweeps>().AddSweepData(107, sweep);
        const Handle<Node> node = game.Spawn(kRow);
        const auto row = node->GetComponent<MopUpLevelCell>();
        row->SetData(7);
        game.Step(2);
        // Stage 7 has to lead to key 107, the one under which the sweep was added.
        CHECK(row->SweepKey() == 107);
        CHECK(node->Find("Btn_Claim")->IsActiveSelf());
        CHECK_FALSE(node->Find("Btn_Sweep")->IsActiveSelf());

        // With IsUseTcp off, the sweep has to be gone as soon as the click returns, without a
        // step.
        row->Btn_Claim->OnClick();
        CHECK_FALSE(Running<Sweeps>().GetSweepDataByKey(107));
        CHECK(node->Find("Btn_Sweep")->IsActiveSelf());
        CHECK_FALSE(node->Find("Btn_Claim")->IsActiveSelf());

        // A sweep under way shows the plane that flies it.
        const auto running = std::make_shared<SweepData>();
        running->Init(0, Calendar::GetTimeStamp(false), 3600, SweepType::ST_MainTrace, 1);
        Running<Sweeps>().AddSweepData(107, running);
        // The new sweep is stored, but the row has not been told yet, so there is no sprite to
        // see.
        CHECK_FALSE(node->Find("Img_Plane")->GetComponent<Image>()->GetSprite());
        UI_Manager::Refresh("SweepDataChanged");
        game.Step(2);
        CHECK(node->Find("SweepingObj")->IsActiveSelf());
        CHECK(node->Find("Img_Plane")->GetComponent<Image>()->GetSprite());
    }
}
