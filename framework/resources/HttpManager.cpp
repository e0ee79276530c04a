/*
 * Sends the requests for the data service and routes their answers back. The Request methods fill
 * a request object, SendRequest checks it and passes it to the web request manager with the
 * protocol number attached, and OnWebRequestDone uses that number to pick the handler. Single
 * records collect in PendingUploads until the per-frame countdown sends them as one batch. The
 * batch stays in uploadsInFlight_ until it is answered, so that a failure can queue it again. Init
 * comes before the first request, as it sets up the addresses and handlers.
 */
#include "framework/resources/HttpManager.h"

#include <any>

#include "engine/PersistentObject.h"
#include "engine/ResetRegistry.h"
#include "framework/core/CLog.h"
#include "framework/core/GlobalEventType.h"
#include "framework/core/MsgDispatcher.h"
#include "framework/resources/DataManagerPool.h"
#include "framework/resources/DataServiceLink.h"
#include "framework/resources/GameDataVersionMgr.h"
#include "framework/resources/HttpNetAcion.h"
#include "framework/resources/HttpUrl.h"
#include "framework/resources/WebRequestEventArgs.h"
#include "framework/resources/WebRequestManager.h"

namespace GameFramework {
namespace {

// The reference yields null once the component is gone, which makes Instance look for it again
// instead of returning a dead pointer.
engine::Ref<HttpManager>& InstanceRef() {
    static engine::Ref<HttpManager> instance;
    return instance;
}

// What the data managers reach once the service is set up.
class HttpServiceLink final : public DataServiceLink {
public:
    void AddGameVer(const std::string& key) override { GameDataVersionMgr::Instance().AddGameVer(key); }
    void RequestUploadGameData(const std::string& key, const std::string& json) override {
        HttpManager::Instance()->RequestUploadGameData(key, json);
    }
    void RequestGameDataByKeys(const std::vector<std::string>& keys) override {
        GameDataVersionMgr::Instance().RequestGameDataByKeys(keys);
    }
};

HttpServiceLink& ServiceLink() {
    // Init hands out the address of this object, so it is static and lasts until the program ends.
    static HttpServiceLink link;
    return link;
}

// The requests a login synchronisation is made of. A failure of another protocol does not end it.
bool IsSyncProtocol(int protocol) {
    return protocol == static_cast<int>(HttpProtocolType::Version) ||
           protocol == static_cast<int>(HttpProtocolType::GetPlayerData) ||
           protocol == static_cast<int>(HttpProtocolType::UpLoadPlayerData);
}

}  // namespace

TOWER_REGISTER_RESET(HttpManager, [] { InstanceRef() = nullptr; })

HttpManager* HttpManager::Instance() {
    engine::Ref<HttpManager>& instance = InstanceRef();
    if (HttpManager* live = instance.Get()) {
        return live;
    }
    // Reached on first use, and again after the component was destroyed or the reference reset.
    HttpManager* manager = engine::FindOrAddPersistent<HttpManager>("HttpManager");
    instance = manager;
    return manager;
}

void HttpManager::Init(const std::string& baseUrl, IProtocolVerify* verify) {
    // A second call without Dispose in between does nothing, so its address and its verifier are
    // ignored.
    if (Initialized) {
        return;
    }
    // An empty base keeps the current one. A refused base does too, and the rest of the set-up
    // still runs.
    if (!baseUrl.empty()) {
        if (HttpUrl::IsSafeAddress(baseUrl)) {
            HttpUrl::ServiceBaseUrl = baseUrl;
        } else {
            CLog::Error("NetHttp:the service base must be https (plain http only on this machine); kept " +
                        HttpUrl::ServiceBaseUrl);
        }
    }
    HttpUrl::InitUrls();
    // Only the pointer is kept, so the host must keep the verifier alive for as long as requests
    // are sent.
    ProtocolVerify = verify;
    HttpNetAcion::RegisterDefaultActions();
    DataServiceLink::Install(&ServiceLink());
    Initialized = true;
}

// Drops the serial id, so a refusal shows only in the log. The upload path calls SendRequest
// directly because it needs the id.
void HttpManager::Send(int protocol, const IRequesData* request) {
    SendRequest(protocol, request);
}

int HttpManager::SendRequest(int protocol, const IRequesData* request) {
    CLog::Log("NetHttp:Send:[" + std::to_string(protocol) + "]");
    const std::optional<std::string> url = HttpUrl::GetUrl(protocol);
    if (!url || url->empty()) {
        CLog::Warning("NetHtpp:协议号[" + std::to_string(protocol) + "]对应的URL为空");
        return 0;
    }
    if (!IsValidRequest(protocol, request)) {
        CLog::Warning("NetHtpp:[" + (request ? request->TypeName() : std::string()) +
                      "]请求数据不合法协议号[" + std::to_string(protocol) + "]的规则");
        return 0;
    }
    if (!HttpUrl::IsSafeAddress(*url)) {
        // The token and the saved records never travel in clear beyond this machine.
        CLog::Warning("NetHtpp:协议号" + ProtocolName(protocol) + " refused: the address is not https");
        return 0;
    }
    // Turned into text here, so the request object may live on the caller's stack. A null request
    // gives an empty body.
    const std::string body = request ? request->ToJson().dump() : std::string();
    WebRequestManager* web = WebRequestManager::Instance();
    CLog::Log("AddWebRequest:" + HttpUrl::PathOf(protocol) + " (" + std::to_string(body.size()) + " bytes)");
    // The reply may come after this component was destroyed. The callback therefore holds a
    // reference it can test, not a bare this.
    const engine::Ref<HttpManager> self(this);
    // The protocol travels as a plain int; OnWebRequestDone casts to exactly that type and would
    // read an enum value as protocol 0.
    return web->AddWebRequest(
        *url, body,
        [self](int kind, GameFrameworkEventArgs& args) {
            if (HttpManager* manager = self.Get()) {
                manager->OnWebRequestDone(kind, args);
            }
        },
        std::any(protocol));
}

bool HttpManager::IsValidRequest(int protocol, const IRequesData* request) {
    // Acceptance by the verifier settles it, while its refusal only falls through to the rules
    // below.
    if (ProtocolVerify != nullptr && ProtocolVerify->VerifyProtocolByRequestData(protocol, request)) {
        return true;
    }
    // The cast of a null request gives null, so these protocols refuse to go out without their
    // data. Protocols that are not listed pass unchecked, GetPlayerData among them.
    switch (static_cast<HttpProtocolType>(protocol)) {
        case HttpProtocolType::UpLoadPlayerData:
            return dynamic_cast<const RequestSendGameData*>(request) != nullptr;
        case HttpProtocolType::CutoverLogin:
            return dynamic_cast<const CutoverLoginData*>(request) != nullptr;
        case HttpProtocolType::Version:
            return dynamic_cast<const RequestList*>(request) != nullptr;
        default:
            return true;
    }
}

void HttpManager::RequestServerTime() {
    Send(HttpProtocolType::ServerTime, nullptr);
}

void HttpManager::RequestUserIsExists() {
    Send(HttpProtocolType::UserIsExists, nullptr);
}

void HttpManager::RequestGameData(const std::vector<std::string>& keys) {
    RequestList request;
    request.keys = keys;
    Send(HttpProtocolType::GetPlayerData, &request);
}

void HttpManager::RequestGameDataVer(const std::vector<std::string>& keys) {
    RequestList request;
    request.keys = keys;
    Send(HttpProtocolType::Version, &request);
}

// Filters by AutoSyn just as the version manager does when it reconciles its list, so both sides
// of the comparison cover the same keys. The request goes out even when the list is empty.
void HttpManager::RequestAllGameDataVer() {
    std::vector<std::string> keys;
    if (const auto* managers = DataManagerPool::Instance().Managers()) {
        for (const DataManagerPool::Entry& entry : *managers) {
            if (entry.manager->AutoSyn) {
                keys.push_back(entry.manager->DataKey());
            }
        }
    }
    RequestGameDataVer(keys);
}

void HttpManager::RequestUploadGameData(const std::map<std::string, std::string>& datas) {
    RequestSendGameData request;
    request.Datas = datas;
    const int serialId = SendRequest(static_cast<int>(HttpProtocolType::UpLoadPlayerData), &request);
    if (serialId != 0) {
        // Kept by serial id until the reply, so OnRequestFailed can put exactly these records
        // back.
        uploadsInFlight_[serialId] = datas;
    }
}

// Queues one record; a later save under the same key replaces the earlier text.
void HttpManager::RequestUploadGameData(const std::string& key, const std::string& json) {
    PendingUploads[key] = json;
    // Only the first record starts the countdown, so steady saving cannot put the batch off. While
    // a failed batch waits for its retry, new records wait with it.
    if (!HasPendingUploads) {
        UploadCountdown = 3;
        HasPendingUploads = true;
    }
}

void HttpManager::RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId,
                                          std::int64_t guestUid) {
    CutoverLoginData request;
    request.userId = userId;
    request.guestUserId = guestUserId;
    request.guestUid = guestUid;
    Send(HttpProtocolType::CutoverLogin, &request);
}

