/*
 * These tests run short behaviour sources through the compiler and look for fragments of the XML,
 * or for the start of the refusal. Both come back from one helper as a plain string, so a source
 * refused by mistake fails a fragment check instead of ending the test.
 */
#include <doctest/doctest.h>

#include "content/ai/AiCompiler.h"
#include "engine/core/base/Strings.h"

namespace {

std::string Compile(std::string_view source) {
    content::AiCompiler compiler;
    try {
        // The name given here is the one that refusals start with, as in "a.ai:3:".
        compiler.Read(source, "a.ai");
    } catch (const engine::ContentError& error) {
        return error.what();
    }
    return compiler.ToXml();
}

}  // namespace

TEST_CASE("a behaviour's values become the table's units, in the game's order") {
    // The 0.29 must be rounded, not cut: as a double, 0.29 * 100 falls just under 29 and would
    // truncate to 28.
    const std::string xml = Compile("ai A\nstate S\nwhen time >= 0.29: fly 90 by=3.7 2.22 bounce=yes");
    CHECK(engine::Contains(xml, R"(id="8" connectType="1"><valueList><V>4</V><V>29</V>)"));
    CHECK(engine::Contains(xml, "<V>90</V><V>0</V><V>10</V><V>1000</V><V>4</V><V>0</V><V>0</V><V>1</V>"));
}

TEST_CASE("a state is closed off from the next unless it falls") {
    // The search covers the whole XML, so the falling case also shows that the last state, T, gets
    // no such call.
    constexpr std::string_view kStop = R"(<success><Call id="1">)";
    CHECK(engine::Contains(Compile("ai A\nstate S\nstate T"), kStop));
    CHECK_FALSE(engine::Contains(Compile("ai A\nstate S falls\nstate T"), kStop));
}

TEST_CASE("a wrong behaviour is refused with its line") {
    const std::pair<std::string, std::string> cases[] = {
        {"when enter: dance", "a.ai:3: there is no action \"dance\""},
        {"when sunny: die", "a.ai:3: there is no condition \"sunny\""},
        {"when enter die", "a.ai:3: a colon"},
        {"when hp ~ 3: die", "a.ai:3: \"~\" is none of"},
        {"when enter: move 90 in=1", "a.ai:3: \"move\" lacks its \"by\""},
        {"when enter: fire 1 2", "a.ai:3: \"2\" is one value too many"},
        {"when enter: fire 1 gun=2", "a.ai:3: \"fire\" has no \"gun\""},
        {"when enter: fire one", "a.ai:3: "},
        {"when enter: goto T\n\nstate U", "a.ai:3: there is no state \"T\""},
        {"else: die", "a.ai:3: \"else\" must follow"},
        {"die", "a.ai:3: actions must follow"},
        {"state S", "a.ai:3: there are two states"},
        {"\nai A", "a.ai:4: \"A\" is already at a.ai:1"},
        {"when enter: wait 1\nstate _dead_", "a.ai:3: \"wait\" cannot be used"},
    };
    for (const auto& [line, refusal] : cases) {
        // Only the start is compared, so a refusal may say more after it.
        CHECK(Compile("ai A\nstate S\n" + line).substr(0, refusal.size()) == refusal);
    }
}
