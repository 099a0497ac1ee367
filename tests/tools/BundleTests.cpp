/*
 * Reads a bundle plan from XML over a temporary assets folder, then checks the chosen files, the
 * manifest's exact text and the refusals.
 */
#include <doctest/doctest.h>

#include "content/bundles/BundlePlan.h"
#include "support/TempFolder.h"

using content::BundlePlan;

TEST_CASE("bundles take the assets that match, and the manifest lists their sums, sizes and maps") {
    const TempFolder assets;
    for (const char* file : {"Maps/Sea/a.png", "Maps/Sea/deep/b.xml", "Maps/Sky/c.png"}) assets.Write(file, "x");
    const auto read = [&](const std::string& bundles) {
        return BundlePlan::Read(
            {engine::XmlElement::Parse("<Bundles assetVersion='7'>\n" + bundles + "</Bundles>", "B.xml")},
            assets.Path());
    };
    const BundlePlan plan = read(R"(
        <Bundle name="stage_01"><Map index="0" bundle="sea"/><Map index="1" bundle="sea"/></Bundle>
        <Bundle name="sea"><Files match="Maps/Sea/*"/></Bundle>)");

    // The pattern's star also reaches into subfolders, hence the file under deep counts.
    CHECK(plan.bundles.at("sea").size() == 2);
    CHECK(plan.bundles.at("sea").contains("Maps/Sea/deep/b.xml"));
    // The bundle's content is the three bytes abc: the size is 3, and the sum is their MD5 in
    // capitals.
    CHECK(plan.Manifest({{"sea", "abc"}}) ==
          R"({"StageDependence":{"stage_01":{"0":"sea","1":"sea","map":"sea"}},"abSizes":{"sea":"3"},)"
          R"("abVersions":{"sea":"900150983CD24FB0D6963F7D28E17F72"},"assetVersion":"7"})");

    for (const char* bad : {"<Bundle name='Sea'/>", "<Bundle name='a'/><Bundle name='a'/>",
                            "<Bundle name='a'><Files match='Maps/Land/*'/></Bundle>",
                            "<Bundle name='a'><Map index='0' bundle='b'/></Bundle>"}) {
        CHECK_THROWS_WITH(read(bad), doctest::Contains("B.xml:2"));
    }
}
