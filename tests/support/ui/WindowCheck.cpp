#include "support/ui/WindowCheck.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include "engine/ui/scroll/ScrollView.h"

#include "data/items/BaseItemData.h"

#include "engine/render/Screen.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Masks.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/LocalizedLabel.h"
#include "game/session/Counts.h"

namespace {

bool IsWhite(Color color) {
    return color.r > 0.99f && color.g > 0.99f && color.b > 0.99f && color.a > 0.01f;
}

/// The count that a figure's digits say, between the marks that set its thousands apart ("20,000", "20.000",
/// "20 000"); none for other text. A part after a mark of other than three digits is a fraction ("1.5"), no count.
std::optional<int64_t> CountOf(std::string_view figure) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string rest(figure);
    for (const std::string_view mark : {"\u00a0", "\u202f", ","}) {
        for (size_t at = rest.find(mark); at != std::string::npos; at = rest.find(mark))
            rest.replace(at, mark.size(), ".");
    }
    std::string digits;
    for (size_t from = 0, part = 0;; ++part) {
        const size_t to = std::min(rest.find('.', from), rest.size());
        const std::string_view group = std::string_view(rest).substr(from, to - from);
        if (group.empty() || !std::ranges::all_of(group, isDigit) || (part > 0 && group.size() != 3)) return {};
        digits += group;
        if (to == rest.size()) break;
        from = to + 1;
    }
    if (digits.size() > 15) return {};
    return std::stoll(digits);
}

/// For a label that is a count of goods beside its icon ("x20000"), the form that the count takes in the language
/// ("x20,000") when the label reads otherwise; empty for any other label. A range ("x1000~13750") is no such count.
std::string TileCountForm(std::string_view text) {
    if (!text.starts_with('x')) return {};
    const std::optional<int64_t> count = CountOf(text.substr(1));
    if (!count) return {};
    const std::string form = Counts::TileCountText(*count);
    return form == text ? std::string() : form;
}

/// The labels that their windows fill with a bare count, a score, a stat or a price in gold or gems; the piggy bank's
/// bare figures and the world boss's short form are their windows' own.
bool HoldsACount(const Node& node, std::string_view where) {
    static const std::set<std::string, std::less<>> kCounted = {"Highest_Score",
                                                                "Text_AllEnemies_Score_Pg",
                                                                "Text_AtkNum",
                                                                "Text_Attack_Num",
                                                                "Text_BestScore_Pg",
                                                                "Text_Bet_Num",
                                                                "Text_Boss_Score_Pg",
                                                                "Text_Coins_Score_Pg",
                                                                "Text_Combo_Score_Pg",
                                                                "Text_DamageNum",
                                                                "Text_FinalScore_Pg",
                                                                "Text_GemNum",
                                                                "Text_HpNum",
                                                                "Text_Hp_Num",
                                                                "Text_My_Score",
                                                                "Text_NoDamage_Score_Pg",
                                                                "Text_Opponent_Score",
                                                                "Text_PointNum",
                                                                "Text_RecastGem",
                                                                "Text_TMP_CoinNum",
                                                                "Text_TMP_Gem",
                                                                "Text_TMP_GemNum",
                                                                "Text_TMP_Gold",
                                                                "Text_TMP_ItemPrice",
                                                                "Text_TMP_Total_ScoreNum"};
    return kCounted.contains(node.Name()) && where.find("UI_PiggyBank") == std::string_view::npos;
}

/// For a label that holds a bare count ("12400"), the language's form of it ("12,400") when the label reads
/// otherwise; empty for any other label.
std::string BareCountForm(std::string_view text) {
    const size_t sign = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    const std::optional<int64_t> count = CountOf(text.substr(sign));
    if (!count) return {};
    const std::string form = std::string(text.substr(0, sign)) + Counts::CountText(*count);
    return form == text ? std::string() : form;
}

/// The windows and cells whose figures keep a form of their own: the piggy bank's three, each in decimal, and the
/// timed supplies' plain counts ("3000"), wherever their cells stand.
bool KeepsItsOwnFigures(std::string_view where) {
    for (const std::string_view window : {"UI_PiggyBank", "UI_TimingLogin", "TimingLogin_Reward"}) {
        const size_t at = where.find(window);
        if (at != std::string_view::npos && (at + window.size() == where.size() || where[at + window.size()] == '/'))
            return true;
    }
    return false;
}

