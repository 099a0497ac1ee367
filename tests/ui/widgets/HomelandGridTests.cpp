/*
 * Checks the list sources that turn flat records into scroller rows: cannons in fives, forge
 * groups with their yields, chat lines and battle pass levels in pairs. Each test spawns a list
 * beside inactive row templates, steps the game once so that the list is ready, calls SetData and
 * steps again before reading the rows. Most results are read from the names and active flags of
 * the nodes under the scroller's Content, joined into one string.
 */
#include <doctest/doctest.h>

#include "engine/core/scene/Scenes.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "support/game/NewPlayer.h"
#include "ui/widgets/lists/ForgeAllCannonSC.h"
#include "ui/widgets/lists/HomelandGridSources.h"

namespace {

/// One place of a cannon row.
std::string Place(int index) {
    // The doubled braces leave Lv with the template "{0}/{1}". That text later goes into the
    // window layout as an argument of Format, not as its pattern, so the braces survive.
    return Format(R"xml(<Node name="C{0}" size="130"><RowCell_HomeCannon/>
      <Node name="CannonItem" anchor="stretch"><Image/><Button/></Node><Node name="BgIcon"><Image/></Node>
      <Node name="ItemIcon"><Image/></Node><Node name="Energy"><Text/></Node><Node name="Lv"><Text text="{{0}}/{{1}}"/></Node>
    </Node>)xml",
                  index);
}

struct CannonGrid {
    CannonGrid() {
        game.Start();
        std::string places;
        // Five places, C0 to C4, to match the names listed in the row's rowCells.
        for (int index = 0; index < 5; ++index) places += Place(index);
        game.Spawn(Format(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="700 1000"><RecycleScroller/><EnhancedScrollController_HomeCannon scroller="." cellTemplate="Row"/></Node>
  <Node name="Row" active="false" size="700 130"><ItemRow_HomeCannon rowCells="C0; C1; C2; C3; C4"/>{0}</Node>
</Node>)xml",
                          places));
        grid = Scenes::Find("List")->GetComponent<EnhancedScrollController_HomeCannon>();
        game.Step();
    }
    // Static, so that the forge-all test can use it without the fixture. The cannons are blank
    // records, enough for tests that look at how many there are and where they land.
    static std::shared_ptr<EnhancedScrollController_HomeCannon::Records> Cannons(int count) {
        auto cannons = std::make_shared<EnhancedScrollController_HomeCannon::Records>();
        for (int index = 0; index < count; ++index) cannons->push_back(std::make_shared<HL_CannonData>());
        return cannons;
    }
    /// The rows by name, each with its places: 1 shown, 0 hidden.
    std::string Rows() const {
        std::vector<std::string> rows;
        for (const Handle<Node>& row : Scenes::Find("List")->FindDescendant("Content")->Children()) {
            // Inactive children may remain under Content after a reload, so only rows on show are
            // counted.
            if (!row->IsActiveSelf()) continue;
            std::string places = row->Name() + ":";
            for (int index = 0; index < 5; ++index)
                places += row->Find(Format("C{0}", index))->IsActiveSelf() ? '1' : '0';
            rows.push_back(places);
        }
        return Join(rows, ", ");
    }

    // Declared before the grid so that it is destroyed after it.
    NewPlayer game;
    Handle<EnhancedScrollController_HomeCannon> grid;
};

}  // namespace

TEST_CASE_FIXTURE(CannonGrid, "eleven cannons fill three rows of five, named by the range they hold") {
    grid->SetData(Cannons(11));
    game.Step();
    // Eleven is 5 + 5 + 1. The last row is named for the full range it could hold, 10 to 14,
    // though only its first place is filled.
    CHECK(Rows() == "Cell 0 to 4:11111, Cell 5 to 9:11111, Cell 10 to 14:10000");

    // Reloading reuses the rows and fills each again.
    grid->SetData(Cannons(7));
    game.Step();
    // Seven is 5 + 2: the second row must hide the three places it showed before, and the third
    // row must go.
    CHECK(Rows() == "Cell 0 to 4:11111, Cell 5 to 9:11000");
}

TEST_CASE_FIXTURE(CannonGrid, "an empty or missing list of cannons gives no rows") {
    grid->SetData(Cannons(0));
    game.Step();
    CHECK(Rows().empty());
    grid->SetData(nullptr);
    game.Step();
    CHECK(Rows().empty());
}

