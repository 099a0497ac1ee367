#include "backend/http/HttpGate.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <asio/post.hpp>
#include <cctype>
#include <charconv>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "engine/core/base/Log.h"

namespace backend {
namespace {

using asio::ip::tcp;
using engine::Log;

constexpr auto kSweepEvery = std::chrono::milliseconds(250);
/// A chunked body's framing, beside the body's own bound.
constexpr size_t kMostChunkFraming = 64 << 10;

int64_t SteadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::optional<size_t> Number(std::string_view text, int base = 10) {
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// A path's %XX escapes, as the routes' patterns read it; none when an escape is broken.
std::optional<std::string> Decoded(std::string_view path) {
    std::string plain;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            plain += path[i];
            continue;
        }
        const auto value = i + 2 < path.size() ? Number(path.substr(i + 1, 2), 16) : std::nullopt;
        if (!value) return std::nullopt;
        plain += static_cast<char>(*value);
        i += 2;
    }
    return plain;
}

/// The request's line and headers, without their final empty line; false when they are not HTTP.
bool ParseHead(std::string_view head, httplib::Request& request) {
    const size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const size_t first = line.find(' ');
    const size_t last = line.rfind(' ');
    if (first == std::string_view::npos || last == first) return false;
    request.method = line.substr(0, first);
    request.target = line.substr(first + 1, last - first - 1);
    request.version = line.substr(last + 1);
    if (request.version != "HTTP/1.1" && request.version != "HTTP/1.0") return false;
    const std::string_view target = request.target;
    const auto path = Decoded(target.substr(0, target.find('?')));
    if (!path || path->empty() || path->front() != '/') return false;
    request.path = *path;
    for (size_t at = lineEnd; at != std::string_view::npos && at + 2 < head.size();) {
        const size_t next = head.find("\r\n", at + 2);
        const std::string_view header = head.substr(at + 2, next == std::string_view::npos ? next : next - at - 2);
        const size_t colon = header.find(':');
        if (colon == std::string_view::npos || colon == 0) return false;
        request.headers.emplace(std::string(header.substr(0, colon)), std::string(Trimmed(header.substr(colon + 1))));
        at = next;
    }
    return true;
}

/// A chunked body from `bytes`: the body and the bytes that its framing took; none while it has not come whole, and
/// `broken` when it cannot be one.
std::optional<std::pair<std::string, size_t>> Unchunked(std::string_view bytes, bool& broken) {
    std::string body;
    size_t at = 0;
    while (true) {
        const size_t lineEnd = bytes.find("\r\n", at);
        if (lineEnd == std::string_view::npos) return std::nullopt;
        const std::string_view size = bytes.substr(at, lineEnd - at);
        const auto length = Number(Trimmed(size.substr(0, size.find(';'))), 16);
        if (!length || *length > HttpGate::kMostBodyBytes - body.size()) {
            broken = true;
            return std::nullopt;
        }
        at = lineEnd + 2;
        if (*length == 0) {
            // No trailers: the empty line ends the body.
            if (bytes.size() < at + 2) return std::nullopt;
            if (bytes.substr(at, 2) != "\r\n") broken = true;
            if (broken) return std::nullopt;
            return std::pair{std::move(body), at + 2};
        }
        if (bytes.size() < at + *length + 2) return std::nullopt;
        body.append(bytes.substr(at, *length));
        if (bytes.substr(at + *length, 2) != "\r\n") {
            broken = true;
            return std::nullopt;
        }
        at += *length + 2;
    }
}

std::string_view Reason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        default:
            return status < 400 ? "OK" : "Error";
    }
}

}  // namespace

/// One client's link: its request as it comes, and its reply as the client takes it. Only the loop's thread touches
/// it.
class HttpGate::Link : public std::enable_shared_from_this<Link> {
public:
    Link(HttpGate& gate, tcp::socket socket, std::string address)
        : mGate_(gate), mSocket_(std::move(socket)), mAddress_(std::move(address)), mIdleSince_(SteadyMillis()) {}