bool HasRawPlaceholder(std::string_view text) {
    for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        if (at + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])) && text[at + 2] == '}')
            return true;
    }
    return false;
}

/// A node, where it lies on the screen, and its place in the order of drawing.
struct Placed {
    const Node* node;
    Rect screen;
    int order;
};

/// What the overlap check compares: the buttons, and the pictures: a sprite kept to its shape, or a texture such as
/// a model's view, of which only the middle counts, since that is where a model stands.
struct Shown {
    std::vector<Placed> buttons;
    /// The buttons that are seen: drawn with a picture of their own, not an invisible area to tap.
    std::vector<Placed> seenButtons;
    std::vector<Placed> pictures;
    /// The texts that are shown, in the order of drawing.
    std::vector<const Node*> texts;
    /// Where the letters of each shown text lie on the screen, as far as the clips above it let them be seen.
    std::vector<Placed> letters;
    /// The opaque panels and plates, which hide what was drawn before them.
    std::vector<Placed> covers;
    int order = 0;
};

std::optional<Rect> PictureArea(const Node& node, const Rect& screen) {
    if (const auto image = node.GetComponent<Image>(); image && image->IsEnabled()) {
        if (image->GetSprite() && image->PreservesAspect() && image->GetColor().a > 0.01f) return screen;
        return std::nullopt;
    }
    const auto raw = node.GetComponent<RawImage>();
    if (!raw || !raw->IsEnabled() || !raw->GetTexture() || raw->GetColor().a <= 0.01f) return std::nullopt;
    constexpr float kMiddle = 0.6f;
    const Vec2 size = screen.Size() * kMiddle;
    return Rect{screen.Center().x - size.x / 2, screen.Center().y - size.y / 2, size.x, size.y};
}

bool IsWithin(const Node& node, const Node& outer) {
    for (const Node* at = &node; at; at = at->Parent().Get()) {
        if (at == &outer) return true;
    }
    return false;
}

/// More than a pixel's sliver in both directions.
bool Overlap(const Rect& a, const Rect& b) {
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float upright = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > 1.f && upright > 1.f;
}

/// What of the rectangle the clip leaves to be seen, if anything.
std::optional<Rect> Clipped(const Rect& rect, const std::optional<Rect>& clip) {
    if (!clip) return rect;
    const Vec2 min = glm::max(rect.Min(), clip->Min());
    const Vec2 max = glm::min(rect.Max(), clip->Max());
    if (max.x <= min.x || max.y <= min.y) return std::nullopt;
    return Rect::FromCorners(min, max);
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

/// Whether a group above the node fades it out.
bool IsFadedOut(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent().Get()) {
        const auto group = at->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && group->Alpha() <= 0.01f) return true;
    }
    return false;
}

/// A text that best fit makes smaller than this on the screen cannot be read at a glance.
constexpr float kSmallestShrunkText = 14.f;

/// A button's label is read at a glance, at the size of its neighbours: what is wrong with one that wraps onto a
/// second line or that best fit makes markedly smaller, if the text is the label of a button with the kit's face.
std::string_view CrampedInItsButton(const Node& node, const Text& text) {
    constexpr float kLeastShare = 0.9f;
    const Node* button = node.Parent().Get();
    if (!button || !button->GetComponent<Button>() || text.GetText().empty()) return {};
    const auto face = button->GetComponent<Image>();
    if (!face || !face->GetSprite() || face->GetSprite()->name != "Button") return {};
    if (text.GetText().find('\n') == std::string::npos && text.Layout().lines.size() > 1)
        return "wraps inside its button";
    if (text.Layout().fontSize < text.FontSize() * kLeastShare) return "shrinks inside its button";
    return {};
}

/// A switch's label stands clear of its track, so that the words read as the switch's name and not as running into it.
constexpr float kLeastSwitchGap = 20.f;

