/*
 * Sends one small hand-made table through the forms that a data set can take and expects the same
 * typed reads from each. EditorMade builds the rows as text cells, Written packs them into a
 * GameDataBuffer, and the buffer can be read back as an exchange container or as an editor-made
 * one. LoadData then parses the cells, and the getters address them by table, row and column. The
 * later tests pin down where the encodings differ: empty links, broken floats, and rows that name
 * another table.
 */
#include <doctest/doctest.h>

#include "data/table/DataTypeElement.h"
#include "data/table/GameDataBuffer.h"
#include "data/table/GameDataProto.pb.h"
#include "engine/core/base/Strings.h"
#include "support/LogWatch.h"

namespace {

using enum DataType;
// Column numbers, in the same order as the types, the properties and the cells of each row in
// EditorMade; a new column has to go into all of them at the same place.
enum { kInt, kText, kList, kLink, kLostLink, kAi, kColor, kCurve, kFloat, kSprite };

// "Chase" is here but not in the container's own name array, so reading it as 1 shows that the
// index comes from this source.
struct TwoBehaviours : AiNameSource {
    std::vector<std::string> BehaviourNames() const override { return {"Idle", "Chase"}; }
};

std::shared_ptr<GameDataContainer> EditorMade() {
    auto table = std::make_shared<DataTypeElement>();
    table->dataName = "T";
    table->types = {ElementTypeInt,         ElementTypeString, ElementDataList,  ElementDataTypeElement,
                    ElementDataTypeElement, ElementTypeAI,     ElementTypeColor, ElementTypeAnimatinCurve,
                    ElementTypeFloat,       ElementTypeSprite};
    // A link column names its target table here: "T" is the table itself, and "Gone" does not
    // exist, so links in that column cannot be resolved.
    table->typePropertys = {"", "", "", "T", "Gone", "", "", "", "", ""};
    const auto add = [&](std::string name, std::vector<std::string> cells) {
        // The return type auto makes a copy of the pointer, so the first row stays valid when
        // adding the second one grows the list.
        return table->gameDataElements.emplace_back(std::make_shared<DataScriptBase>(DataScriptBase{{name, 0, cells}}));
    };
    const auto full =
        add("A", {" -12 ", "key", "1", "B", "A", "Chase", "255,128,0,255", "0", "00-00-20-C0", "n-|-|-Sheet"});
    // The counterpart of row A: its cells are mostly empty or malformed, to show what each type
    // falls back to.
    const auto odd = add("B", {"x", "", "", "Nobody", "", "", "256,x,-1,7", "x", "00-00-80-3F", "no separator"});
    // Links and values go by position: the link to B carries 3 and 1, the link of A to itself
    // carries 9. The links are weak pointers, so a row that links to itself does not keep itself
    // alive.
    full->extraLinks = {odd, full};
    full->extraValues = {{{3, 1}}, {{9}}};

    auto container = std::make_shared<GameDataContainer>();
    container->gameDataElements = {table};
    container->SetAllAiNameArray({"Idle"});
    // The keys are given at times 1, 0 and 1, out of order and with one time twice.
    container->AddAnimationCurve({{{1.f, 2.f, 3.f, 4.f, 0.25f, 0.5f, 3, 34}, {0.f, 7.f}, {1.f, 9.f}}});
    return container;
}

GameDataBuffer Written(const GameDataContainer& container) {
    GameDataBuffer buffer;
    buffer.FromGameDataContainer(container);
    return buffer;
}

}  // namespace