    void Start() { Read(); }
    void Close() noexcept {
        if (!mSocket_.is_open()) return;
        asio::error_code ignored;
        std::ignore = mSocket_.shutdown(tcp::socket::shutdown_both, ignored);
        std::ignore = mSocket_.close(ignored);
        --mGate_.mOpen_;
        std::string().swap(mIn_);
        std::string().swap(mOut_);
        // What a streamed body reads from goes with the link.
        std::string().swap(mResponse_.body);
        mResponse_.content_provider_ = nullptr;
        mStreamLeft_ = 0;
        mDeferred_.reset();
    }
    bool IsOpen() const { return mSocket_.is_open(); }
    const std::string& Address() const { return mAddress_; }
    /// Since when it has waited on its peer, for a request or the rest of one; none while one is being answered.
    std::optional<int64_t> WaitingSince() const {
        if (mPhase_ == Phase::eIdle) return mIdleSince_;
        if (mPhase_ == Phase::eRequest) return mRequestSince_;
        return std::nullopt;
    }
    /// What it holds of a request that has not come whole.
    size_t PendingBytes() const { return mPhase_ == Phase::eRequest ? mIn_.size() : 0; }

    /// Ends the link when its peer has taken too long.
    void Sweep(int64_t now) {
        const bool late = (mPhase_ == Phase::eIdle && now - mIdleSince_ > kKeepAliveMillis) ||
                          (mPhase_ == Phase::eRequest && now - mRequestSince_ > kRequestMillis) ||
                          (mWriting_ && now - mWrittenAt_ > kWriteMillis);
        if (late) Close();
    }

    /// The reply to the request that the link handed out, on the loop's thread.
    void Reply(httplib::Response response, bool head) {
        if (!IsOpen()) return;
        // The word that a body is welcome may still be on its way: the reply follows it.
        if (mWriting_) {
            mDeferred_.emplace(std::move(response), head);
            return;
        }
        mResponse_ = std::move(response);
        httplib::Response& reply = mResponse_;
        if (reply.status < 0) reply.status = 200;
        const bool streamed = static_cast<bool>(reply.content_provider_) && !reply.is_chunked_content_provider_;
        if (reply.content_provider_ && !streamed) {
            // No route streams a body of unknown length.
            reply = {};
            reply.status = 500;
        }
        const size_t length = streamed ? reply.content_length_ : reply.body.size();
        ++mServed_;
        mClosing_ = mClosing_ || mServed_ >= kKeepAliveRequests;
        mOutSent_ = 0;
        mOut_ = fmt::format("HTTP/1.1 {} {}\r\n", reply.status, Reason(reply.status));
        for (const auto& [name, value] : reply.headers) {
            if (SameWord(name, "Content-Length") || SameWord(name, "Connection") || SameWord(name, "Keep-Alive"))
                continue;
            mOut_ += fmt::format("{}: {}\r\n", name, value);
        }
        mOut_ += fmt::format("Content-Length: {}\r\n", length);
        mOut_ += mClosing_ ? "Connection: close\r\n"
                           : fmt::format("Connection: keep-alive\r\nKeep-Alive: timeout={}, max={}\r\n",
                                         kKeepAliveMillis / 1000, kKeepAliveRequests - mServed_);
        mOut_ += "\r\n";
        mStreamLeft_ = 0;
        if (!head && streamed) {
            mStreamAt_ = 0;
            mStreamLeft_ = length;
        } else if (!head) {
            mOut_ += reply.body;
        }
        std::string().swap(reply.body);
        mPhase_ = Phase::eReplying;
        Write();
    }

private:
    enum class Phase { eIdle, eRequest, eServing, eReplying };

    void Read() {
        if (mReading_ || !IsOpen()) return;
        mReading_ = true;
        mSocket_.async_read_some(asio::buffer(mChunk_),
                                 [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                                     self->mReading_ = false;
                                     if (error || !self->IsOpen()) return self->Close();
                                     if (self->mPhase_ == Phase::eIdle) self->BeginRequest();
                                     self->mIn_.append(self->mChunk_.data(), bytes);
                                     if (!self->mGate_.MakeByteRoom(*self)) return;
                                     self->TakeRequest();
                                 });
    }