/// `scrolled`: below a scroll view, where a button past the screen's edge is reached by scrolling. `clip`: what the
/// scroll views and clips above leave to be seen.
void Check(const Node& node, std::vector<std::string>& faults, Shown& shown, bool scrolled = false,
           std::optional<Rect> clip = std::nullopt) {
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
        // An item cell's count of nothing tells of an item that is not there.
        if (node.Name() == "Text_Num" && text->GetText() == "x0")
            faults.push_back(Format("{0}: an item cell counts \"x0\"", where));
        // The flash sale's pack keeps the bare digits of its own fixed form ("x9999").
        const bool fixedForm = where.find("UI_OfferGift_FlashSale/") != std::string::npos;
        if (const std::string form = TileCountForm(text->GetText()); !form.empty() && !fixedForm)
            faults.push_back(
                Format("{0}: counts \"{1}\" where the language writes \"{2}\"", where, text->GetText(), form));
        // A place beyond the board keeps the board's own "1000+".
        if (!fixedForm && !KeepsItsOwnFigures(where) && node.Name() != "Text_Rank_Num") {
            if (const auto [run, form] = BareCountIn(text->GetText()); !run.empty())
                faults.push_back(Format("{0}: writes \"{1}\" in \"{2}\" where the language writes \"{3}\"", where, run,
                                        text->GetText(), form));
        }
        if (HoldsACount(node, where)) {
            if (const std::string form = BareCountForm(text->GetText()); !form.empty())
                faults.push_back(
                    Format("{0}: counts \"{1}\" where the language writes \"{2}\"", where, text->GetText(), form));
        }
        if (text->Overflows()) faults.push_back(Format("{0}: \"{1}\" overflows its box", where, text->GetText()));
        if (text->CutsAWord()) faults.push_back(Format("{0}: \"{1}\" is cut inside a word", where, text->GetText()));
        // Turned past a quarter, as a prize on the lower half of a wheel that turns its words with it.
        if (!text->GetText().empty() && node.Up().y < -0.01f)
            faults.push_back(Format("{0}: \"{1}\" is drawn upside down", where, text->GetText()));
        if (const std::string_view fault = CrampedInItsButton(node, *text); !fault.empty())
            faults.push_back(Format("{0}: \"{1}\" {2}", where, text->GetText(), fault));
        if (const float pixels = ShrunkTo(*text); pixels < kSmallestShrunkText)
            faults.push_back(Format("{0}: \"{1}\" shrinks to {2} pixels", where, text->GetText(), std::lround(pixels)));
        if (!text->GetText().empty() && text->GetColor().a > 0.01f) {
            shown.texts.push_back(&node);
            if (const auto letters = LettersOnScreen(node); letters && !IsFadedOut(node)) {
                if (const auto seen = Clipped(*letters, clip)) shown.letters.push_back({&node, *seen, shown.order});
            }
        }
        const auto key = node.GetComponent<LocalizerUITextGUI>();
        if (key && !key->LocalizerTextID().empty() && text->GetText() == key->LocalizerTextID())
            faults.push_back(Format("{0}: shows its key \"{1}\"", where, text->GetText()));
    }
    if (const std::optional<float> gap = SwitchLabelGap(node); gap && *gap < kLeastSwitchGap)
        faults.push_back(Format("{0}: its label stands {1} pixels from its switch", where, std::lround(*gap)));
    const auto rect = node.GetComponent<UiRect>();
    const auto button = node.GetComponent<Button>();
    const bool pressable = button && button->IsEnabled();
    const int order = shown.order++;
    if (rect) {
        if (const auto image = node.GetComponent<Image>(); image && image->IsEnabled() && !image->PreservesAspect() &&
                                                           image->GetColor().a >= 0.9f && !IsFadedOut(node)) {
            if (const auto seen = Clipped(rect->ScreenRect(), clip)) shown.covers.push_back({&node, *seen, order});
        }
        if (const auto area = PictureArea(node, rect->ScreenRect())) {
            if (const auto seen = Clipped(*area, clip)) shown.pictures.push_back({&node, *seen, order});
        }
        if (const auto seen = Clipped(rect->ScreenRect(), clip); pressable && seen) {
            shown.buttons.push_back({&node, *seen, order});
            const auto image = node.GetComponent<Image>();
            if (image && image->IsEnabled() && image->GetSprite() && image->GetColor().a > 0.01f && !IsFadedOut(node))
                shown.seenButtons.push_back({&node, *seen, order});
        }
    }
    if (pressable && rect && !scrolled) {
        const Rect screen = rect->ScreenRect();
        const bool inside = screen.x >= -0.5f && screen.y >= -0.5f &&
                            screen.x + screen.width <= Screen::kSize.x + 0.5f &&
                            screen.y + screen.height <= Screen::kSize.y + 0.5f;
        if (!inside) faults.push_back(Format("{0}: the button is off the screen", where));
    }
    if (const auto scroll = node.GetComponent<ScrollView>(); scroll && !scroll->Scrolls(eAxisX)) {
        // A list that scrolls only up and down cuts off for good what stands past its sides.
        const Rect view = scroll->Viewport().ScreenRect();
        const Node& content = scroll->Content().GetNode();
        for (const Node* cell = content.FirstChild(); cell; cell = cell->NextSibling()) {
            const auto cellRect = cell->GetComponent<UiRect>();
            if (!cell->IsActive() || !cellRect) continue;
            const Rect at = cellRect->ScreenRect();
            if (at.width > 0.f && (at.x < view.x - 1.f || at.x + at.width > view.x + view.width + 1.f))
                faults.push_back(Format("{0}: stands past the side of the list", cell->Path()));
        }
    }
    scrolled = scrolled || node.GetComponent<ScrollView>();
    if (rect && (node.GetComponent<ScrollView>() || node.GetComponent<ClipRect>())) {
        // Nothing below a clip that shows nothing can lie over anything.
        clip = Clipped(rect->ScreenRect(), clip).value_or(Rect{});
    }
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling())
        Check(*child, faults, shown, scrolled, clip);
}

