/*
 * Tries three small components on bare nodes: the length limit of a name field, the placing of an
 * object on the battle field, and the mark on a defence record. Each case spawns only the nodes
 * that its component needs.
 */
#include <doctest/doctest.h>

#include "engine/core/scene/Scenes.h"
#include "engine/ui/text/InputField.h"
#include "game/flow/CurrentBattle.h"
#include "support/game/TestGame.h"
#include "ui/widgets/input/CheckInputLength.h"
#include "ui/widgets/layout/DefenceInfo.h"
#include "ui/widgets/layout/ScreenPositionSetter.h"

TEST_CASE("a name is kept within its field's width, wide characters counting two") {
    struct Case {
        const char* rule;
        std::string typed;
        std::string kept;
    };
    // The field's limit is 10. Under ASCII and GB a wide character takes two, so five fill it and
    // "ace" is dropped, while 王牌ace takes 4 + 3 = 7 and stays. UTF8 counts é as two, so five of
    // seven remain; Unicode counts it as one, so all seven do.
    const Case cases[] = {
        {"ASCII", "飞行员王牌ace", "飞行员王牌"},
        {"ASCII", "王牌ace", "王牌ace"},
        {"ASCII", "abcdefghijklmnopqrstuvwxyzabcd", "abcdefghij"},
        {"UTF8", "ééééééé", "ééééé"},
        {"Unicode", "ééééééé", "ééééééé"},
        {"GB", "王牌王牌王牌", "王牌王牌王"},
    };
    for (const Case& given : cases) {
        CAPTURE(given.typed);
        CAPTURE(given.rule);
        TestGame game;
        game.Start();
        const Handle<Node> root = game.Spawn(Format(R"xml(
<Node name="Name"><Canvas/>
  <Node name="Field" size="400 72"><InputField label="Value" characterLimit="10"/>
    <CheckInputLength input="Field" splitType="{0}"/>
    <Node name="Value" anchor="stretch"><Text/></Node>
  </Node>
</Node>)xml",
                                                    given.rule));
        const auto field = root->FindDescendant("Field");
        field->GetComponent<InputField>()->SetText(given.typed);
        field->GetComponent<CheckInputLength>()->Check();
        CHECK(field->GetComponent<InputField>()->GetText() == given.kept);
    }
}

TEST_CASE("a battle object is placed on the play field, which is wider at the top") {
    TestGame game;
    game.Start();
    CurrentBattle& field = Manager<CurrentBattle>();
    field.mMinScreenY_ = -4.f, field.mMaxScreenY_ = 4.f;
    field.mMinLeftScreenX_ = -2.f, field.mMaxLeftScreenX_ = -3.f;
    field.mMinRightScreenX_ = 2.f, field.mMaxRightScreenX_ = 3.f;
    const Handle<Node> object = game.Spawn(
        R"xml(<Node name="Mark"><ScreenPositionSetter destinationYPercent="0.75" destinationXPercent="0.25"/></Node>)xml");
    game.Step();
    // The height comes first: -4 + 0.75 * 8 = 2. At three quarters of the way up the edges lie at
    // -2.75 and 2.75, and a quarter of that width of 5.5 gives x = -2.75 + 1.375 = -1.375.
    CHECK(object->Position().x == doctest::Approx(-1.375f));
    CHECK(object->Position().y == doctest::Approx(2.f));
}

TEST_CASE("a defence record line shows one mark") {
    TestGame game;
    game.Start();
    const Handle<Node> line =
        game.Spawn(R"xml(<Node name="Line"><DefenceInfo/><Node name="Win"/><Node name="Lose"/></Node>)xml");
    line->GetComponent<DefenceInfo>()->SetDefenceStatus(false);
    CHECK_FALSE(line->Find("Win")->IsActiveSelf());
    CHECK(line->Find("Lose")->IsActiveSelf());
}