    void BeginRequest() {
        mPhase_ = Phase::eRequest;
        mRequestSince_ = SteadyMillis();
        mContinued_ = false;
    }

    /// Serves the request once it has come whole, and reads on until it has.
    void TakeRequest() {
        if (mPhase_ == Phase::eIdle && !mIn_.empty()) BeginRequest();
        if (mPhase_ != Phase::eRequest) return;
        const size_t headEnd = mIn_.find("\r\n\r\n");
        if (headEnd == std::string::npos) {
            if (mIn_.size() > kMostHeadBytes) return Refuse(431);
            return Read();
        }
        if (headEnd + 4 > kMostHeadBytes) return Refuse(431);
        httplib::Request request;
        if (!ParseHead(std::string_view(mIn_).substr(0, headEnd), request)) return Refuse(400);
        const std::string_view rest = std::string_view(mIn_).substr(headEnd + 4);
        size_t taken = 0;
        const std::string coding = request.get_header_value("Transfer-Encoding");
        if (!coding.empty()) {
            if (!SameWord(coding, "chunked")) return Refuse(501);
            bool broken = false;
            auto body = Unchunked(rest, broken);
            if (broken || (!body && rest.size() > kMostBodyBytes + kMostChunkFraming)) return Refuse(413);
            if (!body) return AwaitBody(request);
            request.body = std::move(body->first);
            taken = body->second;
        } else if (request.has_header("Content-Length")) {
            const auto length = Number(request.get_header_value("Content-Length"));
            if (!length) return Refuse(400);
            if (*length > kMostBodyBytes) return Refuse(413);
            if (rest.size() < *length) return AwaitBody(request);
            request.body = rest.substr(0, *length);
            taken = *length;
        }
        mIn_.erase(0, headEnd + 4 + taken);
        const std::string connection = request.get_header_value("Connection");
        mClosing_ =
            SameWord(connection, "close") || (request.version == "HTTP/1.0" && !SameWord(connection, "keep-alive"));
        {
            asio::error_code unknown;
            const auto peer = mSocket_.remote_endpoint(unknown);
            request.remote_addr = mAddress_;
            request.remote_port = unknown ? 0 : peer.port();
        }
        // Nothing more is read while the request is answered: what comes after it waits in the system's buffer.
        mPhase_ = Phase::eServing;
        mGate_.Serve(shared_from_this(), std::move(request));
    }

    /// A client that waits to hear that its body is welcome is told so once.
    void AwaitBody(const httplib::Request& request) {
        if (!mContinued_ && SameWord(request.get_header_value("Expect"), "100-continue")) {
            mContinued_ = true;
            mOut_ = "HTTP/1.1 100 Continue\r\n\r\n";
            Write();
        }
        Read();
    }

    /// Answers a request that cannot be taken with its status, and ends the link.
    void Refuse(int status) {
        Log::Info("The HTTP side refuses a request from {} with {}", mAddress_, status);
        httplib::Response refusal;
        refusal.status = status;
        mClosing_ = true;
        mIn_.clear();
        Reply(std::move(refusal), false);
    }

    void Write() {
        if (mWriting_ || !IsOpen()) return;
        if (mOutSent_ == mOut_.size()) {
            mOut_.clear();
            mOutSent_ = 0;
            if (mStreamLeft_ > 0) {
                if (!Provide()) return Close();
            } else {
                return Written();
            }
        }
        mWriting_ = true;
        mWrittenAt_ = SteadyMillis();
        mSocket_.async_write_some(asio::buffer(mOut_.data() + mOutSent_, mOut_.size() - mOutSent_),
                                  [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                                      self->mWriting_ = false;
                                      if (error || !self->IsOpen()) return self->Close();
                                      self->mOutSent_ += bytes;
                                      if (self->mDeferred_ && self->mOutSent_ == self->mOut_.size()) {
                                          auto [response, head] = std::move(*self->mDeferred_);
                                          self->mDeferred_.reset();
                                          return self->Reply(std::move(response), head);
                                      }
                                      self->Write();
                                  });
    }