/// Each of `buttons` drawn over part of one of `under` that is not its own, told by `fault`. A button that holds the
/// whole of it is the surface that it lies on, as a backdrop, a panel or a cell is.
void CheckButtonsOver(const std::vector<Placed>& buttons, const std::vector<Placed>& under,
                      const std::function<std::string(const Placed& button, const Placed& under)>& fault,
                      std::vector<std::string>& faults) {
    for (const Placed& button : buttons) {
        for (const Placed& below : under) {
            if (button.order < below.order || Holds(button.screen, below.screen)) continue;
            if (IsWithin(*below.node, *button.node) || IsWithin(*button.node, *below.node)) continue;
            if (Overlap(button.screen, below.screen)) faults.push_back(fault(button, below));
        }
    }
}

/// A button drawn over part of a picture that is not its own hides it, or seems to belong to it.
void CheckOverlaps(const Shown& shown, std::vector<std::string>& faults) {
    CheckButtonsOver(
        shown.buttons, shown.pictures,
        [](const Placed& button, const Placed& picture) {
            return Format("{0}: the button lies over the picture {1}", button.node->Path(), picture.node->Path());
        },
        faults);
}

const std::string& TextOf(const Node& node) {
    return node.GetComponent<Text>()->GetText();
}

/// Two texts whose letters lie over each other can be read as neither: a name running into a time, a title into a
/// count beside it.
void CheckTextsApart(const Shown& shown, std::vector<std::string>& faults) {
    // A text that a panel drawn after it covers, as a locked part's plate does, is not seen.
    std::vector<Placed> seen;
    for (const Placed& letters : shown.letters) {
        const auto covers = [&](const Placed& cover) {
            return cover.order > letters.order && Holds(cover.screen, letters.screen);
        };
        if (std::ranges::none_of(shown.covers, covers)) seen.push_back(letters);
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Placed& first = seen[i];
            const Placed& second = seen[j];
            if (Overlap(first.screen, second.screen))
                faults.push_back(Format("{0}: \"{1}\" lies over \"{2}\" of {3}", second.node->Path(),
                                        TextOf(*second.node), TextOf(*first.node), first.node->Path()));
        }
    }
}

/// A button drawn over part of a text that is not its own cuts the text off: a title that runs under the close button
/// in its corner.
void CheckTextsClearOfButtons(const Shown& shown, std::vector<std::string>& faults) {
    CheckButtonsOver(
        shown.seenButtons, shown.letters,
        [](const Placed& button, const Placed& letters) {
            return Format("{0}: the button lies over \"{1}\" of {2}", button.node->Path(), TextOf(*letters.node),
                          letters.node->Path());
        },
        faults);
}

/// The amounts of money in a text: "Was $4.99" holds 4.99, "4,99 €" holds 4,99.
std::vector<std::string> Amounts(std::string_view text) {
    std::vector<std::string> amounts;
    for (size_t at = 0; at < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                     ((text[end] == '.' || text[end] == ',') && end + 1 < text.size() &&
                                      std::isdigit(static_cast<unsigned char>(text[end + 1])))))
            ++end;
        amounts.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return amounts;
}

