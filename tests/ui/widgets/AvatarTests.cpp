/*
 * Checks the avatar download queue against a local picture server: what it fetches, what it keeps
 * on the device and whom it reports. The server counts the pictures it serves, the listener
 * gathers the finished players' ids in `done`, and Index() reads which file is kept for which
 * player. Tests ask for pictures and call Settle before they look at results.
 */
#include <doctest/doctest.h>

#include "engine/render/assets/Bitmap.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SocialAccount.h"
#include "support/TestHttpServer.h"
#include "support/game/NewPlayer.h"
#include "ui/widgets/avatar/AvatarDownloadManager.h"

namespace {

/// A picture server, and the avatar cache of a new player.
struct Avatars {
    Avatars() {
        const std::string png = Bitmap(4, 4, Pixel{255, 0, 0, 255}).ToPng();
        // Any name ending in .png gets the same red picture and is counted. "/broken" does not
        // match this pattern, so a failed download leaves `served` alone.
        server.Get(R"(/(\w+)\.png)", [this, png](const httplib::Request&, httplib::Response& answer) {
            ++served;
            answer.set_content(png, "image/png");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& answer) { answer.status = 404; });
        server.Start();
        cache = AvatarDownloadManager::GetInstance();
        game.Step();
        UI_Manager::Listen(cache, AvatarDownloadManager::kDoneGroup,
                           [this](const std::string& id) { done.push_back(id); });
    }
    void Settle() {
        REQUIRE(game.RunUntil([this] { return !cache->IsDownloading(); }));
    }
    auto& Index() { return Manager<SocialAccount>().mLocalAvatarDic_; }

    NewPlayer game;
    TestHttpServer server;
    Handle<AvatarDownloadManager> cache;
    std::vector<std::string> done;
    int served = 0;
};

}  // namespace

TEST_CASE_FIXTURE(Avatars, "pictures are downloaded one after another and kept by their address") {
    cache->DownloadAvatar("p1", server.Url("/ace.png"));
    cache->DownloadAvatar("p2", server.Url("/rook.png"));
    // Neither this request nor the next leads to a download: p1 is still in the queue with its
    // first address, and "a.png" is not a full address. Four requests therefore serve two
    // pictures.
    cache->DownloadAvatar("p1", server.Url("/other.png"));
    cache->DownloadAvatar("p3", "a.png");
    Settle();
    CHECK(done == std::vector<std::string>{"p1", "p2"});
    CHECK(served == 2);
    CHECK(cache->IsAvatarExist(server.Url("/ace.png")));
    CHECK_FALSE(cache->IsAvatarExist(server.Url("/other.png")));
    CHECK(Index().at("p1").fileName == AvatarDownloadManager::FileNameOf(server.Url("/ace.png")));
    CHECK_FALSE(Index().contains("p3"));
}

TEST_CASE_FIXTURE(Avatars, "a picture on the device already is not fetched again, and the queue goes on") {
    cache->DownloadAvatar("p1", server.Url("/ace.png"));
    Settle();
    // Already on the device, this picture is neither served again nor reported in `done`, and p3
    // behind it must still get its turn.
    cache->DownloadAvatar("p2", server.Url("/ace.png"));
    cache->DownloadAvatar("p3", server.Url("/rook.png"));
    Settle();
    CHECK(served == 2);
    CHECK(done == std::vector<std::string>{"p1", "p3"});
}

TEST_CASE_FIXTURE(Avatars, "a player's old picture goes as soon as a new one is asked for, even if that one fails") {
    cache->DownloadAvatar("p1", server.Url("/ace.png"));
    Settle();
    const auto old = cache->GetAvatarLocalPath() / Index().at("p1").fileName;
    REQUIRE(std::filesystem::exists(old));
    cache->DownloadAvatar("p1", server.Url("/broken"));
    // Checked before Settle: the old file goes with the request itself, not with the arrival of
    // the new picture.
    CHECK_FALSE(std::filesystem::exists(old));
    Settle();
    CHECK_FALSE(Index().contains("p1"));
}

TEST_CASE_FIXTURE(Avatars, "a full cache makes room by forgetting its oldest picture") {
    cache->MaxLocalAvatarCount = 2;
    cache->DownloadAvatar("p1", server.Url("/a.png"));
    Settle();
    cache->DownloadAvatar("p2", server.Url("/b.png"));
    Settle();
    // Set back by 100, p2 becomes the oldest although p1 was fetched first. So the stored time
    // decides who leaves, not the order of arrival.
    Index().at("p2").time -= 100;
    cache->DownloadAvatar("p3", server.Url("/c.png"));
    Settle();
    CHECK(Index().size() == 2);
    CHECK_FALSE(Index().contains("p2"));
    CHECK_FALSE(cache->IsAvatarExist(server.Url("/b.png")));
    CHECK(cache->IsAvatarExist(server.Url("/c.png")));
}
