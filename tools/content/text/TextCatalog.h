#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/text/TextFile.h"

namespace content {

/// Every key with its English text and its translations, checked against each other.
class TextCatalog {
public:
    static constexpr std::array<std::string_view, 14> kLanguages = {"English", "Chinese", "TW", "JA", "KO", "PT", "FR",
                                                                    "DE",      "RU",      "ES", "ID", "IT", "AR", "TR"};
    static constexpr size_t kEnglish = 0;

    /// The CSV table in which a key stands.
    enum class Table { eInterface, eGameData, eDialog };

    /// These throw engine::ContentError. All English comes first. A counted text, one whose English has the form
    /// "<key>-plural-one", may take forms that English lacks ("<key>-plural-few"): they are empty in the languages
    /// that do not write them.
    void AddEnglish(const TextEntry& entry, Table table);
    void AddTranslation(const TextEntry& entry, size_t language);

    // The split tables. Line k of a language is the text of the key on line k, in English where it has none.
    static std::string HeaderLines();
    std::string KeyLines() const;
    std::string TextLines(size_t language) const;

    std::string Csv(Table table) const;

private:
    struct Row {
        Table table;
        /// A form of a counted text that English lacks.
        bool isCountForm = false;
        std::array<std::optional<TextEntry>, kLanguages.size()> entries;

        void Set(size_t language, const TextEntry& entry);
        const std::string& TextIn(size_t language) const;
    };

    std::map<std::string, Row> mRows_;
};

}  // namespace content