/// A price before its discount: the label that a product's undiscounted price is shown in.
bool IsStruckPrice(const Node& node) {
    return node.Name().find("OriginalPrice") != std::string::npos;
}

bool HasCurrency(std::string_view text) {
    constexpr std::string_view kSigns[] = {"$", "€", "£", "¥", "₩", "₹", "₽", "₺", "円", "元"};
    return std::ranges::any_of(kSigns, [text](std::string_view sign) { return text.find(sign) != text.npos; });
}

/// The price nearest to the struck one: among the texts with money below the closest node above it that holds one.
std::vector<const Node*> PricesBeside(const Node& struck, const std::vector<const Node*>& texts) {
    for (const Node* above = struck.Parent().Get(); above; above = above->Parent().Get()) {
        std::vector<const Node*> prices;
        for (const Node* text : texts) {
            if (text == &struck || IsStruckPrice(*text) || !IsWithin(*text, *above)) continue;
            if (HasCurrency(TextOf(*text)) && !Amounts(TextOf(*text)).empty()) prices.push_back(text);
        }
        if (!prices.empty()) return prices;
    }
    return {};
}

/// A struck price that says the price again tells of a discount that is not there.
void CheckStruckPrices(const Shown& shown, std::vector<std::string>& faults) {
    for (const Node* struck : shown.texts) {
        if (!IsStruckPrice(*struck)) continue;
        const std::vector<std::string> was = Amounts(TextOf(*struck));
        if (was.empty()) continue;
        for (const Node* price : PricesBeside(*struck, shown.texts)) {
            const std::vector<std::string> now = Amounts(TextOf(*price));
            if (std::ranges::find(now, was.front()) != now.end())
                faults.push_back(Format("{0}: the price before the discount, \"{1}\", is the price {2}", struck->Path(),
                                        TextOf(*struck), price->Path()));
        }
    }
}

/// A discount's badge, "-50%": the percent it tells of.
std::optional<int> BadgePercent(std::string_view text) {
    if (!text.starts_with('-') || !text.ends_with('%') || text.size() < 3) return std::nullopt;
    int percent = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size() - 1, percent);
    if (error != std::errc() || end != text.data() + text.size() - 1) return std::nullopt;
    return percent;
}

float AmountValue(std::string amount) {
    // A comma before two digits at the end is a decimal comma; any other separates thousands.
    if (amount.size() > 3 && amount[amount.size() - 3] == ',') amount[amount.size() - 3] = '.';
    std::erase(amount, ',');
    return std::strtof(amount.c_str(), nullptr);
}

/// A badge tells the discount of the struck price nearest to it: of its price to its price before.
void CheckBadges(const Shown& shown, std::vector<std::string>& faults) {
    for (const Node* badge : shown.texts) {
        const auto percent = BadgePercent(TextOf(*badge));
        if (!percent) continue;
        for (const Node* above = badge->Parent().Get(); above; above = above->Parent().Get()) {
            // Beside another badge, such as in a grid of cells, each has its own price or none.
            const bool another = std::ranges::any_of(shown.texts, [&](const Node* text) {
                return text != badge && BadgePercent(TextOf(*text)) && IsWithin(*text, *above);
            });
            if (another) break;
            const auto struck = std::ranges::find_if(shown.texts, [&](const Node* text) {
                return IsStruckPrice(*text) && IsWithin(*text, *above) && !Amounts(TextOf(*text)).empty();
            });
            if (struck == shown.texts.end()) continue;
            const std::vector<const Node*> prices = PricesBeside(**struck, shown.texts);
            if (prices.size() != 1 || Amounts(TextOf(*prices.front())).empty()) break;
            const float was = AmountValue(Amounts(TextOf(**struck)).front());
            const float now = AmountValue(Amounts(TextOf(*prices.front())).front());
            const float off = was > 0.f ? 100.f * (1.f - now / was) : 0.f;
            // The price before is rounded up to a whole unit, which adds a little to the discount.
            if (std::abs(off - static_cast<float>(*percent)) > 2.f)
                faults.push_back(Format("{0}: the badge \"{1}\" beside {2} for {3} is {4}% off", badge->Path(),
                                        TextOf(*badge), TextOf(**struck), TextOf(*prices.front()),
                                        static_cast<int>(std::lround(off))));
            break;
        }
    }
}

}  // namespace

