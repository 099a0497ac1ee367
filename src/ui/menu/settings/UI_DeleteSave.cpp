/*
 * Shows a random code and lets the confirm button work only while the input equals it. Init keeps
 * the label's text as a template and calls Refresh, which draws a code, empties the input and
 * writes the code into the label. Each change of the input goes through OnTyped, and a click on
 * the button through Confirm, which compares once more and checks the network and the server's
 * time.
 */
#include "ui/menu/settings/UI_DeleteSave.h"

#include <random>

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kNoNetworkTip = 39;
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const Color kWrongCaret = Color(1.f, 0.f, 0.f, 1.f);
const Color kRightCaret = Color(1.f, 1.f, 1.f, 1.f);

std::string Punctuation() {
    std::string marks;
    // From '!' (33) to '~' (126) there are 94 characters; without the 62 letters and digits, 32
    // marks remain. The space lies below the range and is left out.
    for (char c = '!'; c <= '~'; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(c))) marks += c;
    }
    return marks;
}

}  // namespace

std::string UI_DeleteSave::GetRnd(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                  const std::string& custom) {
    std::string pool = custom;
    if (useNum) pool += kDigits;
    if (useLow) pool += kLower;
    if (useUpp) pool += kUpper;
    if (useSpe) pool += Punctuation();
    // Must come before the distribution is built: for an empty pool, size() - 1 would wrap round
    // to the largest size_t and the pick would read outside the text.
    if (pool.empty() || length <= 0) return {};
    // Seeded from the system's secure source, so that the code cannot be foreseen.
    std::random_device secure;
    std::mt19937 random(static_cast<uint32_t>(secure()));
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::string code;
    for (int i = 0; i < length; ++i) code += pool[pick(random)];
    return code;
}

void UI_DeleteSave::Init() {
    Btn_Close1->OnClick.Add(this, [] { UI_Manager::GetInstance()->RemoveWindowByName(NAME); });
    Input_Delete_Key->OnValueChanged.Add(this, [this](const std::string& text) { OnTyped(text); });
    Btn_Ok1->SetInteractable(false);
    button_look::ShowCanAct(Btn_Ok1->GetNode(), false);
    // Taken before the first Refresh, which overwrites the label; later the placeholder for the
    // code would be gone.
    TempStr = ItemLook::FormatOf(*Text_Device_1);
    Refresh();
    Btn_Ok1->OnClick.Add(this, [this] { Confirm(); });
}

void UI_DeleteSave::Refresh() {
    // Typed exactly, so it is drawn from characters that the player cannot misread.
    mGenerateStr = GetRnd(kCodeLength, false, false, false, false, std::string(kClearCharacters));
    Input_Delete_Key->SetText("");
    Text_Device_1->SetText(Format(TempStr, " " + mGenerateStr + " "));
}

void UI_DeleteSave::OnTyped(const std::string& text) {
    // An exact comparison, capitals included: for the code FJ3N4R, "fj3n4r" does not match. An
    // empty input never matches, even before a code has been drawn.
    const bool matches = !text.empty() && text == mGenerateStr;
    Btn_Ok1->SetInteractable(matches);
    button_look::ShowCanAct(Btn_Ok1->GetNode(), matches);
    Input_Delete_Key->SetCaretColor(matches ? kRightCaret : kWrongCaret);
}

void UI_DeleteSave::Confirm() {
    const std::string& typed = Input_Delete_Key->GetText();
    // Checked again on the click itself; a mismatch costs the player the old code and shows a new
    // one.
    if (typed.empty() || typed != mGenerateStr) return Refresh();
    if (!NetManager::IsNetConnect() || !Manager<Calendar>().NetTimeValid()) {
        Running<Tips>().ShowTips(kNoNetworkTip);
        return;
    }
    // Deleting the save is not offered: the window stays as it is.
}

REGISTER_CLASS(UI_DeleteSave, UI_WindowBase);
