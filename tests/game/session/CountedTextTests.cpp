#include <doctest/doctest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "framework/localization/Localizer.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"

// The translations' check holds each counted text to the forms that its language's grammar lists; the localizer
// chooses among them by its own rule. The two must name the same forms, or a form would be written and never shown,
// or asked for and never written.
TEST_CASE("each language's grammar lists the forms that the localizer's rule gives its counts") {
    NewPlayer game;
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        UseLanguage(language);
        std::set<std::string> ruled;
        for (int count = 0; count <= 1000; ++count) {
            const Localizer::CountForm form = Localizer::CountFormOf(count, language);
            if (form != Localizer::CountForm::eOther) ruled.emplace(Localizer::CountFormName(form));
        }
        const std::vector<std::string> listed = engine::SplitWords(Localizer::Get("Grammar_CountForms"));
        CHECK(std::set<std::string>(listed.begin(), listed.end()) == ruled);
    }
}

TEST_CASE("a counted line agrees with its figure in Russian and Arabic") {
    NewPlayer game;
    const std::tuple<const char*, int, const char*> cases[] = {
        {"RU", 1, "/1 монета"},    {"RU", 21, "/21 монета"}, {"RU", 3, "/3 монеты"}, {"RU", 12, "/12 монет"},
        {"AR", 1, "/عملة واحدة"},  {"AR", 2, "/عملتان"},     {"AR", 7, "/7 عملات"},  {"AR", 200, "/200 عملة"},
        {"English", 1, "/1 coin"}, {"FR", 0, "/0 pièce"},    {"JA", 1, "/1 コイン"},
    };
    for (const auto& [language, count, text] : cases) {
        CAPTURE(language);
        UseLanguage(language);
        CHECK(engine::Format(Localizer::GetPlural(count, "WorldBossShop_Price"), count) == text);
    }
}
