#pragma once

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// An HTTP server on 127.0.0.1 at a port the system picks, serving on its own threads for the
// life of the object. Routes are added before Start. It answers at most `maxRequests` requests
// (503 after that), so a test gone wrong cannot loop on it, and bodies that stall or trickle end
// when the server stops. It records what each request carried.
//
//   LoopbackServer server;
//   server.Files()["/a.bin"] = LoopbackServer::Pattern(1000);
//   server.Start();
//   auto request = engine::WebRequest::Get(server.Url("/a.bin"));
//
// Built-in routes, besides the files:
//   /status/<code>           answers with that status and the body "status <code>"
//   /redirect/<n>/<path>     302 to /redirect/<n-1>/<path>, and to /<path> at n = 1
//   /cut/<path>              the file's length announced, half of it sent, then the connection cut
//   /slow/<ms>/<path>        the file in 4096-byte pieces, one every <ms> milliseconds
//   /stall/<path>            the headers and the first 4096 bytes, then nothing until the server stops
//   /echo                    (any method) the request body back, its headers as "X-Echo-<name>"
class LoopbackServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;
    };

    // Without keep-alive every answer closes its connection, so stopping never waits for a
    // client's idle connection.
    explicit LoopbackServer(int maxRequests = 1000, bool keepAlive = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Files by path ("/a.bin"); set before Start.
    std::map<std::string, std::string>& Files() { return files_; }
    // More routes; set before Start.
    httplib::Server& Routes() { return server_; }

    void Start();
    // Ends every stalled body and stops serving; the destructor does it too.
    void Stop();

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    int RequestCount() const { return requestCount_.load(); }
    std::vector<Seen> Requests() const;
    bool Stopping() const { return stopping_.load(); }

    // `size` bytes of a fixed pattern that no shift of itself matches.
    static std::string Pattern(std::size_t size, std::uint32_t seed = 1);

private:
    bool Admit(const httplib::Request& request, httplib::Response& response);
    const std::string* FileAt(const std::string& path) const;

    httplib::Server server_;
    std::map<std::string, std::string> files_;
    std::thread thread_;
    int port_ = 0;
    int maxRequests_;
    std::atomic<int> requestCount_{0};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

}  // namespace testing_support