void HttpManager::SetToken(const ResponseLoginInfo& reply) {
    CLog::Log("Login:设置token：");
    // Only the data service's own host hears the token.
    WebRequestManager::Instance()->SetRequestHeader("token", reply.data.token,
                                                    WebRequestManager::HostOf(HttpUrl::ServiceBaseUrl));
}

void HttpManager::FlushPendingUploads() {
    if (!HasPendingUploads) {
        return;
    }
    // A countdown of 3 drops to 2, 1 and 0 on three calls, and the fourth call sends.
    if (UploadCountdown <= 0) {
        HasPendingUploads = false;
        // The queue is emptied before sending, so records added meanwhile start a new batch. A
        // moved-from map has no promised content, hence the explicit reset.
        std::map<std::string, std::string> batch = std::move(PendingUploads);
        PendingUploads = {};
        RequestUploadGameData(batch);
        return;
    }
    --UploadCountdown;
}

// Lets Init run again. Queued records, batches on their way and registered handlers are left as
// they are.
void HttpManager::Dispose() {
    HttpUrl::ClearUrls();
    Initialized = false;
}

void HttpManager::OnWebRequestDone(int kind, GameFrameworkEventArgs& args) {
    auto& base = static_cast<WebRequestBaseEventArgs&>(args);
    // The pointer form of any_cast gives null for another type instead of throwing; the protocol
    // then counts as 0.
    const int* protocolArg = std::any_cast<int>(&base.UserData);
    const int protocol = protocolArg != nullptr ? *protocolArg : 0;
    const int serialId = base.SerialId;
    const std::string url = base.WebRequestUri;
    // Kind 2 is a failure and kind 1 a success; the casts below rely on this. Other kinds are
    // ignored.
    if (kind == 2) {
        const std::string error = static_cast<WebRequestFailureEventArgs&>(args).ErrorMessage;
        MsgDispatcher::SendMessage(GlobalEventType::HttpWebRequestError, MsgArgs{error, url});
        CLog::Warning("NetHtpp:协议号" + ProtocolName(protocol) + " 请求错误:" + error + " Url=" + url);
        OnRequestFailed(serialId, protocol);
        return;
    }
    if (kind != 1) {
        return;
    }
    const auto& bytes = static_cast<WebRequestSuccessEventArgs&>(args).GetWebResponseBytes();
    const std::string text(bytes.begin(), bytes.end());
    // The reply passes through RedactReply before it reaches the log.
    CLog::Log("NetHttp:[" + std::to_string(protocol) + "]收到服务器响应:[" + RedactReply(protocol, text) +
              "]");
    const std::optional<IResponseData> head = IResponseData::Read(text);
    if (!head) {
        // Whatever answered, it was not the service: the request failed.
        const std::string error = "the reply is not JSON";
        MsgDispatcher::SendMessage(GlobalEventType::HttpWebRequestError, MsgArgs{error, url});
        CLog::Warning("NetHtpp:协议号" + ProtocolName(protocol) + " 请求错误:" + error + " Url=" + url);
        OnRequestFailed(serialId, protocol);
        return;
    }
    // An error code is announced here, but the handler below still gets the reply and may log its
    // own line.
    if (head->code != 0) {
        MsgDispatcher::SendMessage(GlobalEventType::HttpServerErrorCode, MsgArgs{head->code, head->msg});
        CLog::Warning("NetHtpp:错误的响应：协议ID[" + ProtocolName(protocol) +
                      "]Code:" + std::to_string(head->code) + " Msg:" + head->msg);
    }
    const engine::Ref<HttpManager> self(this);
    if (const HttpNetAcion::Handler* handler = HttpNetAcion::GetResponseAction(protocol)) {
        // A copy: the handler may change the table.
        const HttpNetAcion::Handler call = *handler;
        call(text);
    }
    // The handler may have destroyed this component, so no member is touched before this test.
    if (!self.Get()) {
        return;
    }
    if (head->code != 0) {
        OnRequestFailed(serialId, protocol);
    } else {
        // The service took the batch, so its copy is dropped. For replies to other protocols the
        // id is not found and nothing happens.
        uploadsInFlight_.erase(serialId);
    }
}

void HttpManager::OnRequestFailed(int serialId, int protocol) {
    if (const auto batch = uploadsInFlight_.find(serialId); batch != uploadsInFlight_.end()) {
        // Records saved since then are newer and stay as they are.
        for (auto& [key, json] : batch->second) {
            // With a and b in the failed batch and a newer a already queued, the newer a stays and
            // only b is added.
            PendingUploads.try_emplace(key, std::move(json));
        }
        uploadsInFlight_.erase(batch);
        // A countdown that is already running is kept, so the returned records go out with the
        // waiting ones. Otherwise they wait kRetryFrames, which is 300 frames.
        if (!HasPendingUploads) {
            HasPendingUploads = true;
            UploadCountdown = kRetryFrames;
        }
    }
    // Comes after the requeue: the synchronisation ends as failed, yet its upload records still go
    // out later.
    if (IsSyncProtocol(protocol)) {
        GameDataVersionMgr::Instance().OnRequestFailed(protocol);
    }
}

}  // namespace GameFramework
