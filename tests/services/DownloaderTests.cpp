/*
 * Runs VelkDownloadManager against a local HTTP server, then tests header parsing, the analytics
 * strings and the order in which DownloadManager holds its queue. DownloadRig registers the
 * routes, starts the server and installs Notes as the listener; Download queues addresses and runs
 * the game until enough reports are in. They land in one list of lines, compared as a whole before
 * the files and the saved status are looked at.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Files.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/downloads/DownloadManager.h"
#include "services/downloads/VelkDownloadManager.h"
#include "support/TestHttpServer.h"
#include "support/data/TestTables.h"
#include "support/net/answers/NetHostStandIn.h"

namespace {

using Lines = std::vector<std::string>;

/// Notes each report as "start", "complete", "failure: <error>".
class Notes final : public Velk::Scene::VelkDownloadListener {
public:
    explicit Notes(Lines& lines) : mLines_(lines) {}
    void OnStart(const std::string& url, int64_t length) override {
        mLines_.push_back(fmt::format("start {}", length));
    }
    void OnProgress(const std::string&, float, int64_t, float) override {}
    void OnComplete(const std::string&, const std::string& file) override {
        mLines_.push_back("complete " + std::filesystem::path(file).filename().string());
    }
    /// Whatever cut the transfer short is the transport's to word.
    void OnFailure(const std::string&, const std::string& error) override {
        // An error that starts with "obtain" is kept word for word; others shrink to "failure", so
        // the expected text does not depend on their wording.
        mLines_.push_back(error.starts_with("obtain") ? "failure: " + error : "failure");
    }
    void OnCancel(const std::string&) override {}

private:
    Lines& mLines_;
};

// Ten bytes long; the 10 in the routes and the checks is this length and has to change with it.
constexpr const char* kBody = "0123456789";

/// A server of four files: a whole one, one cut after 4 of its 10 bytes, one whose download gets an error page that is
/// shorter than the length announced, and one of no announced length.
struct DownloadRig {
    DownloadRig() {
        server.Get("/whole_A.abc", [](auto&, httplib::Response& answer) { answer.set_content(kBody, "x"); });
        // The first call, at offset 0, sends 4 of the 10 bytes; the next comes at offset 4 and
        // returns false, which makes httplib break off the answer.
        server.Get("/cut_B.abc", [](auto&, httplib::Response& answer) {
            answer.set_content_provider(10, "x", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write(kBody, 4);
                return true;
            });
        });
        // httplib passes HEAD to the Get handler too, so the method decides: HEAD announces 10
        // bytes, GET then brings the 4 bytes of "busy" with status 503.
        server.Get("/busy_D.abc", [](const httplib::Request& request, httplib::Response& answer) {
            if (request.method == "HEAD") return answer.set_content(kBody, "x");
            answer.status = 503;
            answer.set_content("busy", "text/plain");
        });
        // A chunked answer carries no Content-Length. The body itself is complete, so the missing
        // length alone makes this download fail.
        server.Get("/unsized_C.abc", [](auto&, httplib::Response& answer) {
            answer.set_chunked_content_provider("x", [](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) sink.write(kBody, 10);
                sink.done();
                return true;
            });
        });
        server.Start();
        downloader->SetListener(std::make_unique<Notes>(notes));
    }

    // Queues the files in one call and waits until that many lines are noted, then runs on for 1.5
    // seconds so that a surplus report would still show in the comparison.
    void Download(std::vector<std::string> files, size_t reports) {
        std::vector<Velk::Scene::UrlParam> list;
        for (const std::string& file : files) list.push_back({server.Url("/" + file), "MD5"});
        downloader->AddDownloadUrl(std::move(list));
        REQUIRE(game.RunUntil([&] { return notes.size() >= reports; }, 30));
        game.RunSeconds(1.5);
    }

    TestTables game;
    RecordingHost& host = RecordingHost::Installed();
    TestHttpServer server;
    Handle<VelkDownloadManager> downloader = VelkDownloadManager::GetInstance();
    Lines notes;
};

}  // namespace

TEST_CASE("files download one after another; a cut transfer and one of no length are failures") {
    DownloadRig rig;
    // Nine lines: two for each file except unsized_C, which fails before a start is reported and
    // gives one. The second whole_A is fetched again, not skipped.
    rig.Download({"whole_A.abc", "cut_B.abc", "busy_D.abc", "unsized_C.abc", "whole_A.abc"}, 9);
    CHECK(fmt::format("{}", fmt::join(rig.notes, " | ")) ==
          "start 10 | complete whole_A.ab | start 10 | failure | start 10 | failure | "
          "failure: obtain src length is zero! | start 10 | complete whole_A.ab");
    // The cut file is gone; the whole one is there.
    CHECK(ReadFile(rig.downloader->configPath / "whole_A.ab") == kBody);
    CHECK_FALSE(std::filesystem::exists(rig.downloader->configPath / "cut_B.ab"));
    CHECK_FALSE(std::filesystem::exists(rig.downloader->configPath / "busy_D.ab"));

    // The status file keeps the announced length, the end and the file name; nothing of the transfer itself.
    const auto status = Velk::Scene::AllUrlStatus::FromJson(
        ReadFile(rig.downloader->configPath / VelkDownloadManager::ConfigFileName).value_or(""));
    const auto& whole = status.urlStatusDict.at(rig.server.Url("/whole_A.abc"));
    CHECK(whole->bFinished);
    CHECK(whole->totalLength == 10);
    CHECK(whole->cacheName == "whole_A.ab");
    CHECK(whole->downloadLength == 0);
    CHECK(whole->currentStatus == Velk::Scene::Status::Waiting);
    CHECK_FALSE(status.urlStatusDict.at(rig.server.Url("/cut_B.abc"))->bFinished);
}

TEST_CASE("the header lengths and the analytics data of a download") {
    CHECK(VelkDownloadManager::UrlTotalLength({{"content-length", "42"}}) == 42);
    // The whole value has to be a number: "4 2" gives 0, not 4. A missing header gives 0 as well.
    for (const char* bad : {"", "x", "4 2"}) CHECK(VelkDownloadManager::UrlTotalLength({{"Content-Length", bad}}) == 0);
    CHECK(VelkDownloadManager::UrlTotalLength({}) == 0);
    CHECK(VelkDownloadManager::UrlSupportRange({{"Accept-Ranges", "bytes"}}));
    CHECK_FALSE(VelkDownloadManager::UrlSupportRange({{"Accept-Ranges", ""}}));
    // Commas part the keys and values of the event data, so one inside an address or an error
    // becomes an underscore.
    CHECK(DefaultListenerInstance::EventData("http://h/a,b.abc", "") == "url,http://h/a_b.abc");
    CHECK(DefaultListenerInstance::EventData("u", "bad, file") == "url,u,error,bad_ file");
    CHECK(DefaultListenerInstance::EventContents[3] == "4resource_ask_downloadsucess");
}

TEST_CASE("the older queue holds its orders: an immediate one runs in place of the last, an empty address fails") {
    TestTables game;
    const auto queue = DownloadManager::GetInstance();
    std::string failure = "none";
    // The action is static and refers to a local, so it is reset below before that local ends.
    DefaultListener::FailureAction = [&](const std::string&, const std::string& error) { failure = error; };
    queue->AddDownloadUrl("", "1", true);
    CHECK(failure == "Url为空");
    DefaultListener::FailureAction = nullptr;

    queue->AddDownloadUrl("http://h/a.abc", "1", true);
    queue->AddDownloadUrl("http://h/b.abc", "1", false);
    // c takes the running place from a, and a goes to the front of the waiting list, ahead of b:
    // running is [c], waiting [a, b].
    queue->AddDownloadUrl("http://h/c.abc", "1", true);
    REQUIRE(queue->mRunningList.size() == 1);
    CHECK(queue->mRunningList.back()->Status()->urlName == "http://h/c.abc");
    CHECK(queue->mWaitingList.front()->Status()->urlName == "http://h/a.abc");
    CHECK(queue->mWaitingList.size() == 2);
    CHECK(queue->allUrlStatus.urlStatusDict.at("http://h/a.abc")->cacheName ==
          DownloadUtil::CreateMD5("http://h/a.abc-1"));
    queue->WriteConfig();
    CHECK(std::filesystem::exists(DownloadUtil::GetDownloadConfigFolder() / DownloadManager::ConfigFileName));
}
