/*
 * Parses table sources given as text, compiles them next to a small Color table and compares the
 * stored cells, links and texts, the generated header, or the refusal. Header checks need only a
 * parsed source, while links, clashes between tables and faulty values come out when the tables
 * are compiled together. The expected line numbers depend on how many lines stand before the
 * tested text.
 */
#include <doctest/doctest.h>

#include "content/tables/TableCompiler.h"
#include "content/tables/TableHeader.h"
#include "data/table/DataTypeElement.h"
#include "engine/core/base/Strings.h"
#include "support/TempFolder.h"

using namespace content;

namespace {

// Red, Green and DarkRed become rows 0, 1 and 2 of table 2 in the main set and table 5 in the
// second. Link checks and the number clash below rely on these values.
constexpr std::string_view kColors = "main 2\nsecond 5\nRed\nGreen\nDarkRed\n";

// The file's name up to its extension names the table, which is why text keys and messages below
// speak of Gun.
TableCompiler Compile(std::string_view source, const std::string& file = "Gun.table") {
    return TableCompiler({TableSource::Parse(kColors, "Color.table"), TableSource::Parse(source, file)});
}

}  // namespace

TEST_CASE("a table's source becomes the stored cells, links and texts of both sets") {
    // The order line lets BigGun's bare values 1 and Large fill Rate and Size. Last is pinned to
    // row 2, so row 1 has no row of its own and must be filled in. What follows +twin belongs to
    // the same row in the second set.
    const TableCompiler compiler = Compile(R"(
list Size Small Large
main 3
  0 Name text
  2 Rate float = -2.5   # column 1 is unused
  3 Size list Size
  4 Into link Gun = {Next}
  5 Note text
second 7
  0 Icon sprite = Icons/Guns[{row}_{Index}]
  1 Tint color = #FF8000

template Base  $Count=4  Name="A \"gun\""  Note="Holds {Count}\nof {0}"  + Color.*Red {Count}
order Rate Size
BigGun : Base  1 Large  +twin Color.Green 1 2 3
Last@2 : Base  Into=-
)");
    const GameDataContainer& main = *compiler.Set(DataSet::eMain);
    const GameDataContainer& second = *compiler.Set(DataSet::eSecond);
    using Cells = std::vector<std::string>;
    // The second cell is the undeclared column 1. The third is the float 1 as its four bytes,
    // lowest first, and Large is stored as its place in the list, 2. Next names the filled-in row
    // 1. Name comes unchanged from the template and keeps the template's key, while Note depends
    // on Count and gets a key for the row.
    CHECK(main.GetGameData(3, 0)->propertyValue ==
          Cells{"Gun.Base.Name", "", "00-00-80-3F", "2", "Unused1", "Gun.BigGun.Note"});
    // Last gives no Rate or Size, so they fall to the default -2.5 and to 0, and the dash leaves
    // its link empty.
    CHECK(main.GetGameData(3, 2)->propertyValue == Cells{"Gun.Base.Name", "", "00-00-20-C0", "0", "", "Gun.Last.Note"});
    // The sprite's placeholders became the row's name in lower case with underscores and its index
    // 0.
    CHECK(second.GetGameData(7, 0)->propertyValue == Cells{"big_gun_0-|-|-Icons/Guns", "255,128,0,255"});
    CHECK(second.GetGameData(7, 1)->propertyValue == Cells{"", "0,0,0,0"});

    REQUIRE(main.GetGameDataLinkCount(3, 0) == 2);
    // The pattern *Red matches Red and then DarkRed, so the second link leads to row 2 of table 2,
    // with Count's 4 as its first number.
    CHECK(main.GetGameDataLinkList(3, 0, 1) == DataLinkList{2, 2, {4, 0}});
    CHECK(second.GetGameDataLinkList(7, 0, 0) == DataLinkList{5, 1, {1, 2, 3}});
    CHECK(compiler.Texts().at("Gun.Base.Name").text == "A \"gun\"");
    // Count is filled in when compiling, but {0} has to survive for the game to fill.
    CHECK(compiler.Texts().at("Gun.Last.Note").text == "Holds 4\nof {0}");
}

TEST_CASE("a table's header changes with its columns and pinned rows, but not with other rows") {
    const auto header = [](const std::string& rows) {
        return TableHeader(TableSource::Parse("main 3\n  4 Attack int\n" + rows, "Gun.table"));
    };
    // The two sources differ in a value and in the number of rows, and still give the same header.
    CHECK(header("A Attack=1\n") == header("A Attack=2\nB\n"));
    CHECK(engine::Contains(header("A\nB@3\n"), "int B = 3;"));
    CHECK(engine::Contains(header(""), "Column<int> Attack{kTable, 4};"));
    CHECK_FALSE(engine::Contains(header(""), "GD_"));
}

