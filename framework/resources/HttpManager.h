#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/core/GameFrameworkEventArgs.h"
#include "framework/resources/HttpProtocolType.h"
#include "framework/resources/HttpRequests.h"
#include "framework/resources/HttpResponses.h"

namespace GameFramework {

// The host's own check of requests; it can only accept a request the built-in rules refuse.
class IProtocolVerify {
public:
    virtual ~IProtocolVerify() = default;
    virtual bool VerifyProtocolByRequestData(int protocol, const IRequesData* request) = 0;
};

// The client of the data service, on the scene object "HttpManager" that survives scene loads.
// Every request names a protocol, goes to its address under the service base through the web
// request manager and its reply goes to the protocol's handler (HttpNetAcion). Records saved while
// the service is in use are batched: they go out together a few frames after the first.
//
//   HttpManager::Instance()->Init("https://data.example.com:8080/mini-data", nullptr);
//   HttpManager::Instance()->RequestServerTime();
//
// Main thread only.
class HttpManager final : public engine::Component {
public:
    // Frames a failed batch waits before it goes again.
    static constexpr int kRetryFrames = 300;

    static HttpManager* Instance();

    bool Initialized = false;
    IProtocolVerify* ProtocolVerify = nullptr;
    std::map<std::string, std::string> PendingUploads;
    bool HasPendingUploads = false;
    int UploadCountdown = 3;

    // A base that is not https (plain http is kept for loopback hosts) is refused and the current
    // one stays.
    void Init(const std::string& baseUrl, IProtocolVerify* verify);
    void Send(int protocol, const IRequesData* request);
    void Send(HttpProtocolType protocol, const IRequesData* request) {
        Send(static_cast<int>(protocol), request);
    }

    void RequestServerTime();
    void RequestUserIsExists();
    void RequestGameData(const std::vector<std::string>& keys);
    void RequestGameDataVer(const std::vector<std::string>& keys);
    void RequestAllGameDataVer();
    void RequestUploadGameData(const std::map<std::string, std::string>& datas);
    void RequestUploadGameData(const std::string& key, const std::string& json);
    void RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId,
                                 std::int64_t guestUid);
    void SetToken(const ResponseLoginInfo& reply);
    void FlushPendingUploads();
    void Dispose();

protected:
    void Update() override { FlushPendingUploads(); }

private:
    // The request's serial id; 0 when it was refused.
    int SendRequest(int protocol, const IRequesData* request);
    void OnWebRequestDone(int kind, GameFrameworkEventArgs& args);
    // A request that got no usable answer; an upload batch is queued again.
    void OnRequestFailed(int serialId, int protocol);
    bool IsValidRequest(int protocol, const IRequesData* request);

    // Serial id -> the records of an upload batch on its way.
    std::map<int, std::map<std::string, std::string>> uploadsInFlight_;
};

}  // namespace GameFramework