    /// The next piece of a streamed body, as its route reads it.
    bool Provide() {
        httplib::DataSink sink;
        sink.write = [this](const char* data, size_t size) {
            mOut_.append(data, size);
            return true;
        };
        sink.is_writable = [] { return true; };
        sink.done = [] {};
        const size_t asked = std::min(mStreamLeft_, kPieceBytes);
        if (!mResponse_.content_provider_(mStreamAt_, asked, sink) || mOut_.empty()) return false;
        if (mOut_.size() > mStreamLeft_) mOut_.resize(mStreamLeft_);
        mStreamAt_ += mOut_.size();
        mStreamLeft_ -= mOut_.size();
        if (mStreamLeft_ == 0) mResponse_.content_provider_success_ = true;
        return true;
    }

    /// All that was to be sent has gone: the reply's end, or the word that a body is welcome.
    void Written() {
        if (mPhase_ != Phase::eReplying) return;
        mResponse_ = {};
        if (mClosing_) return Close();
        mPhase_ = Phase::eIdle;
        mIdleSince_ = SteadyMillis();
        if (mIn_.empty()) return Read();
        TakeRequest();
    }

    HttpGate& mGate_;
    tcp::socket mSocket_;
    std::string mAddress_;
    Phase mPhase_ = Phase::eIdle;
    int64_t mIdleSince_ = 0;
    int64_t mRequestSince_ = 0;
    int64_t mWrittenAt_ = 0;
    bool mReading_ = false;
    bool mWriting_ = false;
    bool mContinued_ = false;
    bool mClosing_ = false;
    size_t mServed_ = 0;
    std::array<char, 4096> mChunk_{};
    std::string mIn_;
    std::string mOut_;
    size_t mOutSent_ = 0;
    httplib::Response mResponse_;
    std::optional<std::pair<httplib::Response, bool>> mDeferred_;
    size_t mStreamAt_ = 0;
    size_t mStreamLeft_ = 0;
};

HttpGate::HttpGate(const std::string& address, int port)
    : mAcceptor_(mIo_, "the HTTP back end", address, port), mSweep_(mIo_) {}

HttpGate::~HttpGate() {
    mIo_.stop();
    if (mLoop_.joinable()) mLoop_.join();
    // A handler under way finishes; its reply goes to a loop that has stopped.
    mHandlers_.join();
    mAcceptor_.Close();
    for (const auto& link : mLinks_) link->Close();
    mLinks_.clear();
    // The waits that the closes aborted let their links go.
    mIo_.restart();
    mIo_.poll();
}

void HttpGate::Get(const std::string& pattern, Handler handler) {
    mRoutes_.push_back({"GET", std::regex(pattern), std::move(handler)});
}

void HttpGate::Put(const std::string& pattern, Handler handler) {
    mRoutes_.push_back({"PUT", std::regex(pattern), std::move(handler)});
}

void HttpGate::Post(const std::string& pattern, Handler handler) {
    mRoutes_.push_back({"POST", std::regex(pattern), std::move(handler)});
}

void HttpGate::Start() {
    mAcceptor_.Start([this](tcp::socket socket, const std::string& address) { Take(std::move(socket), address); });
    Sweep();
    mLoop_ = std::thread([this] { mIo_.run(); });
}

void HttpGate::Take(tcp::socket socket, const std::string& address) {
    if (!MakeRoom(address)) {
        Log::Warning("The HTTP side turns away a link from {}: it holds as many as it may", address);
        asio::error_code ignored;
        std::ignore = socket.close(ignored);
        return;
    }
    asio::error_code unbounded;
    std::ignore = socket.set_option(tcp::no_delay(true), unbounded);
    // The system would otherwise grow it to megabytes for a client that never reads.
    std::ignore = socket.set_option(asio::socket_base::send_buffer_size(kSendBufferBytes), unbounded);
    auto link = std::make_shared<Link>(*this, std::move(socket), address);
    ++mOpen_;
    mLinks_.push_back(link);
    link->Start();
}

