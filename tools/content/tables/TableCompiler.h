#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/tables/TableSource.h"
#include "content/text/TextFile.h"
#include "data/table/GameDataContainer.h"

namespace content {

/// Turns the sources of all tables into the two data sets. The constructor throws engine::ContentError.
class TableCompiler {
public:
    explicit TableCompiler(std::vector<TableSource> tables);

    const std::vector<TableSource>& Tables() const { return mTables_; }
    /// In the editor-made encoding.
    const std::shared_ptr<GameDataContainer>& Set(DataSet set) const {
        return set == DataSet::eMain ? mMain_ : mSecond_;
    }
    const std::map<std::string, const ListSource*>& Lists() const { return mLists_; }
    /// The English of the text columns, by the keys that their cells hold.
    const std::map<std::string, TextEntry>& Texts() const { return mTexts_; }
    /// Every sprite, asset and borrowed text that a cell names, as "<type>\t<key>", and the first place that does.
    const std::map<std::string, engine::SourceLine>& References() const { return mReferences_; }

private:
    void IndexNames();
    void LayOut(const TableSource& table, int side);
    void FillRow(const TableSource& table, int row);
    void AddLinks(const TableSource& table, int row, const LinkSource& link);
    const std::shared_ptr<DataScriptBase>& RowIn(const TableSource& table, int side, int row) const;
    std::string Encode(const TableSource& table, int row, const ColumnSource& column);
    std::string EncodeText(const TableSource& table, int row, const ColumnSource& column, const CellSource& cell);
    const ListSource& FindList(const std::string& name, const engine::SourceLine& where) const;
    const TableSource& FindTable(const std::string& name, DataSet set, const engine::SourceLine& where) const;

    std::vector<TableSource> mTables_;
    std::map<std::string, const TableSource*> mByName_;
    std::map<std::string, const ListSource*> mLists_;
    std::shared_ptr<GameDataContainer> mMain_;
    std::shared_ptr<GameDataContainer> mSecond_;
    std::map<std::string, TextEntry> mTexts_;
    std::map<std::string, engine::SourceLine> mReferences_;
};

}  // namespace content
