/*
 * Walks a window's active nodes from the top down and gathers a line of text, led by the node's
 * path, for every fault found in its bindings, images, texts and buttons. A node's own faults come
 * before those of its children, and an empty list means that none was found. Apart from that, it
 * answers the gallery's output folder, taken from the environment.
 */
#include "ui/widgets/WindowCheck.h"

#include <cstdlib>
#include "engine/ui/scroll/ScrollView.h"

#include "engine/render/Screen.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/LocalizedLabel.h"

namespace {

// Near white counts as white, but an almost transparent colour does not, since its square would
// not be seen.
bool IsWhite(Color color) {
    return color.r > 0.99f && color.g > 0.99f && color.b > 0.99f && color.a > 0.01f;
}

// Finds a brace pair around a single digit, such as "{0}"; "{12}" and "{name}" do not count.
bool HasRawPlaceholder(std::string_view text) {
    for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        // The size test keeps a text ending in "{0" from being read past its end. The cast is
        // needed because isdigit is undefined for negative values, which bytes of UTF-8 can be.
        if (at + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])) && text[at + 2] == '}')
            return true;
    }
    return false;
}

/// `scrolled`: below a scroll view, where a button past the screen's edge is reached by scrolling.
void Check(const Node& node, std::vector<std::string>& faults, bool scrolled = false) {
    if (!node.IsActive()) return;
    const std::string where = node.Path();
    for (const Handle<Component>& component : node.GetComponents<Component>()) {
        if (const std::string_view unbound = ViewBinding::BindAll(*component); !unbound.empty())
            faults.push_back(Format("{0}: the view \"{1}\" is not bound", where, unbound));
    }
    if (const auto image = node.GetComponent<Image>(); image && image->IsEnabled()) {
        if (!image->GetSprite() && IsWhite(image->GetColor()))
            faults.push_back(Format("{0}: a white square with no sprite", where));
    }
    if (const auto text = node.GetComponent<Text>(); text && text->IsEnabled()) {
        if (HasRawPlaceholder(text->GetText())) faults.push_back(Format("{0}: shows \"{1}\"", where, text->GetText()));
        if (text->Overflows()) faults.push_back(Format("{0}: \"{1}\" overflows its box", where, text->GetText()));
        if (text->CutsAWord()) faults.push_back(Format("{0}: \"{1}\" is cut inside a word", where, text->GetText()));
        const auto key = node.GetComponent<LocalizerUITextGUI>();
        // Without the test for an empty key, an empty text with no key would be reported.
        if (key && !key->LocalizerTextID().empty() && text->GetText() == key->LocalizerTextID())
            faults.push_back(Format("{0}: shows its key \"{1}\"", where, text->GetText()));
    }
    if (const auto button = node.GetComponent<Button>(); button && button->IsEnabled() && !scrolled) {
        if (const auto rect = node.GetComponent<UiRect>()) {
            const Rect screen = rect->ScreenRect();
            // Half a unit of slack: an edge at -0.4 passes, one at -0.6 does not.
            const bool inside = screen.x >= -0.5f && screen.y >= -0.5f &&
                                screen.x + screen.width <= Screen::kSize.x + 0.5f &&
                                screen.y + screen.height <= Screen::kSize.y + 0.5f;
            if (!inside) faults.push_back(Format("{0}: the button is off the screen", where));
        }
    }
    // Set after the node's own checks, so a button on the scroll view itself must still be on the
    // screen. The flag is a copy, so siblings are not excused.
    scrolled = scrolled || node.GetComponent<ScrollView>();
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) Check(*child, faults, scrolled);
}

}  // namespace

std::vector<std::string> WindowFaults(const Node& window) {
    std::vector<std::string> faults;
    Check(window, faults);
    return faults;
}

std::optional<std::filesystem::path> GalleryFolder() {
    const char* folder = std::getenv("CONTRAIL_GALLERY");
    // An unset and an empty variable both mean no folder.
    if (!folder || !*folder) return std::nullopt;
    std::filesystem::create_directories(folder);
    return std::filesystem::path(folder);
}
