/*
 * Serves files and deliberately awkward answers over real HTTP on the loopback address. Start
 * registers the routes, binds a port and runs the accept loop on its own thread; the handlers then
 * run on the library's worker threads. Handlers pass each request through Admit, which records it
 * and enforces the limit. The request log is guarded by a mutex and the counters are atomic, but
 * the files are read without a lock, so they must stay unchanged while the server runs. Stop
 * raises a flag that the slow and stalled bodies watch, then joins the thread.
 */
#include "tests/support/LoopbackServer.h"

#include <chrono>

#include <memory>
#include <stdexcept>

namespace testing_support {
namespace {

// Past the default pool, so that many downloads at once and a stalled body never starve the rest.
constexpr std::size_t kServerThreads = 48;
constexpr std::size_t kPiece = 4096;

}  // namespace

LoopbackServer::LoopbackServer(int maxRequests, bool keepAlive) : maxRequests_(maxRequests) {
    // The library takes ownership of the queue it is given.
    server_.new_task_queue = [] {
        return new httplib::ThreadPool(kServerThreads);
    };
    // Without it, delayed acknowledgements hold every small answer back by tens of milliseconds.
    server_.set_tcp_nodelay(true);
    if (keepAlive) {
        // Stopping waits for idle connections up to this time-out.
        server_.set_keep_alive_max_count(1000);
        server_.set_keep_alive_timeout(1);
    } else {
        server_.set_keep_alive_max_count(1);
    }
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

// Records the request before checking the limit, so refused requests also show up in Requests and
// RequestCount. fetch_add returns the count before this request: with a limit of 2, the first two
// see 0 and 1 and pass, and the third sees 2 and gets 503. On false the response is already filled
// in and the handler must leave it as it is.
bool LoopbackServer::Admit(const httplib::Request& request, httplib::Response& response) {
    {
        const std::lock_guard lock(mutex_);
        seen_.push_back({request.method, request.path, request.headers, request.body});
    }
    if (requestCount_.fetch_add(1) >= maxRequests_) {
        response.status = 503;
        response.set_content("request limit reached", "text/plain");
        return false;
    }
    return true;
}

// Returns a pointer into the map, or null for an unknown path. The body providers keep that
// pointer after their handler has returned, so the entry must outlive the transfer.
const std::string* LoopbackServer::FileAt(const std::string& path) const {
    const auto it = files_.find(path);
    return it != files_.end() ? &it->second : nullptr;
}

void LoopbackServer::Start() {
    server_.Get(R"(/status/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        if (Admit(request, response)) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("status " + std::string(request.matches[1]), "text/plain");
        }
    });
    // Each hop is a request of its own and counts against the limit: /redirect/2/a.bin leads to
    // /redirect/1/a.bin, then to /a.bin, three requests in all.
    server_.Get(R"(/redirect/(\d+)/(.*))",
                [this](const httplib::Request& request, httplib::Response& response) {
                    if (Admit(request, response)) {
                        const int left = std::stoi(request.matches[1]);
                        const std::string rest = request.matches[2];
                        response.set_redirect(left > 1 ? "/redirect/" + std::to_string(left - 1) + "/" + rest
                                                       : "/" + rest);
                    }
                });
    server_.Get(R"(/cut/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string* file = FileAt("/" + std::string(request.matches[1]));
        // Admit comes first in the condition so that a request for a missing file is still
        // recorded. A missing file then answers 404, even when the limit had set 503.
        if (!Admit(request, response) || file == nullptr) {
            response.status = file == nullptr ? 404 : response.status;
            return;
        }
        response.set_content_provider(file->size(), "application/octet-stream",
                                      [file](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          // For a 1000-byte file the first call sends bytes 0 to
                                          // 499, and the next one, at offset 500, returns false.
                                          // The client was promised 1000 bytes and sees the
                                          // transfer break off.
                                          if (offset >= file->size() / 2) {
                                              return false;  // the connection goes
                                          }
                                          sink.write(file->data() + offset, file->size() / 2 - offset);
                                          return true;
                                      });
    });
    server_.Get(R"(/slow/(\d+)/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string* file = FileAt("/" + std::string(request.matches[2]));
        if (!Admit(request, response) || file == nullptr) {
            response.status = file == nullptr ? 404 : response.status;
            return;
        }
        const int pause = std::stoi(request.matches[1]);
        response.set_content_provider(
            file->size(), "application/octet-stream",
            [this, file, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // Checked before each piece, so stopping waits for one pause at most, not for the
                // rest of the file.
                if (Stopping()) {
                    return false;
                }
                // The pause comes before the first piece too: 10000 bytes go out as 4096, 4096 and
                // 1808, after three pauses.
                std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                sink.write(file->data() + offset, std::min(kPiece, file->size() - offset));
                return true;
            });
    });
    server_.Get(R"(/stall/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string* file = FileAt("/" + std::string(request.matches[1]));
        if (!Admit(request, response) || file == nullptr) {
            response.status = file == nullptr ? 404 : response.status;
            return;
        }
        response.set_content_provider(file->size(), "application/octet-stream",
                                      [this, file](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          // The first call sends one piece and the next one
                                          // blocks. A file of 4096 bytes or fewer is complete
                                          // after the first call and does not stall, so a test of
                                          // stalling needs a longer one.
                                          if (offset == 0) {
                                              sink.write(file->data(), std::min(kPiece, file->size()));
                                              return true;
                                          }
                                          while (!Stopping()) {
                                              std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                          }
                                          return false;
                                      });
    });
    const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
        if (!Admit(request, response)) {
            return;
        }
        for (const auto& [name, value] : request.headers) {
            response.set_header("X-Echo-" + name, value);
        }
        response.set_content(request.body, "application/octet-stream");
    };
    server_.Get("/echo", echo);
    server_.Post("/echo", echo);
    server_.Put("/echo", echo);
    // This pattern matches every GET path, and the library tries routes in the order they were
    // added. It has to stay last, or it would hide the routes above and those added through
    // Routes.
    server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
        if (!Admit(request, response)) {
            return;
        }
        const std::string* file = FileAt(request.path);
        if (file == nullptr) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        // Ranges are cut out by the library.
        response.set_content(*file, "application/octet-stream");
    });

    // Binding happens here and not on the thread, so that the port is known, and a failure can be
    // thrown, before Start returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits until the accept loop runs, so that a Stop right after Start finds a running server to
    // stop.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LoopbackServer::Stop() {
    // The flag must go up before the join: the thread ends only after the workers do, and a
    // stalled body holds its worker until it sees the flag. A second call finds the thread no
    // longer joinable and does nothing more.
    stopping_.store(true);
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackServer::Seen> LoopbackServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return seen_;
}

// The same size and seed give the same bytes, and a shorter pattern is the start of a longer one
// with that seed. The unsigned arithmetic wraps at 32 bits by design.
std::string LoopbackServer::Pattern(std::size_t size, std::uint32_t seed) {
    std::string out(size, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& c : out) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of such a generator repeat after a short cycle.
        c = static_cast<char>(state >> 24);
    }
    return out;
}

}  // namespace testing_support
