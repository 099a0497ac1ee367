#pragma once

#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Asks the player to type a random code before the save may be deleted. The deletion itself is not offered: a
/// confirmed code, with a network and the server's time, leaves the window as it is.
class UI_DeleteSave final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_DeleteSave";
    static constexpr int kCodeLength = 6;
    /// What the code is drawn from: capitals and digits that no font draws alike. Without 0 and O, 1 and I, 2 and Z,
    /// 5 and S, 6 and G, 8 and B, and Q, D, L, U and V, which a quick reader takes for their neighbours; and without
    /// the capitals that a Cyrillic keyboard writes alike (A, C, E, H, K, M, P, T, X, Y), which a Russian reader types
    /// in the wrong script and never matches.
    static constexpr std::string_view kClearCharacters = "FJNRW3479";

    /// `length` characters drawn alike from the custom text and the chosen sets, in that order: digits, lower case,
    /// upper case and the printable punctuation of ASCII.
    static std::string GetRnd(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                              const std::string& custom);

    void Init() override;
    /// A new code, and an empty input.
    void Refresh();
    const std::string& Code() const { return mGenerateStr; }

    View<Button> Btn_Close1{this, "Btn_Close1"};
    View<Text> Text_Device_1{this, "Text_Device_1"};
    View<InputField> Input_Delete_Key{this, "Input_Delete_Key"};
    View<Button> Btn_Ok1{this, "Btn_Ok1"};

private:
    void OnTyped(const std::string& text);
    void Confirm();

    std::string TempStr;
    std::string mGenerateStr;
};
