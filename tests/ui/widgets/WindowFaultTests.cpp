/*
 * Writes small windows as markup, lays each out in a test engine and compares what WindowFaults
 * tells with what its row expects. Each case is a table whose rows carry a name in `what` and a
 * phrase in `fault`, null when the window is in order. CheckEachCase takes the table and a
 * function that turns a row into markup, and hands each spawned window to CheckFaults. Rows
 * without a fault matter as much as the others, since they pin down what must not be reported.
 */
#include <doctest/doctest.h>

#include "support/TestEngine.h"
#include "support/ui/WindowCheck.h"

using namespace engine;

namespace {

/// A pack's window: its badge over the picture, its price before the discount and the price on its button.
std::string PackWindow(std::string_view badge, std::string_view was, std::string_view price) {
    // The three values fill the braces in order and are not escaped, so none may hold a quote, "<"
    // or "&", which would break the markup.
    return fmt::format(R"(<Node><Canvas/>
        <Node name="Lead" anchor="top" size="400 200"><Node name="Text50" size="120 48"><Text size="26" text="{}"/></Node></Node>
        <Node name="Body" anchor="stretch">
          <Node name="Text_OriginalPrice" size="240 36" at="0 124"><Text size="26" text="{}"/></Node>
          <Node name="Btn_Buy" anchor="bottom" size="320 96"><Node name="Price" anchor="stretch"><Text size="30" text="{}"/></Node></Node>
        </Node></Node>)",
                       badge, was, price);
}

/// Checks that the window has no fault when `fault` is null, and else that the first of its faults tells it; answers
/// the faults.
std::vector<std::string> CheckFaults(const Node& window, const char* fault) {
    std::vector<std::string> faults = WindowFaults(window);
    CAPTURE(faults);
    if (!fault) {
        CHECK(faults.empty());
    } else {
        // Stops the case here when nothing was found, since front() on an empty vector is
        // undefined. The rows after it are then not run.
        REQUIRE_FALSE(faults.empty());
        // A part of the message is enough, so a row can give "is 75% off" without the node's path.
        CHECK(faults.front().find(fault) != std::string::npos);
    }
    return faults;
}

/// Whether a window whose case has a fault may show others after it.
enum class OtherFaults { eAllowed, eNone };

/// Spawns the window that `window` makes of each case, lays it out, and checks that it shows the case's fault first,
/// or no fault when the case has none.
template <class Case, std::size_t N, class Window>
void CheckEachCase(const Case (&cases)[N], Window window, OtherFaults others = OtherFaults::eAllowed) {
    TestEngine engine;
    for (const Case& test : cases) {
        // Captured so that a failure names the row it came from.
        const std::string what = test.what;
        CAPTURE(what);
        const auto spawned = engine.Spawn(window(test));
        // The step must come before the check, as the faults depend on where the layout puts
        // things.
        engine.Step();
        const std::vector<std::string> faults = CheckFaults(*spawned, test.fault);
        // CheckFaults already demands an empty list for a row without a fault, so this adds
        // something only for the others: the expected fault must be the only one.
        if (others == OtherFaults::eNone) CHECK(faults.size() == (test.fault ? 1 : 0));
    }
}

}  // namespace

TEST_CASE("a window's struck price must be above its price, and its badge must tell the discount between them") {
    struct Case {
        const char* what;
        const char* badge;
        const char* was;
        const char* price;
        const char* fault;
    };
    // The discount is one less the price over the struck price, rounded: $0.99 against $5 is 80.2%
    // off, so "-80%" holds. $9.99 against $40 is 75% off, so "-50%" fails, and the fault names the
    // real discount, not the badge's. Equal prices are told as such whatever the badge says. The
    // euro row needs a decimal comma and words around the number to be read.
    const Case cases[] = {
        {"half off", "-50%", "$20", "$9.99", nullptr},
        {"three quarters off", "-75%", "$40", "$9.99", nullptr},
        {"four fifths off, rounded", "-80%", "$5", "$0.99", nullptr},
        {"in euros, with a word before the struck price", "-50%", "Was 4,99 €", "2,49 €", nullptr},
        {"a badge that tells no discount", "New", "$40", "$19.99", nullptr},
        {"a struck price equal to the price", "-50%", "$99.99", "$99.99", "is the price"},
        {"the same with words around both", "-50%", "Was $9.99", "Buy for $9.99", "is the price"},
        {"a badge that tells too little", "-50%", "$40", "$9.99", "is 75% off"},
        {"a badge that tells too much", "-75%", "$20", "$9.99", "is 50% off"},
    };
    CheckEachCase(cases, [](const Case& test) { return PackWindow(test.badge, test.was, test.price); });
}

