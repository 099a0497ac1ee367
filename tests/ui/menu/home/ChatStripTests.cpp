/*
 * Hands messages straight to the chat strip of an opened home page, and checks which labels show,
 * how its text scrolls and how a duel call reads in five languages. The first test passes all its
 * messages through one strip, so the later ones also check that marks left by earlier ones are
 * cleared.
 */
#include <doctest/doctest.h>

#include "engine/text/ShapedText.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "game/sync/Tips.h"
#include "support/framework/Language.h"
#include "ui/menu/home/HomeFixture.h"
#include "ui/menu/home/Page_PlayChatStrip.h"

namespace {

// Copies the chat manager's topic at the moment of the call. A test must set that topic first,
// since the strip ignores messages whose topic differs from it.
VantorMqttMsg Message(std::string content, int sex = 0, bool official = false) {
    VantorMqttMsg message;
    message.topicId = *VTChatManager::mTestTopic_;
    message.simpleUserInfo = {
        .uuid = "ace", .nameStr = "Ace", .sexIndex = static_cast<uint32_t>(sex), .isAdmin = official};
    message.mqttMsg.set_content(std::move(content));
    return message;
}

}  // namespace

TEST_CASE("the chat strip shows a sender's mark and name, and gifts and duel calls as labels in place of text") {
    Home home;
    *VTChatManager::mTestTopic_ = "3017:hall:1";
    home.OpenPage();
    home.game.Step();
    const auto strip = home.page->GetComponentInChildren<Page_PlayChatStrip>();
    REQUIRE(strip);
    // Open to a player who has reached the fourth stage.
    CHECK(home.Shown("Bg_Chat_Minimized"));

    const VantorMqttMsg plain = Message("hello", 1);
    strip->OnReceiveMessage(&plain, std::nullopt);
    CHECK(strip->chat_name == "Ace:");
    CHECK(strip->chat_str == "hello");

    // A gift travels as ordinary text: a code, a bar and a number. The strip must recognise the
    // code and show a label, leaving chat_str empty.
    const VantorMqttMsg lucky = Message(VTChatManager::mLuckyGiftCode_ + "|42");
    strip->OnReceiveMessage(&lucky, std::nullopt);
    CHECK(strip->chat_str.empty());
    // Reads the node's own switch, where Home::Shown asks whether it is active in the tree, so a
    // hidden parent does not affect the answer.
    const auto shown = [&](std::string_view name) { return home.page->FindDescendant(name)->IsActiveSelf(); };
    CHECK(shown("Icon_ChatGift_Chest_Mini"));
    CHECK(shown("Text_ChatGift_OuHuang"));
    CHECK_FALSE(shown("Text_ChatGift_HaoQi"));

    VantorMqttMsg announcement = Message("news");
    announcement.mqttMsg.set_type(MqttMsg::Types::Announcement);
    strip->OnReceiveMessage(&announcement, std::nullopt);
    // The message type decides the name here: a tip's text stands where "Ace:" would be, though
    // Ace is still the sender.
    CHECK(strip->chat_name == Tips::GetShowText(209));
    CHECK_FALSE(shown("Icon_ChatGift_Chest_Mini"));

    const VantorMqttMsg official = Message("mind the storm", 0, true);
    strip->OnReceiveMessage(&official, std::nullopt);
    CHECK(shown("Icon_GM"));
    CHECK(shown("Text_Name_GM"));
    CHECK_FALSE(shown("Text_Chat_Name"));
    CHECK_FALSE(shown("Icon_Chat_Gender_Male"));

    // Index 3 matches none of the three gender marks, so none may show, not even one left on by an
    // earlier message.
    const VantorMqttMsg unknown = Message("hi", 3);
    strip->OnReceiveMessage(&unknown, std::nullopt);
    for (const char* icon : {"Icon_Chat_Gender_Male", "Icon_Chat_Gender_Female", "Icon_Chat_Gender_Private"})
        CHECK_FALSE(shown(icon));

    // Another room's message changes nothing.
    VantorMqttMsg elsewhere = Message("far away");
    // Changed after Message has filled it in; only the last figure differs from the strip's own
    // topic.
    elsewhere.topicId = "3017:hall:2";
    strip->OnReceiveMessage(&elsewhere, std::nullopt);
    CHECK(strip->chat_str == "hi");
}

TEST_CASE("the strip's text scrolls out at 100 units a second and starts again") {
    Home home;
    home.OpenPage();
    home.game.Step();
    const auto strip = home.page->GetComponentInChildren<Page_PlayChatStrip>();
    strip->chat_str = "A message long enough to scroll";
    const Handle<Node> dialog = home.page->FindDescendant("Text_Chat_Dialog");
    // Let the cycle that began with an empty text end.
    home.game.RunSeconds(1.5);
    // Keeps the furthest point reached, because by the end of the loop the text may have started
    // again from the right.
    float lowest = 0.f;
    // At 60 frames a second this is 12 seconds, time for up to 1200 units of travel at 100 a
    // second.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        home.game.Step();
        lowest = std::min(lowest, dialog->LocalPosition().x);
    }
    CHECK(lowest < -100.f);
    // Still running after that time, so the scroll repeats and does not end with the first pass.
    CHECK(strip->scrolling.IsRunning());
}

TEST_CASE("a duel call on the strip is one sentence with the challenger as its subject, in every language") {
    struct Case {
        std::string_view language, sentence;
    };
    for (const Case& c :
         {Case{"English", "Ace wants a duel!"}, Case{"JA", "Aceが対戦を申し込んだ！"}, Case{"AR", "يريد Ace مبارزة!"},
          Case{"KO", "Ace님이 대전을 신청했습니다!"}, Case{"ES", "¡Ace quiere un duelo!"}}) {
        CAPTURE(c.language);
        Home home;
        // Chosen before the page opens, so that the page comes up in this language.
        UseLanguage(c.language);
        *VTChatManager::mTestTopic_ = "3017:hall:1";
        home.OpenPage();
        home.game.Step();
        const auto strip = home.page->GetComponentInChildren<Page_PlayChatStrip>();
        REQUIRE(strip);
        const VantorMqttMsg duel =
            Message(VTChatManager::mChatPvpTag_ + R"(|{"roomId":3,"costType":0,"costNum":1000})");
        strip->OnReceiveMessage(&duel, std::nullopt);
        home.game.RunSeconds(0.5);
        // Name and text both stay empty because the sentence holds the name itself. Its place
        // varies, first in Japanese and after the verb in Arabic, so the name cannot simply be put
        // in front.
        CHECK(strip->chat_str.empty());
        CHECK(strip->chat_name.empty());
        const std::string shown = home.page->FindDescendant("Text_Chat_Pvp")->GetComponent<Text>()->GetText();
        CHECK(shown == c.sentence);
        // A sentence that began with a Latin name would run from the left, its verb before its subject read from
        // the right; in Arabic the line reads from the right, with the name in its place.
        const bool fromTheRight =
            engine::ShapedText::ThroughShaper(engine::RichText::Plain(shown), false).RunsRightToLeft(0);
        // Of the five languages only Arabic expects true here.
        CHECK(fromTheRight == Localizer::IsRightToLeft());
    }
}