bool HttpGate::MakeRoom(const std::string& address) {
    std::erase_if(mLinks_, [](const auto& link) { return !link->IsOpen(); });
    std::unordered_map<std::string, size_t> held;
    for (const auto& link : mLinks_) ++held[link->Address()];
    const bool ownFull = held[address] >= kMostLinksPerAddress;
    if (!ownFull && mLinks_.size() < kMostLinks) return true;
    // When the whole share is used, the link that gives way is one of the address that holds the most, and of those
    // the one that has waited longest: a client of few links beside a flood from other addresses never loses its own
    // to the flood, however slowly a busy machine lets it send its request.
    Link* longest = nullptr;
    for (const auto& link : mLinks_) {
        if ((ownFull && link->Address() != address) || !link->WaitingSince()) continue;
        if (longest && !ownFull && held[link->Address()] != held[longest->Address()]) {
            if (held[link->Address()] > held[longest->Address()]) longest = link.get();
            continue;
        }
        if (!longest || link->WaitingSince() < longest->WaitingSince()) longest = link.get();
    }
    if (!longest) return false;
    Log::Info("The HTTP side closes a link from {} that waits on its peer, to make room", longest->Address());
    longest->Close();
    return true;
}

bool HttpGate::MakeByteRoom(const Link& asking) {
    size_t own = 0;
    size_t all = 0;
    std::unordered_map<std::string, size_t> held;
    for (const auto& link : mLinks_) {
        const size_t bytes = link->PendingBytes();
        all += bytes;
        held[link->Address()] += bytes;
    }
    own = held[asking.Address()];
    while (own > kMostPendingBytesPerAddress || all > kMostPendingBytes) {
        // The address's own links first when its share is used up, else those of the address that holds the most.
        std::string from = asking.Address();
        if (own <= kMostPendingBytesPerAddress) {
            from = std::ranges::max_element(held, {}, [](const auto& entry) { return entry.second; })->first;
        }
        Link* longest = nullptr;
        for (const auto& link : mLinks_) {
            if (link->Address() != from || link->PendingBytes() == 0) continue;
            if (!longest || link->WaitingSince() < longest->WaitingSince()) longest = link.get();
        }
        if (!longest) break;
        Log::Info("The HTTP side closes a link from {} that holds part of a request, to make room", from);
        const size_t freed = longest->PendingBytes();
        held[from] -= freed;
        all -= freed;
        if (from == asking.Address()) own -= freed;
        longest->Close();
        if (longest == &asking) return false;
    }
    return asking.IsOpen();
}

void HttpGate::Sweep() {
    const int64_t now = SteadyMillis();
    for (const auto& link : mLinks_) link->Sweep(now);
    std::erase_if(mLinks_, [](const auto& link) { return !link->IsOpen(); });
    mSweep_.expires_after(kSweepEvery);
    mSweep_.async_wait([this](const asio::error_code& cancelled) {
        if (!cancelled) Sweep();
    });
}

void HttpGate::Serve(const std::shared_ptr<Link>& link, httplib::Request request) {
    asio::post(mHandlers_, [this, link, request = std::move(request)]() mutable {
        const bool head = request.method == "HEAD";
        httplib::Response response = Answer(request);
        asio::post(mIo_,
                   [link, head, response = std::move(response)]() mutable { link->Reply(std::move(response), head); });
    });
}

httplib::Response HttpGate::Answer(httplib::Request& request) const {
    httplib::Response response;
    const std::string method = request.method == "HEAD" ? std::string("GET") : request.method;
    bool known = false;
    for (const Route& route : mRoutes_) {
        if (!std::regex_match(request.path, request.matches, route.pattern)) continue;
        known = true;
        if (route.method != method) continue;
        try {
            route.handler(request, response);
        } catch (const std::exception& error) {
            Log::Error("The HTTP side failed at {}: {}", request.path, error.what());
            response = {};
            response.status = 500;
        }
        if (response.status < 0) response.status = 200;
        return response;
    }
    response.status = known ? 405 : 404;
    return response;
}

}  // namespace backend