TEST_CASE("every type of cell reads the same in both encodings") {
    // The test body runs once for each subcase, with a newly made container each time.
    auto data = EditorMade();
    SUBCASE("editor-made") {}
    SUBCASE("exchange") {
        data = Written(*data).ToGameDataContainer();
    }
    SUBCASE("built in") {
        data = Written(*data).ToEditorMadeContainer();
    }
    // Given after the conversion, because data may point to a new container by then.
    data->AiAsset = std::make_shared<TwoBehaviours>();
    data->LoadData();
    // Loading twice must leave the same values as loading once.
    data->LoadData();

    CHECK(data->GetGameDataInt(0, 0, kInt) == -12);
    CHECK(data->GetGameDataString(0, 0, kText) == "key");
    // The text counts from one and the result from zero, so "1" reads as 0 and an empty cell as
    // -1.
    CHECK(data->GetGameDataList(0, 0, kList) == 0);
    CHECK(data->GetGameDataElement(0, 0, kLink) == RowRef{0, 1});
    CHECK(data->GetGameDataTypeAI(0, 0, kAi) == 1);
    CHECK(data->GetGameDataColor(0, 0, kColor) == Color32{255, 128, 0, 255});
    // The cell holds the four bytes of the float, lowest first: 00-00-20-C0 is 0xC0200000, which
    // is -2.5.
    CHECK(data->GetGameDataFloat(0, 0, kFloat) == -2.5f);
    CHECK(data->GetGameDataSprite(0, 0, kSprite) == "Sheet[n]");
    CHECK(data->GetGameDataLink(0, 0, 0) == DataLink{0, 1, 3, 1});
    CHECK(data->GetGameDataLinkList(0, 0, 1) == DataLinkList{0, 0, {9}});

    CHECK(data->GetGameDataInt(0, 1, kInt) == 0);
    CHECK(data->GetGameDataList(0, 1, kList) == -1);
    // An unknown row in a known table keeps the table, {0, -1}; an unknown table loses both parts,
    // {-1, -1}.
    CHECK(data->GetGameDataElement(0, 1, kLink) == RowRef{0, -1});
    CHECK(data->GetGameDataElement(0, 0, kLostLink) == RowRef{-1, -1});
    CHECK(data->GetGameDataTypeAI(0, 1, kAi) == -1);
    // Each part is read by itself, and one that is no number or lies outside 0 to 255 becomes 0
    // without being clamped: 256, x and -1 give 0, and 7 stays.
    CHECK(data->GetGameDataColor(0, 1, kColor) == Color32{0, 0, 0, 7});
    CHECK_FALSE(data->GetGameDataSprite(0, 1, kSprite));
    // A link count asked for outside the table is 0, while GetGameDataCount throws for a table
    // that is not there.
    CHECK(data->GetGameDataLinkCount(0, -1) + data->GetGameDataLinkCount(0, 2) + data->GetGameDataLinkCount(1, 0) == 0);

    const LogWatch warning("GetGameDataElement Error group 0 data 0 value 0");
    CHECK_THROWS_AS(data->GetGameDataElement(0, 0, kInt), std::invalid_argument);
    CHECK(warning.Count() == 1);
    // The message gives table, row and column, and kText is column 1.
    CHECK_THROWS_WITH_AS(data->GetGameDataInt(0, 0, kText), "(0, 0, 1)", std::invalid_argument);
    CHECK_THROWS_WITH_AS(data->GetGameDataString(0, 0, kInt), "not default", std::out_of_range);
    CHECK_THROWS_AS(data->GetGameDataString(0, 2, kText), MissingDataError);
    CHECK_THROWS_AS(data->GetGameDataAnimationCurve(0, 1, kCurve), std::invalid_argument);
    // A DataLink needs two values and the second link has just the 9; position 2 has no link at
    // all. Both end in the same exception.
    CHECK_THROWS_AS(data->GetGameDataLink(0, 0, 1), std::out_of_range);
    CHECK_THROWS_AS(data->GetGameDataLink(0, 0, 2), std::out_of_range);
    CHECK_THROWS_AS(data->GetGameDataCount(1), std::out_of_range);
}

TEST_CASE("a written data set keeps its curves and names, and a link entry has no links of its own") {
    const auto original = EditorMade();
    CHECK(original->GetGameData(0, 0)->GetExtraLabel(0) == "B|3|1");
    const auto data = Written(*original).ToGameDataContainer();
    data->LoadData();

    const auto& keys = data->GetGameDataAnimationCurve(0, 0, kCurve).keys;
    // Two keys are left of the three: they are sorted by time, and of the two at time 1 the one
    // given first stays.
    REQUIRE(keys.size() == 2);
    const engine::CurveKey key = keys[1];
    CHECK(std::tuple(key.time, key.value, key.inTangent, key.outTangent, key.inWeight, key.outWeight, key.weighted,
                     key.tangentMode) == std::tuple(1.f, 2.f, 3.f, 4.f, 0.25f, 0.5f, 3, 34));
    CHECK(data->GetAllAiNameArray() == original->GetAllAiNameArray());
    const auto& linkToSelf = data->GetGameDataProto(0, 0)->extralinks(1);
    // The entry carries the two value lists of the row it points to but not that row's links; for
    // a row that links to itself, copying those would not end.
    CHECK(linkToSelf.extravalues_size() == 2);
    CHECK(linkToSelf.extralinks_size() == 0);
}

TEST_CASE("only the editor-made encoding has empty link slots and forgives a broken float") {
    const auto data = EditorMade();
    data->GetGameData(0, 0)->extraLinks[0].reset();
    CHECK_FALSE(data->GetGameDataLinkList(0, 0, 0));
    // Writing leaves the empty slot out, so the second link moves up to position 0. Link positions
    // are therefore not stable across a write when a slot is empty.
    CHECK(Written(*data).ToGameDataContainer()->GetGameDataLinkList(0, 0, 0) == DataLinkList{0, 0, {9}});

    data->GetGameData(0, 0)->propertyValue[kFloat] = "01-zz-80-3F";
    data->LoadData();
    // The first byte, 01, is kept and the rest stays 0 from the unreadable one on, although 80-3F
    // after it could be read.
    CHECK(std::bit_cast<uint32_t>(data->GetGameDataFloat(0, 0, kFloat)) == 1);
    CHECK_THROWS(Written(*data).ToGameDataContainer()->LoadData());
}

TEST_CASE("a built-in set whose row names another table than its own is refused, as its links would move there") {
    const auto data = EditorMade();
    auto other = std::make_shared<DataTypeElement>();
    other->dataName = "U";
    other->gameDataElements.push_back(std::make_shared<DataScriptBase>(DataScriptBase{{"B", 1, {}}}));
    data->gameDataElements.push_back(other);
    // A row of the same name in another table does no harm as long as each row names its own
    // table.
    CHECK(Written(*data).ToEditorMadeContainer()->GetGameData(0, 0)->extraLinks[0].lock()->dataName == "B");

    // Now B in T claims to belong to table 1, where U has a B as well, so a link looked up by
    // table and name would end at the wrong row.
    data->GetGameData(0, 1)->typeName = 1;
    CHECK_THROWS_WITH_AS(Written(*data).ToEditorMadeContainer(), "a row of table T names another table",
                         engine::FormatError);
}
