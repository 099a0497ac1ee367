/*
 * Checks the wording of the packs in two ways. The first test opens pack windows one after another
 * and reads each active label as it is displayed, looking for a comma that runs into the next
 * word. The second opens no pack window and compares localized strings only, so that store and
 * window call a pack by the same name in each language.
 */
#include <doctest/doctest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/base/Format.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "support/framework/Language.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// A comma that runs into the next word, as "Magpie,Gold x50000"; a comma between digits is a figure's.
bool CommaWithoutSpace(const std::string& text) {
    // A comma at the very end has nothing after it and ends the search. In "Magpie,Gold" the next
    // character is G, so the text fails; in "x1, Gold" it is a space and in "50,000" both
    // neighbours are digits, so the search goes on.
    for (size_t at = text.find(','); at != std::string::npos && at + 1 < text.size(); at = text.find(',', at + 1)) {
        const char next = text[at + 1];
        // The test for at > 0 guards the look back from a leading comma. The casts are needed
        // because isdigit is undefined for negative char values, which bytes of non-English text
        // can be.
        const bool digits = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
                            std::isdigit(static_cast<unsigned char>(next));
        if (next != ' ' && next != '\n' && !digits) return true;
    }
    return false;
}

}  // namespace

TEST_CASE("every pack window's description puts a space after each comma") {
    InHangar menu;
    for (const char* name :
         {"UI_ComeBack_Fighter", "UI_ComeBack_GlodFighter", "UI_OfferGift_FighterPack", "UI_OfferGift_FighterPack_Dark",
          "UI_OfferGift_FighterPack_Light", "UI_OfferGift_FighterPack_Sage", "UI_OfferGift_FighterPack_Walker",
          "UI_OfferGift_FighterPack_All", "UI_OfferGift_FighterPack_LimitOff", "UI_OfferGift_LastChance",
          "UI_OfferGift_RemotePack", "UI_OfferGift_SuperValue", "UI_OfferGift_LegendReappear", "UI_SpecialGift_Popup",
          "UI_SpecialGift2", "UI_OfferGift_StageGift", "UI_OfferGift_SpecialOffer", "UI_OfferGift_BoostPack"}) {
        const std::string windowName = name;
        CAPTURE(windowName);
        // A window may have no gallery entry, or one without a setup or an opener. The setup runs
        // first if there is one, and without an opener the window is opened by its name.
        const GalleryEntry* entry = FindGalleryEntry(name);
        if (entry && entry->before) entry->before();
        const Handle<Node> window = entry && entry->open ? entry->open(menu.game) : OpenByName(name);
        REQUIRE(window);
        FinishEntrance(menu.game, window);
        for (const Handle<Text>& text : window->GetComponentsInChildren<Text>()) {
            // Hidden labels are skipped, as the player does not see their text.
            if (!text->GetNode().IsActive()) continue;
            const std::string shown = text->GetText();
            CAPTURE(shown);
            CHECK_FALSE(CommaWithoutSpace(shown));
        }
        // Removed before the next name is opened, so that the windows do not pile up on each
        // other.
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        menu.game.RunSeconds(0.3);
    }
}

TEST_CASE("the fighter promotion names each fighter's pack as the pack's own window does, in every language") {
    InHangar menu;
    // The store's rows of the fighter packs, and the title of each pack's window.
    const std::pair<int, std::string_view> packs[] = {{34, "FighterPack_Grey"},
                                                      {38, "FighterPack_Dark"},
                                                      {82, "FighterPack_Light"},
                                                      {105, "FighterPack_Sage"},
                                                      {222, "FighterPack_Walker"}};
    for (const std::string& language : Localizer::GetLanguages()) {
        CAPTURE(language);
        UseLanguage(language);
        for (const auto& [row, title] : packs) {
            CAPTURE(row);
            // Row 34, for instance, compares the text of "PayId.Row34.Name" with that of
            // "FighterPack_Grey".
            CHECK(Localizer::Get(Format("PayId.Row{0}.Name", row)) == Localizer::Get(title));
        }
    }
    // The loop leaves the last language of the list in force; this puts English back.
    UseLanguage("English");
}
