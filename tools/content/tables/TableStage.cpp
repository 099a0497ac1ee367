/*
 * Compiles the table sources in one job and writes what comes of them: an asset for each data set,
 * the list asset, a text source, a list of references and a header for each table. The job parses
 * the files in turn, hands them together to one TableCompiler and then draws each output from that
 * compiler. Parsing and compiling come before the first write, so an error thrown there leaves the
 * job's outputs unwritten.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "content/build/ContentBuild.h"
#include "content/tables/TableCompiler.h"
#include "content/tables/TableHeader.h"
#include "data/table/DataSets.h"
#include "data/table/GameDataBuffer.h"

namespace content {
namespace {

// Lower than kTextStageOrder, because the text stage reads the Tables.txt that this stage writes.
constexpr int kTableStageOrder = 10;

void WriteSet(Outputs& outputs, std::string_view asset, const GameDataContainer& set) {
    GameDataBuffer buffer;
    buffer.FromGameDataContainer(set);
    outputs.WriteAsset(fmt::format("{}{}", asset, GameDataContainer::kExtension), buffer.protoMemoryArray);
}

// An entry's output is its place in the list, counted from 0: entries A, B and C give the names "A
// B C" and the outputs "0 1 2". Moving an entry in the source therefore changes its number.
std::string ListAsset(const TableCompiler& compiler) {
    std::string xml;
    for (const auto& [name, list] : compiler.Lists()) {
        std::vector<int> values(list->entries.size());
        std::iota(values.begin(), values.end(), 0);
        xml += fmt::format("    <ListElement typeName=\"{}\" elementName=\"{}\" elementOutput=\"{}\"/>\n", name,
                           fmt::join(list->entries, " "), fmt::join(values, " "));
    }
    return fmt::format("<ListContainer>\n  <elements>\n{}  </elements>\n</ListContainer>\n", xml);
}

// Each entry brings its own place along, which WriteTextFile puts above it, so that an error in
// the text stage can name that place and not a line of Tables.txt.
std::string TextSource(const TableCompiler& compiler) {
    std::vector<TextEntry> entries;
    for (const auto& [key, entry] : compiler.Texts()) entries.push_back(entry);
    return WriteTextFile(entries);
}

std::string ReferenceList(const TableCompiler& compiler) {
    std::string text;
    for (const auto& [reference, where] : compiler.References())
        text += fmt::format("{}\t{}\n", reference, where.ToText());
    return text;
}

void CompileTables(const std::vector<fs::path>& files, Outputs& outputs) {
    std::vector<TableSource> sources;
    for (const fs::path& file : files) sources.push_back(TableSource::Parse(ContentBuild::Read(file), file.string()));
    // The sources are moved away here, so the loop over the headers below goes through
    // compiler.Tables().
    const TableCompiler compiler(std::move(sources));

    WriteSet(outputs, DataSets::kMainAsset, *compiler.Set(DataSet::eMain));
    WriteSet(outputs, DataSets::kSecondAsset, *compiler.Set(DataSet::eSecond));
    outputs.WriteAsset(fmt::format("{}.xml", GameDataBuffer::DataListPath), ListAsset(compiler));
    outputs.Write(fs::path(kGeneratedTextFolder) / "Tables.txt", TextSource(compiler));
    outputs.Write("generated/table-references.txt", ReferenceList(compiler));
    for (const TableSource& table : compiler.Tables()) {
        outputs.Write(fmt::format("generated/tables/{}.h", table.name), TableHeader(table));
    }
}

// Links go from any table to any other, so all are one job. Outputs that come out the same keep their time.
void Plan(ContentBuild& build) {
    const std::vector<fs::path> files = build.Sources("tables", ".table");
    // The job's inputs are asked for without the extension, unlike the files to parse, since a
    // table can include other files that lie beside it.
    build.AddJob("tables", build.Sources("tables"), [files](Outputs& outputs) { CompileTables(files, outputs); });
}

const Stage kStage("tables", kTableStageOrder, Plan);

}  // namespace
}  // namespace content
