#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/runtime/Routine.h"

namespace engine {

enum class HttpMethod { eGet, eHead, ePost, ePut };

struct HttpOptions {
    HttpMethod method = HttpMethod::eGet;
    /// Only http and https are followed.
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    /// For the whole exchange, in real seconds of the frame clock; 0 for none.
    double timeoutSeconds = 0;
    /// When set, the reply's body replaces this file. A transfer that fails leaves no file.
    std::filesystem::path saveTo;
    /// A longer reply fails, unless it goes to a file.
    size_t maxReplyBytes = 32 << 20;
};

/// One HTTP exchange. It moves on a little each frame and never blocks; dropping the last pointer to it aborts it.
///
///     const auto request = HttpRequest::Send({.url = address, .timeoutSeconds = 10});
///     co_await request->Done();
class HttpRequest {
public:
    enum class Outcome {
        ePending,
        eSuccess,
        /// The server answered with a status of 400 or more.
        eHttpError,
        /// No whole answer came: no connection, a cut transfer, a time-out or an abort.
        eNetworkError,
    };

    static std::shared_ptr<HttpRequest> Send(HttpOptions options);
    /// Whether any request is under way. A run without a window slows down meanwhile.
    static bool AnyPending();
    /// For a run on a virtual clock, between two frames: lets the requests under way go on in real time until each has
    /// ended or has been waited for so long in all. A server's threads then answer within the same frames however busy
    /// the machine is, and only one that hangs is left to its time-out.
    static void CatchUp(std::chrono::milliseconds allowance);

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    Outcome GetOutcome() const { return mOutcome_; }
    bool IsDone() const { return mOutcome_ != Outcome::ePending; }
    bool Succeeded() const { return mOutcome_ == Outcome::eSuccess; }
    /// The awaiting routine must keep its pointer to the request.
    Wait Done() const {
        return Until([this] { return IsDone(); });
    }
    void Abort() { Finish(Outcome::eNetworkError, "Request aborted"); }

    /// 0 until a status line has come.
    int Status() const { return mStatus_; }
    /// Empty on success.
    const std::string& Error() const { return mError_; }
    const std::string& Body() const { return mBody_; }
    /// A header of the reply, by its name in any case; empty if there is none.
    std::string Header(std::string_view name) const;
    int64_t ReceivedBytes() const { return mReceivedBytes_; }
    /// 0 to 1, by the announced length.
    float Progress() const;

private:
    friend class HttpTransfers;
    struct Transfer;

    explicit HttpRequest(HttpOptions options);
    void Begin();
    void Complete(int curlResult);
    void Finish(Outcome outcome, std::string error);
    bool TakeBody(std::string_view bytes);
    void TakeHeader(std::string_view line);

    HttpOptions mOptions_;
    std::unique_ptr<Transfer> mTransfer_;
    double mStartTime_;
    Outcome mOutcome_ = Outcome::ePending;
    int mStatus_ = 0;
    std::string mError_;
    std::string mBody_;
    std::map<std::string, std::string> mHeaders_;
    int64_t mReceivedBytes_ = 0;
    std::chrono::steady_clock::duration mCaughtUp_{};
};

/// Percent-encodes everything but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);
/// Undoes that. A "+", and a "%" without two hexadecimal digits, stay as they are.
std::string UrlDecode(std::string_view text);

}  // namespace engine