float ShrunkTo(const Text& text) {
    if (text.GetText().empty() || text.GetColor().a <= 0.01f) return FLT_MAX;
    const float fitted = text.Layout().fontSize;
    if (fitted >= text.FontSize()) return FLT_MAX;
    const float boxHeight = text.Box().height;
    return boxHeight > 0.f ? fitted * text.GetRect().ScreenRect().height / boxHeight : FLT_MAX;
}

float BareShare(const Node& area, const Node& cells) {
    const auto areaRect = area.GetComponent<UiRect>();
    if (!areaRect) return 1.f;
    const Rect frame = areaRect->ScreenRect();
    if (frame.height <= 0.f) return 1.f;
    float top = frame.Max().y;
    float bottom = frame.Min().y;
    for (const Handle<Node>& cell : cells.Children()) {
        const auto cellRect = cell->GetComponent<UiRect>();
        if (!cell->IsActiveSelf() || !cellRect) continue;
        const Rect placed = cellRect->ScreenRect();
        top = std::min(top, std::max(placed.Min().y, frame.Min().y));
        bottom = std::max(bottom, std::min(placed.Max().y, frame.Max().y));
    }
    return bottom <= top ? 1.f : 1.f - (bottom - top) / frame.height;
}

float TallestBareBand(const Node& area) {
    const auto areaRect = area.GetComponent<UiRect>();
    if (!areaRect) return 0.f;
    const Rect frame = areaRect->ScreenRect();
    std::vector<std::pair<float, float>> covered;
    for (const Handle<Node>& child : area.Children()) {
        const auto childRect = child->GetComponent<UiRect>();
        if (!child->IsActiveSelf() || !childRect) continue;
        const Rect placed = childRect->ScreenRect();
        covered.emplace_back(std::max(placed.Min().y, frame.Min().y), std::min(placed.Max().y, frame.Max().y));
    }
    std::ranges::sort(covered);
    float tallest = 0.f;
    float reached = frame.Min().y;
    for (const auto& [from, to] : covered) {
        tallest = std::max(tallest, from - reached);
        reached = std::max(reached, to);
    }
    return std::max(tallest, frame.Max().y - reached);
}

std::string AsRead(std::string_view text) {
    std::string read;
    for (size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with("\u2060")) {
            at += std::string_view("\u2060").size();
        } else if (text.substr(at).starts_with("\u00A0")) {
            read += ' ';
            at += std::string_view("\u00A0").size();
        } else {
            read += text[at++];
        }
    }
    return read;
}

std::vector<std::string> ContentsLineFaults(const Node& line, const std::vector<std::shared_ptr<BaseItemData>>& rewards,
                                            const Node& tiles, const Node& price) {
    std::vector<std::string> faults;
    const auto label = line.GetComponent<Text>();
    if (!label || !line.IsActive()) return {"the line of contents is not shown"};
    const std::string text = AsRead(label->GetText());
    for (const auto& reward : rewards) {
        if (!reward) continue;
        const std::string named = reward->mName_() + " " + Counts::TileCountText(reward->mCount_);
        if (text.find(named) == std::string::npos) faults.push_back("\"" + text + "\" does not name " + named);
    }
    // The screen's y grows upwards: the line lies under the tiles' bottom and over the price's top.
    const auto letters = LettersOnScreen(line);
    const auto tilesRect = tiles.GetComponent<UiRect>();
    const auto priceRect = price.GetComponent<UiRect>();
    if (!letters || !tilesRect || !priceRect) return faults;
    const Rect above = tilesRect->ScreenRect();
    const Rect below = priceRect->ScreenRect();
    if (letters->y + letters->height > above.y + 1.f || letters->y < below.y + below.height - 1.f)
        faults.push_back("the line of contents does not stand between the tiles and the price");
    return faults;
}

