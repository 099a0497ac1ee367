/*
 * Sends real HTTP requests to a server inside the test process and checks what each finished
 * request reports. Fetch steps the engine until the request is done, so replies are awaited by
 * running frames. One route echoes what it received; the other sends half a reply and holds the
 * connection open until Cut is called. Each test gets a fresh fixture, so neither the flag nor the
 * server carries over.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Files.h"
#include "engine/platform/HttpRequest.h"
#include "support/TestEngine.h"
#include "support/TestHttpServer.h"

using namespace engine;
using Outcome = HttpRequest::Outcome;

namespace {

struct HttpFixture {
    HttpFixture() {
        const auto echo = [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_content(request.method + ' ' + request.get_header_value("X-Token") + request.body, "text/plain");
        };
        server.Get("/echo", echo).Put("/echo", echo).Post("/echo", echo);
        server.Get("/half", [this](const httplib::Request&, httplib::Response& reply) {
            // Eight bytes are promised and four are sent, so progress rests at 4 / 8 = 0.5 until
            // cut is set. Returning false then ends the reply short of its length.
            reply.set_content_provider(8, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
                sink.write("1234", 4);
                cut.wait(false);
                return false;
            });
        });
        server.Start();
    }
    // A /half handler may still be waiting here, as after a timeout or an abort. It must be woken
    // before the server member is destroyed, or stopping the server could hang.
    ~HttpFixture() { Cut(); }

    void Cut() {
        cut = true;
        cut.notify_all();
    }
    std::shared_ptr<HttpRequest> Fetch(HttpOptions options) {
        auto request = HttpRequest::Send(std::move(options));
        REQUIRE(game.RunUntil([&] { return request->IsDone(); }));
        return request;
    }

    // Declared before the server so that it is destroyed after it: handlers on the server's
    // threads read it.
    std::atomic<bool> cut = false;
    TestHttpServer server;
    TestEngine game;
    std::filesystem::path file = game->DataFolder() / "downloads/file";
};

}  // namespace

TEST_CASE_FIXTURE(HttpFixture, "each HTTP method carries its headers and body") {
    const std::string url = server.Url("/echo");
    // The length is given because a string built from the pointer alone would end at the zero
    // byte.
    const std::string binary("a\0b", 3);
    CHECK(Fetch({.url = url, .headers = {{"X-Token", "t"}}})->Body() == "GET t");
    CHECK(Fetch({.method = HttpMethod::ePut, .url = url, .body = binary})->Body() == "PUT " + binary);
    CHECK(Fetch({.method = HttpMethod::ePost, .url = url})->Body() == "POST ");
    // A HEAD reply has no body, so its length is the evidence: "HEAD " is five characters. The odd
    // capitals check that header names are matched without regard to case.
    CHECK(Fetch({.method = HttpMethod::eHead, .url = url})->Header("content-LENGTH") == "5");
    CHECK(Fetch({.url = url, .saveTo = file})->Succeeded());
    CHECK(ReadFile(file) == "GET ");
}

TEST_CASE_FIXTURE(HttpFixture, "an HTTP failure says which kind it is") {
    const auto missing = Fetch({.url = server.Url("/nothing"), .saveTo = file});
    CHECK((missing->GetOutcome() == Outcome::eHttpError && missing->Status() == 404 && !exists(file)));
    CHECK(Fetch({.url = "file:///etc/hostname"})->GetOutcome() == Outcome::eNetworkError);
    // The reply "GET " is four bytes, over the limit of two.
    CHECK(Fetch({.url = server.Url("/echo"), .maxReplyBytes = 2})->GetOutcome() == Outcome::eNetworkError);
    CHECK(Fetch({.url = server.Url("/half"), .timeoutSeconds = 0.2})->Error() == "Request timeout");
}

TEST_CASE_FIXTURE(HttpFixture, "a download that stops halfway reports its progress and leaves no file") {
    const auto request = HttpRequest::Send({.url = server.Url("/half"), .saveTo = file});
    // The test case runs again from the top for each subcase, so each way of stopping starts from
    // its own half-finished download.
    REQUIRE(game.RunUntil([&] { return request->Progress() == 0.5f; }));
    SUBCASE("cut by the server") {
        Cut();
    }
    SUBCASE("aborted") {
        request->Abort();
    }
    SUBCASE("at quit") {
        game.Restart();
    }
    REQUIRE(game.RunUntil([&] { return request->IsDone(); }));
    CHECK(request->GetOutcome() == Outcome::eNetworkError);
    CHECK_FALSE(exists(file));
}
