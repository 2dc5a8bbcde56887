/*
 * Runs web GETs on libcurl's multi interface, advanced by Poll from a hook on the frame's update
 * phase. Get puts a Transfer in the list and, unless starting fails, hands its easy handle to the
 * multi handle. Poll takes finished transfers out, writes the outcome into the WebRequest and only
 * then runs the callbacks. Poll and Abort both remove transfers through Take, so an easy handle
 * leaves the multi handle before it is freed. Nothing here locks the list, so calls belong on the
 * thread that polls.
 */
#include "engine/platform/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/platform/AppInfo.h"

namespace engine {

namespace {

void EnsureCurl() {
    // Once per process, never cleaned up: libcurl's global state is not per engine.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds up because libcurl reads 0 as "no limit set": 0.0004 s becomes 1 ms rather than 0. Zero
// or negative seconds give 0 on purpose.
long Milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000.0)) : 0L;
}

} // namespace

// libcurl holds raw pointers to this object, its error buffer and its header list, so it must stay
// at one address while the transfer runs. The client's list stores unique_ptrs, so growing the
// vector does not move it.
struct WebClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool added = false;
    std::shared_ptr<WebRequest> request;
    CompletedFn onCompleted;
    size_t maxBody = DefaultMaxBodyBytes;
    bool overLimit = false;
    // A request that failed before reaching the network; it is reported at the next poll.
    WebRequestResult failure = WebRequestResult::InProgress;
    std::string failureText;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The header list goes last: libcurl does not copy it, so it has to outlive the easy handle.
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (headers) {
            curl_slist_free_all(headers);
        }
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::vector<uint8_t>& body = self->request->body_;
        // Compares with the room left instead of adding, so nothing can overflow: with a limit of
        // 100 and 90 bytes held, 10 more fit and 11 fail. The min keeps the subtraction from
        // wrapping below zero.
        if (bytes > self->maxBody - std::min(self->maxBody, body.size())) {
            self->overLimit = true;
            return 0; // makes the transfer fail with a write error
        }
        body.insert(body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + bytes);
        return bytes;
    }
};

struct WebClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;

    // Passes ownership to the caller, or gives null when the transfer is no longer listed. The
    // pointer is only compared, not followed, until a match is found.
    std::unique_ptr<Transfer> Take(const Transfer* transfer) {
        auto it = std::find_if(transfers.begin(), transfers.end(), [&](auto& t) { return t.get() == transfer; });
        if (it == transfers.end()) {
            return nullptr;
        }
        std::unique_ptr<Transfer> taken = std::move(*it);
        transfers.erase(it);
        // A transfer that failed in Get was not added to the multi handle, so there is nothing to
        // remove for it.
        if (taken->added) {
            curl_multi_remove_handle(multi, taken->easy);
            taken->added = false;
        }
        return taken;
    }
};

WebClient::WebClient(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    EnsureCurl();
    impl_->multi = curl_multi_init();
    // After the update callbacks, so that a request started there is sent in the same frame, and before the
    // routines, so that one waiting for a request resumes in the frame it completes.
    engine.AddPhaseHook(FramePhase::Update, [this] { Poll(); });
}

WebClient::~WebClient() {
    // Callers may hold a request longer than the client lives, so each one gets a final state and
    // loses its client pointer; a later Abort on it then does nothing.
    for (auto& transfer : impl_->transfers) {
        if (transfer->added) {
            curl_multi_remove_handle(impl_->multi, transfer->easy);
        }
        WebRequest& request = *transfer->request;
        request.result_ = WebRequestResult::Aborted;
        request.error_ = "Aborted: the web client was shut down";
        request.body_.clear();
        request.client_ = nullptr;
    }
    impl_->transfers.clear();
    if (impl_->multi) {
        curl_multi_cleanup(impl_->multi);
    }
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, CompletedFn onCompleted) {
    return Get(std::move(url), WebRequestOptions{}, std::move(onCompleted));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, const WebRequestOptions& options, CompletedFn onCompleted) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::shared_ptr<WebRequest>(new WebRequest(this, std::move(url)));
    transfer->onCompleted = std::move(onCompleted);
    transfer->maxBody = options.maxBodyBytes > 0 ? options.maxBodyBytes : DefaultMaxBodyBytes;
    std::shared_ptr<WebRequest> request = transfer->request;
    Transfer& t = *transfer;
    // Listed before anything can fail, so that early failures reach the caller through Poll like
    // other outcomes. Moving the unique_ptr leaves the object in place, and `t` stays valid.
    impl_->transfers.push_back(std::move(transfer));

    if (offline_) {
        t.failure = WebRequestResult::Offline;
        return request;
    }
    t.easy = impl_->multi ? curl_easy_init() : nullptr;
    if (!t.easy) {
        t.failure = WebRequestResult::ConnectionError;
        t.failureText = "Cannot start a web transfer";
        return request;
    }
    double timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds : defaultTimeout_;
    double connectTimeout =
        options.connectTimeoutSeconds > 0 ? options.connectTimeoutSeconds : DefaultConnectTimeoutSeconds;
    // Connecting is part of the whole transfer: a 5 s timeout cuts the default 10 s connect limit
    // to 5 s. With no total timeout the connect limit still holds.
    if (timeout > 0) {
        connectTimeout = std::min(connectTimeout, timeout);
    }
    const AppInfo& app = engine_.GetAppInfo();
    std::string agent = app.Identifier() + "/" + app.Version();
    for (const std::string& line : options.headers) {
        t.headers = curl_slist_append(t.headers, line.c_str());
    }

    CURL* easy = t.easy;
    // libcurl copies string options such as the address and the agent, so the local strings may go
    // away after this call.
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Poll reads this pointer back to find the Transfer behind a finished easy handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Signals do not mix with an engine that owns the process's handlers; timeouts still work without them.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are limited separately, so an http answer cannot lead the transfer to another
    // scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer with a curl error, which Poll reports as ConnectionError.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeout));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectTimeout));
    // A proxy from the environment never applies to this machine itself.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (t.headers) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    }
    // On failure `added` stays false, and the next Poll reports the stored text.
    if (CURLMcode code = curl_multi_add_handle(impl_->multi, easy); code != CURLM_OK) {
        t.failure = WebRequestResult::ConnectionError;
        t.failureText = curl_multi_strerror(code);
        return request;
    }
    t.added = true;
    return request;
}