TEST_CASE("a text that runs under a button which is not its own is cut off, and one on its own button is not") {
    struct Case {
        const char* what;
        const char* titleMargin;
        const char* buttonColor;
        const char* fault;
    };
    // The close button is 72 wide and stands 12 in from the form's corner, so it covers 12 to 84
    // from the right edge. A title margin of 32 runs under it, while 96 stays 12 clear. The last
    // row keeps the overlap but gives the button's picture zero alpha, so it hides nothing.
    const Case cases[] = {
        {"a long title across the close button's corner", "32 24 32 0", "#FFFFFF",
         "Btn_Close: the button lies over \"How do you want to start?\""},
        {"the same title kept clear of the corner", "96 24 96 0", "#FFFFFF", nullptr},
        {"an invisible area to tap over it", "32 24 32 0", "#FFFFFF00", nullptr},
    };
    // Asking for no other faults also proves that "Quick Start", which lies on its own button in
    // every row, is not reported.
    CheckEachCase(
        cases,
        [](const Case& test) {
            return fmt::format(R"(<Node><Canvas/>
            <Node name="Form" size="600 620"><Image sprite="UI/Kit[Panel]"/>
              <Node name="Title" anchor="top-stretch" size="0 72" margin="{}"><Text size="34" minSize="22" text="How do you want to start?"/></Node>
              <Node name="Btn_Close" anchor="top-right" size="72" margin="12"><Image sprite="UI/Kit[Close]" color="{}"/><Button/></Node>
              <Node name="Btn_Go" anchor="bottom" size="440 110" at="0 40"><Image sprite="UI/Kit[Button]"/><Button/>
                <Node name="Label" anchor="stretch"><Text size="30" text="Quick Start"/></Node>
              </Node>
            </Node></Node>)",
                               test.titleMargin, test.buttonColor);
        },
        OtherFaults::eNone);
}

TEST_CASE("a cell that stands past the side of a list which scrolls only up and down is cut off for good") {
    struct Case {
        const char* what;
        const char* cell;
        const char* horizontal;
        const char* fault;
    };
    // Five columns take five cells, four gaps of 8 and 16 of padding on both sides. Cells of 120
    // make 664, which is 40 more than the list's 624, while cells of 112 make exactly 624. The
    // last row keeps the 664 but can scroll sideways to reach it.
    const Case cases[] = {
        {"five columns wider than the list", "120", "false", "stands past the side of the list"},
        {"five columns that fit it", "112", "false", nullptr},
        {"the wide columns of a list that scrolls sideways", "120", "true", nullptr},
    };
    // The placeholders are numbered because the cell's size is used many times over. With six
    // cells in five columns, the last one starts a second row.
    CheckEachCase(cases, [](const Case& test) {
        return fmt::format(R"(<Node><Canvas/>
            <Node name="List" size="624 600">
              <ScrollView vertical="true" horizontal="{1}" content="Content"/>
              <Node name="Content" anchor="top-stretch">
                <GridLayout cell="{0}" spacing="8" padding="16" columns="5" align="top"/><SizeFitter height="ePreferred"/>
                <Node name="A" size="{0} {0}"/><Node name="B" size="{0} {0}"/><Node name="C" size="{0} {0}"/>
                <Node name="D" size="{0} {0}"/><Node name="E" size="{0} {0}"/><Node name="F" size="{0} {0}"/>
              </Node>
            </Node></Node>)",
                           test.cell, test.horizontal);
    });
}
