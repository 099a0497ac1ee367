/*
 * Runs HTTP exchanges on one shared libcurl multi handle, without threads of its own. Send() sets
 * up an easy handle and lists the request with HttpTransfers, whose Step() moves all transfers on
 * once a frame. Meanwhile curl calls back into TakeHeader() and TakeBody(), which only store data
 * or refuse it. The result then comes through Complete(), and every ending, be it success, error,
 * time-out or abort, goes through Finish(), which takes the request off the list and frees its
 * handle.
 */
#include "engine/platform/HttpRequest.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/base/Math.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/System.h"
#include "engine/core/runtime/Time.h"

namespace engine {
namespace {

constexpr int kFirstErrorStatus = 400;
constexpr long kMaxRedirects = 8;
constexpr size_t kMaxHeaders = 256;
constexpr const char* kProtocols = "http,https";

}  // namespace

struct HttpRequest::Transfer {
    // The easy handle goes first, because curl uses the header list without copying it.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    std::ofstream file;
};

/// Drives all pending requests.
class HttpTransfers final : public System {
public:
    HttpTransfers() : System(Phase::eTransfers) {}
    ~HttpTransfers() override {
        while (!mPending_.empty()) {
            HttpRequest& request = *mPending_.back();
            // Removing first frees the request's transfer, so that Abort() only records the
            // outcome and does not look up this system while it is being destroyed.
            Remove(request);
            request.Abort();
        }
        curl_multi_cleanup(mMulti_);
    }

    bool AnyPending() const { return !mPending_.empty(); }
    void Add(HttpRequest& request) {
        mPending_.push_back(&request);
        curl_multi_add_handle(mMulti_, request.mTransfer_->easy);
    }
    void Remove(HttpRequest& request) {
        std::erase(mPending_, &request);
        // curl wants a handle taken out of the multi handle before it is cleaned up, which the
        // reset does. The reset also closes the file.
        curl_multi_remove_handle(mMulti_, request.mTransfer_->easy);
        request.mTransfer_.reset();
    }

    void CatchUp(std::chrono::milliseconds allowance) {
        using Clock = std::chrono::steady_clock;
        constexpr int kPollMillis = 1;
        const auto isWaited = [&](const HttpRequest* request) { return request->mCaughtUp_ < allowance; };
        // Transfer() runs before each check, so finished requests have left the list by then, and
        // an empty list ends the loop at once.
        for (Clock::time_point last = Clock::now(); Transfer(), std::ranges::any_of(mPending_, isWaited);) {
            curl_multi_poll(mMulti_, nullptr, 0, kPollMillis, nullptr);
            const Clock::time_point now = Clock::now();
            // The wait adds up over calls: with an allowance of 200 ms, a request that has used
            // 150 ms holds up later calls for 50 ms more at most. All pending requests are
            // charged, whichever one is being waited for.
            for (HttpRequest* request : mPending_) request->mCaughtUp_ += now - last;
            last = now;
        }
    }

private:
    /// Moves every transfer on, and ends those that are through.
    void Transfer() {
        int count = 0;
        curl_multi_perform(mMulti_, &count);
        while (const CURLMsg* message = curl_multi_info_read(mMulti_, &count)) {
            HttpRequest* request = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
            // Completing removes the handle, which makes the message invalid, so the result is
            // passed by value and the message is not read again.
            request->Complete(message->data.result);
        }
    }

    void Step() override {
        if (mPending_.empty()) return;
        Transfer();
        // Finish() takes requests off mPending_, so the loop goes over a copy. Replies were
        // handled just before, so one that is complete by now wins over its time-out.
        for (HttpRequest* request : std::vector(mPending_)) {
            const double limit = request->mOptions_.timeoutSeconds;
            if (limit > 0 && Time::RealNow() - request->mStartTime_ >= limit) {
                request->Finish(HttpRequest::Outcome::eNetworkError, "Request timeout");
            }
        }
    }

    CURLM* mMulti_ = curl_multi_init();
    std::vector<HttpRequest*> mPending_;
};

std::shared_ptr<HttpRequest> HttpRequest::Send(HttpOptions options) {
    // The constructor is private, out of reach of std::make_shared.
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(options)));
    request->Begin();
    return request;
}

bool HttpRequest::AnyPending() {
    return Use<HttpTransfers>().AnyPending();
}

void HttpRequest::CatchUp(std::chrono::milliseconds allowance) {
    Use<HttpTransfers>().CatchUp(allowance);
}

HttpRequest::HttpRequest(HttpOptions options) : mOptions_(std::move(options)), mStartTime_(Time::RealNow()) {}

HttpRequest::~HttpRequest() {
    // Does nothing once the request is done; otherwise it takes this pointer off the pending list
    // and out of curl's hands.
    Abort();
}