// Counts failed starts not yet reported too. Poll unlists transfers before running callbacks, so
// when the last two requests finish together, the first callback already sees 0.
size_t WebClient::PendingCount() const {
    return impl_->transfers.size();
}

void WebClient::Abort(WebRequest& request) {
    auto it = std::find_if(impl_->transfers.begin(), impl_->transfers.end(),
                           [&](auto& t) { return t->request.get() == &request; });
    if (it == impl_->transfers.end()) {
        return;
    }
    // The local owner destroys the transfer and its callback on return, which is why the callback
    // cannot run later. It also holds a reference to the request while the fields below are
    // written.
    std::unique_ptr<Transfer> transfer = impl_->Take(it->get());
    request.result_ = WebRequestResult::Aborted;
    request.error_ = "Aborted";
    request.body_.clear();
    request.client_ = nullptr;
}

void WebClient::Poll() {
    std::vector<std::unique_ptr<Transfer>> done;

    // Failures known before the network, and everything in progress while offline.
    std::vector<Transfer*> early;
    for (auto& t : impl_->transfers) {
        if (t->failure != WebRequestResult::InProgress || offline_) {
            early.push_back(t.get());
        }
    }
    // A second pass, because Take erases from the list the first loop walks.
    for (Transfer* t : early) {
        std::unique_ptr<Transfer> taken = impl_->Take(t);
        WebRequest& request = *taken->request;
        // A failure recorded in Get wins over Offline, even if the client has been switched
        // offline since.
        request.result_ = taken->failure != WebRequestResult::InProgress ? taken->failure : WebRequestResult::Offline;
        request.error_ =
            request.result_ == WebRequestResult::Offline ? "Offline: no internet connection" : taken->failureText;
        request.body_.clear();
        done.push_back(std::move(taken));
    }

    // While offline the loop above has emptied the list, so libcurl is not driven at all.
    if (!impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(impl_->multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
            // Copied now: the message is no longer valid once Take removes the handle from the
            // multi handle.
            CURLcode code = message->data.result;
            std::unique_ptr<Transfer> taken = impl_->Take(raw);
            if (!taken) {
                continue;
            }
            WebRequest& request = *taken->request;
            long status = 0;
            curl_easy_getinfo(taken->easy, CURLINFO_RESPONSE_CODE, &status);
            request.status_ = static_cast<int32_t>(status);
            // curl reports success for an answer with an error status, so the status decides: 204
            // is Success, while 404 becomes HttpError and keeps its body.
            if (code == CURLE_OK && status >= 200 && status < 300) {
                request.result_ = WebRequestResult::Success;
            } else if (code == CURLE_OK) {
                request.result_ = WebRequestResult::HttpError;
                request.error_ = "HTTP status " + std::to_string(status);
            } else {
                request.result_ =
                    code == CURLE_OPERATION_TIMEDOUT ? WebRequestResult::TimedOut : WebRequestResult::ConnectionError;
                // curl only sees a failed write here, so the flag set by Write supplies the real
                // reason.
                if (taken->overLimit) {
                    request.error_ = "The answer is larger than " + std::to_string(taken->maxBody) + " bytes";
                } else {
                    // The buffer holds curl's detailed message when there is one; otherwise the
                    // general text for the code is used.
                    request.error_ = taken->errorBuffer[0] ? taken->errorBuffer : curl_easy_strerror(code);
                }
                request.body_.clear();
            }
            done.push_back(std::move(taken));
        }
    }

    // Every state is set before any callback runs; a callback may start or abort other requests.
    for (auto& t : done) {
        t->request->client_ = nullptr;
    }
    // `done` owns these transfers, so callbacks can change the client's list without disturbing
    // this loop.
    for (auto& t : done) {
        if (t->onCompleted) {
            WebRequest& request = *t->request;
            Engine::Guarded([&] { t->onCompleted(request); });
        }
    }
}

void WebClient::WaitForActivity(int milliseconds) {
    if (impl_->transfers.empty() || milliseconds <= 0) {
        return;
    }
    // Such requests complete at the next Poll without network activity; waiting would only delay
    // them.
    bool due = offline_ || std::any_of(impl_->transfers.begin(), impl_->transfers.end(),
                                       [](auto& t) { return t->failure != WebRequestResult::InProgress; });
    if (!due) {
        curl_multi_poll(impl_->multi, nullptr, 0, milliseconds, nullptr);
    }
}

} // namespace engine
