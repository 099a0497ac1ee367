/*
 * Spawns an attack line from inline markup, answers the profile request it sends, and reads the
 * outcome from which nodes are active. AttackLineRig connects first, because the line's request
 * goes out to the scripted server. Marks and Frames turn the node tree into short strings that the
 * cases compare. The last case does not use Raided, since a refused profile never fills
 * mPlayerInfo_ and the wait there would fail.
 */
#include <doctest/doctest.h>

#include "ops/OpsRig.h"
#include "protocol/common/Profile.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "ui/widgets/homeland/PlayerAtkInfo.h"
#include "ui/widgets/layout/DefenceInfo.h"

namespace {

constexpr std::string_view kAttackLine = R"xml(
<Node name="Line" size="600 120"><Canvas/><PlayerAtkInfo/>
  <Node name="Bg_Avatar_Nomal"/><Node name="Bg_Avatar_Silver"/><Node name="Bg_Avatar_Gold"/><Node name="Bg_Avatar_Super"/>
  <Node name="Avatar" size="96"><Image/></Node>
  <Node name="Name_Normal"><Text text="Template"/></Node><Node name="Name_Gold"><Text/></Node>
  <Node name="Name_Silver"><Text/></Node><Node name="Name_Super"><Text/></Node>
  <Node name="Results"><Node name="Result_Pics"><DefenceInfo/><Node name="Win"/><Node name="Lose"/></Node></Node>
</Node>)xml";

struct AttackLineRig : OpsRig {
    AttackLineRig() { Connect(); }

    /// Sends the line's request and answers it with a profile of the given avatar and membership.
    Handle<Node> Raided(std::vector<bool> defeats, int iconIndex, int vipIndex) {
        const Handle<Node> line = game.Spawn(kAttackLine);
        line->GetComponent<PlayerAtkInfo>()->InitWith("raider", std::move(defeats));
        const auto sent = Next();
        CHECK(Parse<PlaneTcp::ReqQueryPlayerInformation>(sent).uuid(0) == "raider");
        PlaneTcp::RespQueryPlayerInformation reply;
        PlayerInformation& player = *reply.add_playerarray();
        player.set_namestr("Raider");
        player.set_iconindex(static_cast<uint32_t>(iconIndex));
        player.set_vipindex(static_cast<uint32_t>(vipIndex));
        server->Reply(sent, reply);
        // The reply is handled while the game runs, so the rig waits until the profile is stored;
        // without the wait the marks and frames could be read too early.
        REQUIRE(game.RunUntil([&] { return line->GetComponent<PlayerAtkInfo>()->mPlayerInfo_ != nullptr; }));
        return line;
    }

    /// The marks cloned beside the template, in order: H held, B broken, - one hidden.
    static std::string Marks(const Node& line) {
        std::string marks;
        const auto children = line.FindDescendant("Results")->Children();
        // Child 0 is the template, so counting starts at 1. Defeats {true, false, true} leave four
        // children and read as BHB, since a defeat shows its mark without Win.
        for (size_t index = 1; index < children.size(); ++index) {
            if (!children[index]->IsActiveSelf())
                marks += '-';
            else
                marks += children[index]->Find("Win")->IsActiveSelf() ? 'H' : 'B';
        }
        return marks;
    }
    // The digits follow the order Nomal, Silver, Gold, Super, so vipIndex 2 lights the third frame
    // and gives 0010.
    static std::string Frames(const Node& line) {
        std::string frames;
        for (const char* name : {"Bg_Avatar_Nomal", "Bg_Avatar_Silver", "Bg_Avatar_Gold", "Bg_Avatar_Super"})
            frames += line.Find(name)->IsActiveSelf() ? '1' : '0';
        return frames;
    }
};

}  // namespace

TEST_CASE_FIXTURE(AttackLineRig, "a raid line shows the attacker in the membership's frame and each fight in order") {
    const Handle<Node> line = Raided({true, false, true}, 1, 2);
    CHECK(Marks(*line) == "BHB");
    CHECK(Frames(*line) == "0010");
    CHECK(line->Find("Name_Normal")->GetComponent<Text>()->GetText() == "Raider");
    CHECK_FALSE(line->FindDescendant("Results")->Children()[0]->IsActiveSelf());
}

TEST_CASE_FIXTURE(AttackLineRig,
                  "a raid line without the attacker's avatar keeps its frames and name but shows fights") {
    const Handle<Node> line = Raided({false}, 9999, 2);
    CHECK(Marks(*line) == "H");
    // The markup leaves all four frames active, so 1111 means that none was switched, while 0000
    // means that every one was hidden.
    CHECK(Frames(*line) == "1111");
    CHECK(line->Find("Name_Normal")->GetComponent<Text>()->GetText() == "Template");
}

TEST_CASE_FIXTURE(AttackLineRig, "a raid line hides all four frames for a membership beyond them") {
    CHECK(Frames(*Raided({}, 1, 7)) == "0000");
}

TEST_CASE_FIXTURE(AttackLineRig, "a refused profile leaves the raid line as the window made it") {
    const ExpectedError refused("error code:");
    const Handle<Node> line = game.Spawn(kAttackLine);
    line->GetComponent<PlayerAtkInfo>()->InitWith("raider", {true});
    server->Refuse(Next(), 43);
    // A refusal changes nothing that the case could wait for, so it runs a fixed second instead.
    game.RunSeconds(1);
    // An empty string means that no mark was cloned beside the template, although one fight was
    // passed in.
    CHECK(Marks(*line).empty());
    CHECK(line->FindDescendant("Result_Pics")->IsActiveSelf());
}