TEST_CASE("a table and its columns with ids are named in the configuration's id enumeration as well") {
    const std::string header =
        TableHeader(TableSource::Parse("id weaponInfo\nmain 3\n  4 Attack int id ATK_Int\n  5 Range int\nsecond 8\n"
                                       "  0 Icon sprite id Icon_Sprite = Icons/Guns[{row}]\n",
                                       "Gun.table"));
    CHECK(engine::Contains(header, "::TableId GD_TYPE_weaponInfo = Gun::kTable;"));
    CHECK(engine::Contains(header, "auto GD_ID_weaponInfo_ATK_Int = Gun::Attack;"));
    CHECK(engine::Contains(header, "auto GD_ID_weaponInfo_Icon_Sprite = Gun::Icon;"));
    // Range has no id. Its column may still be in the header, so the check looks for the ending
    // that an id's line would have.
    CHECK_FALSE(engine::Contains(header, "Range;"));

    const std::pair<const char*, const char*> refusals[] = {
        {"main 3\n  4 Attack int id ATK_Int\n", "Gun.table:2: a column has an id only in a table that has one"},
        {"id Gun\nid Gun\nmain 3\n", "Gun.table:2: the table has an id already"},
        {"main 3\n  4 Attack int\nid Gun\n", "Gun.table:3: a table's id comes before its columns"},
        {"id Gun\nmain 3\n  4 Attack int id X\n  5 Range int id X\n", "Gun.table:4: Attack has this id already"},
        {"id 4Gun\nmain 3\n", "Gun.table:1: \"4Gun\" is no id"},
        {"id Gun\nmain 3\n  4 Attack int id X 5\n", "Gun.table:3: only \"id <id>\" and \"= <default>\""},
    };
    for (const auto& [source, refusal] : refusals) {
        CAPTURE(source);
        CHECK_THROWS_WITH_AS(Compile(source), doctest::Contains(refusal), engine::ContentError);
    }
    // Each source is fine alone; the clash shows only when both go to one compiler.
    CHECK_THROWS_WITH_AS(TableCompiler({TableSource::Parse("id Arms\nmain 3\n", "Gun.table"),
                                        TableSource::Parse("id Arms\nmain 4\n", "Cannon.table")}),
                         doctest::Contains("the id Arms is also Gun's"), engine::ContentError);
}

TEST_CASE("a bad table is refused with its file and line") {
    const std::pair<const char*, const char*> cases[] = {
        {"A Attack=x", "Gun.table:6: Attack of A"},
        {"A Atack=1", "Gun.table:6: Gun has no column Atack"},
        {"A 5", "Gun.table:6: \"5\" has no column"},
        {"A\n  Color=Blue", "Gun.table:7: Color of A: Color has no row Blue"},
        {"A + Color.Blue*", "Gun.table:6: Color has no row Blue*"},
        {"A + Colour.Red", "Gun.table:6: there is no table Colour"},
        {"A + Color.Red many", "Gun.table:6: \"many\" is no whole number"},
        {"A +twin Color.Red", "Gun.table:6: the table has no twin"},
        {"A Rare=maybe", "Gun.table:6: Rare of A: \"maybe\" is none of no, yes"},
        {"A Icon=gold", "Gun.table:6: Icon of A: a sprite is written"},
        {"A Icon={Icon}", "Gun.table:6: a placeholder leads back to itself"},
        {"A Icon={Family}", "Gun.table:6: A has no {Family}"},
        {"A Icon=\"open", "Gun.table:6: a quote is not closed"},
        {"A\nA", "Gun.table:7: a row or template is named A already"},
        {"A\nB@0", "Gun.table:7: this is row 1, but it is pinned to 0"},
        {"A : Base", "Gun.table:6: no template \"Base\""},
        {"  3 Again int", "Gun.table:6: Icon has this name or number already"},
        {"  4 Size list Size", "Gun.table:6: there is no list Size"},
        {"second 5", "Gun.table:6: Color has this number already"},
        {"include Missing.part", "Gun.table:6: there is no file Missing.part"},
    };
    const std::string head = "main 3\n  0 Attack int\n  1 Color link Color\n  2 Rare flag\n  3 Icon sprite\n";
    for (const auto& [source, refusal] : cases) {
        CHECK_THROWS_WITH_AS(Compile(head + source), doctest::Contains(refusal), engine::ContentError);
    }

    const TempFolder folder;
    folder.Write("Shared.part", "\ntemplate Base Attack=x\n");
    CHECK_THROWS_WITH(Compile(head + "include Shared.part\nA : Base", folder.Path() / "Gun.table"),
                      doctest::Contains("Shared.part:2: Attack of A"));
}