std::pair<std::string, std::string> BareCountIn(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLatin = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto at = [&](size_t i) { return i < text.size() ? text[i] : '\0'; };
    for (size_t from = 0; from < text.size();) {
        if (!isDigit(text[from])) {
            ++from;
            continue;
        }
        size_t to = from;
        while (to < text.size() && isDigit(text[to])) ++to;
        const std::string_view run = text.substr(from, to - from);
        const char before = from > 0 ? text[from - 1] : '\0';
        const char after = at(to);
        const size_t start = from;
        from = to;
        if (run.size() < 4 || run.size() > 15 || run.front() == '0') continue;
        // A tile's "x" stands before a count; any other letter makes the digits part of a name or an id.
        if (isLatin(before) && !(before == 'x' && (start < 2 || !isLatin(text[start - 2])))) continue;
        // So does a letter right after them: a typed code's digits ("4999WR").
        if (isLatin(after)) continue;
        if (before == '~' || after == '~' || before == '-' || (after == '-' && isDigit(at(to + 1)))) continue;
        if ((before == '.' || before == ',') && start >= 2 && isDigit(text[start - 2])) continue;
        if ((after == '.' || after == ',') && isDigit(at(to + 1))) continue;
        // A date's year after its day and month ("03/02/2026"), each of two digits.
        if (before == '/' && start >= 3 && isDigit(text[start - 2]) && isDigit(text[start - 3]) &&
            (start < 4 || !isDigit(text[start - 4])))
            continue;
        // And before them, where the language writes the year first ("2026/03/02").
        if (after == '/' && run.size() == 4 && isDigit(at(to + 1)) && isDigit(at(to + 2)) && !isDigit(at(to + 3)))
            continue;
        const std::string form = Counts::CountText(std::stoll(std::string(run)));
        if (form != run) return {std::string(run), form};
    }
    return {};
}

std::optional<Rect> LettersOnScreen(const Node& node) {
    const auto text = node.GetComponent<Text>();
    if (!text) return std::nullopt;
    const Canvas* canvas = Canvas::Around(&node);
    const auto toScreen = [&](Vec2 local) {
        const Vec3 world = node.ToWorld({local, 0.f});
        return canvas ? canvas->WorldToScreen(world) : Vec2(world);
    };
    std::optional<Rect> letters;
    const TextLayout& layout = text->Layout();
    for (const TextLayout::Line& line : layout.lines) {
        if (line.bounds.width <= 0.f) continue;
        constexpr float kLeading = 0.2f;
        const float inset = line.bounds.height * kLeading;
        const Vec2 a = toScreen({line.bounds.x, line.bounds.y + inset});
        const Vec2 b = toScreen({line.bounds.x + line.bounds.width, line.bounds.y + line.bounds.height - inset});
        const Rect screen = Rect::FromCorners(glm::min(a, b), glm::max(a, b));
        letters =
            letters ? Rect::FromCorners(glm::min(letters->Min(), screen.Min()), glm::max(letters->Max(), screen.Max()))
                    : screen;
    }
    return letters;
}

std::optional<float> SwitchLabelGap(const Node& node) {
    const Handle<Node> label = node.Find("Label");
    const Handle<Node> track = node.Find("Track");
    if (!label || !track || !label->IsActive() || !track->IsActive() || !track->GetComponent<Toggle>())
        return std::nullopt;
    const auto text = label->GetComponent<Text>();
    const auto trackRect = track->GetComponent<UiRect>();
    if (!text || text->GetText().empty() || !trackRect) return std::nullopt;
    const std::optional<Rect> letters = LettersOnScreen(*label);
    if (!letters) return std::nullopt;
    const Rect switchRect = trackRect->ScreenRect();
    // The label stands before its switch in the reading order: to its left, or to its right when the row is mirrored.
    return std::max(switchRect.x - (letters->x + letters->width), letters->x - (switchRect.x + switchRect.width));
}

std::vector<std::string> WindowFaults(const Node& window) {
    std::vector<std::string> faults;
    Shown shown;
    Check(window, faults, shown);
    CheckOverlaps(shown, faults);
    CheckTextsApart(shown, faults);
    CheckTextsClearOfButtons(shown, faults);
    CheckStruckPrices(shown, faults);
    CheckBadges(shown, faults);
    return faults;
}

std::optional<std::filesystem::path> GalleryFolder() {
    const char* folder = std::getenv("CONTRAIL_GALLERY");
    if (!folder || !*folder) return std::nullopt;
    std::filesystem::create_directories(folder);
    return std::filesystem::path(folder);
}