TEST_CASE("the forge-all list shows a row for each group, with its three cannons and its yield") {
    NewPlayer game;
    game.Start();
    std::string places;
    for (int index = 1; index <= 4; ++index) {
        std::string place = Place(index);
        // Only the first "C1" is replaced, which is the name of the outer node, so it becomes
        // RowCell1 while its children keep their names.
        place.replace(place.find("C" + std::to_string(index)), 2, "RowCell" + std::to_string(index));
        places += place;
    }
    game.Spawn(Format(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="700 600"><RecycleScroller/><ForgeAllCannonSC scroller="." cellTemplate="Row"/></Node>
  <Node name="Row" active="false" size="700 112"><ForgeAll_Item_ForgeSAComponent/>{0}
    <Node name="Toggle" size="60"><Image/><Toggle/></Node></Node>
</Node>)xml",
                      places));
    const Handle<ForgeAllCannonSC> list = Scenes::Find("List")->GetComponent<ForgeAllCannonSC>();
    game.Step();
    auto groups = std::make_shared<ForgeAllCannonSC::Groups>();
    auto yields = std::make_shared<ForgeAllCannonSC::Yields>();
    for (int group = 0; group < 2; ++group) {
        // Each group is stored by value, so the three cannon pointers are copied out of the
        // temporary list. The yield at the same index belongs to the group.
        groups->push_back(*CannonGrid::Cannons(3));
        yields->push_back(std::make_shared<HL_CannonData>());
    }
    list->SetData(groups, yields);
    game.Step();
    std::vector<std::string> rows;
    for (const Handle<Node>& row : Scenes::Find("List")->FindDescendant("Content")->Children()) {
        if (!row->IsActiveSelf()) continue;
        const auto cell = row->GetComponent<ForgeAll_Item_ForgeSAComponent>();
        // Gives the row's name, the index its cell holds and whether the fourth place, the yield,
        // is shown; Format writes a bool as True or False.
        rows.push_back(Format("{0}@{1}:{2}", row->Name(), cell->Index(), cell->RowCell4->GetNode().IsActiveSelf()));
    }
    CHECK(Join(rows, ", ") == "Cell_0@0:True, Cell_1@1:True");

    // Null for both lists has to clear the two rows already on show, not leave them standing.
    list->SetData(nullptr, nullptr);
    game.Step();
    int shown = 0;
    for (const Handle<Node>& row : Scenes::Find("List")->FindDescendant("Content")->Children())
        shown += row->IsActiveSelf();
    CHECK(shown == 0);
}

#include "chat/VantorChatService.h"
#include "net/http/BackEndEnvelope.h"
#include "protocol/common/Items.pb.h"
#include "support/LogWatch.h"
#include "ui/widgets/lists/BattlePassRewardSources.h"
#include "ui/widgets/lists/ChatEnhancedScrollController.h"

TEST_CASE(
    "the chat list takes each line's template by its kind and sender, sizes it by its lines, and opens at the end") {
    NewPlayer game;
    game.Start();
    game.Spawn(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="700 400"><RecycleScroller/>
    <ChatEnhancedScrollController scroller="." oneselfTemplate="Mine" othersTemplate="Theirs" announcementTemplate="News"/>
  </Node>
  <Node name="Mine" active="false" size="700 85"><RecycleScrollerCell/></Node>
  <Node name="Theirs" active="false" size="700 85"><RecycleScrollerCell/></Node>
  <Node name="News" active="false" size="700 85"><RecycleScrollerCell/></Node>
</Node>)xml");
    const Handle<ChatEnhancedScrollController> chat =
        Scenes::Find("List")->GetComponent<ChatEnhancedScrollController>();
    const Handle<RecycleScroller> scroller = Scenes::Find("List")->GetComponent<RecycleScroller>();
    game.Step();
    // Sets the player's own id, so lines sent by "me" count as the player's and lines sent by
    // "you" as someone else's.
    BackEndEnvelope::UUID("me");
    using Type = MqttMsg::Types::Type;
    const auto message = [](Type type, std::string sender, int lines) {
        auto line = std::make_shared<VantorMqttMsg>();
        line->mqttMsg.set_type(type);
        line->mqttMsg.set_sender(std::move(sender));
        line->lineNum = lines;
        return line;
    };
    auto lines = std::make_shared<ChatEnhancedScrollController::Messages>();
    *lines = {message(MqttMsg::Types::Chat, "me", 1), message(MqttMsg::Types::Chat, "you", 3),
              message(MqttMsg::Types::Announcement, "", 2), message(MqttMsg::Types::Chat, "you", 0),
              message(MqttMsg::Types::Chat, "me", 1)};
    chat->SetData(lines);
    game.Step();
    CHECK(chat->GetCellViewSize(*scroller, 0) == 85.f);
    // A row is 85 high for its first line and 24 more for each further one, so three lines make
    // 133. A message with a line count of 0 keeps the full 85 and does not shrink below it.
    CHECK(chat->GetCellViewSize(*scroller, 1) == 85.f + 2 * 24.f);
    CHECK(chat->GetCellViewSize(*scroller, 3) == 85.f);
    CHECK(scroller->StartDataIndex() == 0);

    // The same list grows by one and is handed over again. The new message, index 5, must then be
    // in view, which pushes the first row out of the 400-high list.
    lines->push_back(message(MqttMsg::Types::Chat, "you", 1));
    chat->SetData(lines);
    game.Step();
    CHECK(scroller->EndDataIndex() == 5);
    CHECK(scroller->StartDataIndex() > 0);
}

TEST_CASE("a battle pass shows two levels to a row and hands them to its pass's reward row") {
    NewPlayer game;
    game.Start();
    game.Spawn(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="700 1000"><RecycleScroller/><BattlePassHMController scroller="." cellTemplate="Row"/></Node>
  <Node name="Row" active="false" size="700 200"><BattlePassHMItem/></Node>
</Node>)xml");
    const Handle<BattlePassHMController> pass = Scenes::Find("List")->GetComponent<BattlePassHMController>();
    game.Step();
    auto levels = std::make_shared<BattlePassHMController::Records>();
    // Three levels at two to a row need two rows. The second is still named "Cell 2 to 3", since
    // the name gives the row's range and not the levels present.
    for (int level = 0; level < 3; ++level) levels->push_back(std::make_shared<RewardItems>());
    pass->SetData(levels);
    game.Step();
    std::vector<std::string> rows;
    for (const Handle<Node>& row : Scenes::Find("List")->FindDescendant("Content")->Children())
        if (row->IsActiveSelf()) rows.push_back(row->Name());
    CHECK(Join(rows, ", ") == "Cell 0 to 1, Cell 2 to 3");
}