void HttpRequest::Begin() {
    HttpTransfers& transfers = Use<HttpTransfers>();
    mTransfer_ = std::make_unique<Transfer>();
    CURL* const easy = mTransfer_->easy;
    // Transfer() gets back from curl's handle to the request through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_URL, mOptions_.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Aborting must not wait for a slow name look-up.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);

    if (mOptions_.method == HttpMethod::eHead) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    // The body is set as for a POST below, and this changes only the verb that is sent.
    if (mOptions_.method == HttpMethod::ePut) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    if (mOptions_.method == HttpMethod::ePut || mOptions_.method == HttpMethod::ePost) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mOptions_.body.size()));
        // curl does not copy these bytes; they stay valid because mOptions_ lives as long as the
        // request. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, mOptions_.body.data());
        mOptions_.headers.try_emplace("Content-Type", "application/octet-stream");
    }
    // An empty Expect header stops curl from asking for a "100 Continue" and waiting for it before
    // it sends a larger body.
    mTransfer_->headers = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : mOptions_.headers) {
        const std::string line = name + ": " + value;
        // The line is cut at the first line break, so a value cannot start another header:
        // "a\r\nB: c" sends just "a". Appending to a list that exists returns the same head, so
        // the result is not needed.
        curl_slist_append(mTransfer_->headers, line.substr(0, line.find_first_of("\r\n")).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, mTransfer_->headers);

    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // The plus turns the lambda into a plain function pointer, which a variadic call needs.
    // Returning less than the given size makes curl end the transfer with a write error.
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t size, void* self) {
            return static_cast<HttpRequest*>(self)->TakeBody({bytes, size}) ? size : 0;
        });
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(
        easy, CURLOPT_HEADERFUNCTION, +[](char* line, size_t, size_t size, void* self) {
            static_cast<HttpRequest*>(self)->TakeHeader({line, size});
            return size;
        });
    // Nothing is sent before the next Transfer(), so the file below is open before the first byte
    // arrives, and Finish() finds the request already listed.
    transfers.Add(*this);

    if (mOptions_.saveTo.empty()) return;
    std::error_code ignored;
    // An error here can be ignored, since opening the file then fails and is reported.
    std::filesystem::create_directories(mOptions_.saveTo.parent_path(), ignored);
    mTransfer_->file.open(mOptions_.saveTo, std::ios::binary);
    if (!mTransfer_->file) Finish(Outcome::eNetworkError, "Cannot write " + mOptions_.saveTo.string());
}

bool HttpRequest::TakeBody(std::string_view bytes) {
    // An error page is dropped rather than saved. Returning true lets the transfer run to its end,
    // so that Complete() reports the status and not a write error.
    if (mTransfer_->file.is_open() && mStatus_ >= kFirstErrorStatus) return true;
    mReceivedBytes_ += std::ssize(bytes);
    if (mTransfer_->file.is_open()) return static_cast<bool>(mTransfer_->file << bytes);
    mBody_ += bytes;
    // A body of exactly the maximum still passes.
    return mBody_.size() <= mOptions_.maxReplyBytes;
}

void HttpRequest::TakeHeader(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        // After a redirect, only the last reply counts.
        mHeaders_.clear();
        const std::vector<std::string> words = SplitWords(line);
        // "HTTP/1.1 404 Not Found" gives 404; a line without a readable number gives 0.
        mStatus_ = words.size() > 1 ? TryParse<int>(words[1]).value_or(0) : 0;
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && mHeaders_.size() < kMaxHeaders) {
        // Only the first colon splits, so values may contain more. Names are kept in lower case to
        // match Header(), and a repeated name keeps its last value.
        mHeaders_[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
}

void HttpRequest::Complete(int curlResult) {
    // This comes first because a transfer cut short may already have a status of 200.
    if (curlResult != CURLE_OK) {
        Finish(Outcome::eNetworkError, curl_easy_strerror(static_cast<CURLcode>(curlResult)));
    } else if (mStatus_ >= kFirstErrorStatus) {
        Finish(Outcome::eHttpError, fmt::format("HTTP status {}", mStatus_));
    } else if (mTransfer_->file.is_open() && !mTransfer_->file.flush()) {
        Finish(Outcome::eNetworkError, "Cannot write " + mOptions_.saveTo.string());
    } else {
        Finish(Outcome::eSuccess, {});
    }
}

void HttpRequest::Finish(Outcome outcome, std::string error) {
    // The first outcome stands; a later abort or time-out changes nothing.
    if (IsDone()) return;
    mOutcome_ = outcome;
    mError_ = std::move(error);
    // This closes the file before it is deleted below.
    if (mTransfer_) Use<HttpTransfers>().Remove(*this);
    std::error_code ignored;
    if (!Succeeded() && !mOptions_.saveTo.empty()) std::filesystem::remove(mOptions_.saveTo, ignored);
}

std::string HttpRequest::Header(std::string_view name) const {
    const auto found = mHeaders_.find(ToLower(name));
    return found == mHeaders_.end() ? "" : found->second;
}

float HttpRequest::Progress() const {
    if (Succeeded()) return 1.f;
    const auto total = TryParse<float>(Header("Content-Length")).value_or(0.f);
    // With 200 bytes announced, 50 received give 0.25.
    return InverseLerp(0.f, total, static_cast<float>(mReceivedBytes_));
}

std::string UrlEncode(std::string_view text) {
    // curl takes a length of 0 to mean a null-terminated string, which a view need not be.
    if (text.empty()) return {};
    const std::unique_ptr<char, void (*)(void*)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped.get();
}

std::string UrlDecode(std::string_view text) {
    if (text.empty()) return {};
    int length = 0;
    const std::unique_ptr<char, void (*)(void*)> plain(
        curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length), curl_free);
    // The length is passed on because "%00" decodes to a zero byte, which would otherwise end the
    // text early.
    return {plain.get(), static_cast<size_t>(length)};
}

}  // namespace engine
