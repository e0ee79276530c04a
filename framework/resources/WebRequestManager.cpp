/*
 * Queues web requests as tasks in a pool and reports their progress to the caller's callback. The
 * short AddWebRequest overloads and AddJsonRequest end in one full overload, which adds an agent
 * if none is free, works out the headers for the address and queues the task. Update drives the
 * pool, and the agents report to OnAgentStart, OnAgentSuccess and OnAgentFailure, which wrap the
 * result in an event record and call the callback with 0, 1 or 2.
 */
#include "framework/resources/WebRequestManager.h"

#include <algorithm>

#include "engine/Destroy.h"
#include "engine/PersistentObject.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/core/CLog.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/resources/EngineWebRequestAgentHelper.h"
#include "framework/resources/WebRequestEventArgs.h"

namespace GameFramework {
namespace {

// A Ref, not a raw pointer, so that Instance notices a destroyed manager and finds or adds
// another.
engine::Ref<WebRequestManager>& InstanceRef() {
    static engine::Ref<WebRequestManager> instance;
    return instance;
}

// Changes only A to Z, so the result does not depend on the locale and UTF-8 bytes pass unchanged.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The path of an address, for log lines that must not carry the query or the body.
std::string PathOf(const std::string& uri) {
    const std::size_t scheme = uri.find("://");
    const std::size_t start = uri.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) {
        // No slash after the host means no path, so a query that follows the host directly is left
        // out too.
        return "/";
    }
    return uri.substr(start, uri.find_first_of("?#", start) - start);
}

}  // namespace

TOWER_REGISTER_RESET(WebRequestManager, [] { InstanceRef() = nullptr; })

WebRequestManager* WebRequestManager::Instance() {
    engine::Ref<WebRequestManager>& instance = InstanceRef();
    if (WebRequestManager* live = instance.Get()) {
        return live;
    }
    WebRequestManager* manager = engine::FindOrAddPersistent<WebRequestManager>("WebRequestManager");
    instance = manager;
    return manager;
}

// An absent body, unlike an empty one, makes the agent use the helper call without post data.
int WebRequestManager::AddWebRequest(const std::string& uri, TaskResultCallBack callback) {
    return AddWebRequest(uri, std::nullopt, 0, {}, std::move(callback));
}

int WebRequestManager::AddWebRequest(const std::string& uri, std::any userData, TaskResultCallBack callback) {
    return AddWebRequest(uri, std::nullopt, 0, std::move(userData), std::move(callback));
}

int WebRequestManager::AddWebRequest(const std::string& uri, int priority, TaskResultCallBack callback) {
    return AddWebRequest(uri, std::nullopt, priority, {}, std::move(callback));
}

int WebRequestManager::AddWebRequest(const std::string& uri, std::vector<std::uint8_t> postData,
                                     TaskResultCallBack callback) {
    return AddWebRequest(uri, std::move(postData), 0, {}, std::move(callback));
}

int WebRequestManager::AddWebRequest(const std::string& uri, std::vector<std::uint8_t> postData, int priority,
                                     TaskResultCallBack callback) {
    return AddWebRequest(uri, std::move(postData), priority, {}, std::move(callback));
}

int WebRequestManager::AddWebRequest(const std::string& uri, const std::string& body,
                                     TaskResultCallBack callback, std::any userData) {
    std::optional<std::vector<std::uint8_t>> postData;
    // An empty body counts as absent here, whereas AddJsonRequest turns an empty string into a
    // body of 0 bytes and only a missing one into no body.
    if (!body.empty()) {
        postData.emplace(body.begin(), body.end());
    }
    return AddWebRequest(uri, std::move(postData), 0, std::move(userData), std::move(callback));
}

int WebRequestManager::AddJsonRequest(const std::string& uri, std::optional<std::string> json, int priority,
                                      std::any userData, TaskResultCallBack callback, bool log) {
    std::optional<std::vector<std::uint8_t>> postData;
    if (json) {
        postData.emplace(json->begin(), json->end());
    }
    if (log) {
        // The body may hold personal data: the line names only where it goes and how much.
        CLog::Log("AddWebRequest:" + PathOf(uri) + " (" + std::to_string(postData ? postData->size() : 0) +
                  " bytes)");
    }
    return AddWebRequest(uri, std::move(postData), priority, std::move(userData), std::move(callback));
}

int WebRequestManager::AddWebRequest(const std::string& uri,
                                     std::optional<std::vector<std::uint8_t>> postData, int priority,
                                     std::any userData, TaskResultCallBack callback) {
    if (uri.empty()) {
        throw GameFrameworkException("无效的web地址");
    }
    // Agents are made on demand, at most one per call. With a capacity of 3 and 3 busy agents the
    // test still passes: AddAgent logs that the limit is reached and returns, and the task is
    // queued all the same.
    if (TotalAgentCount() <= pool_.Capacity() && FreeAgentCount() < 1) {
        AddAgent();
    }
    const std::optional<Headers> headers = HeadersFor(uri);
    auto task = WebRequestTask::Create(uri, std::move(postData), priority, timeout_, std::move(userData),
                                       std::move(callback), headers ? &*headers : nullptr);
    // Read before the move below, which leaves the pointer null.
    const int serialId = task->SerialId();
    pool_.AddTask(std::move(task));
    return serialId;
}

void WebRequestManager::AddAgent() {
    if (TotalAgentCount() >= pool_.Capacity()) {
        CLog::LogCode("当前任务池最大任务代理数量为[" + std::to_string(pool_.Capacity()) +
                      "],已达到最大上线");
        return;
    }
    auto* helper = engine::SceneObject::Create("EngineWebRequestAgentHelper")
                       ->AddComponent<EngineWebRequestAgentHelper>();
    auto agent = std::make_shared<WebRequestAgent>(helper);
    // The callbacks hold a Ref instead of this, so an agent that outlives the manager finds null
    // and does nothing.
    const engine::Ref<WebRequestManager> self(this);
    agent->WebRequestAgentStart = [self](WebRequestAgent& a) {
        if (WebRequestManager* manager = self.Get()) {
            manager->OnAgentStart(a);
        }
    };
    agent->WebRequestAgentSuccess = [self](WebRequestAgent& a, const std::vector<std::uint8_t>& bytes) {
        if (WebRequestManager* manager = self.Get()) {
            manager->OnAgentSuccess(a, bytes);
        }
    };
    agent->WebRequestAgentFailure = [self](WebRequestAgent& a, const std::string& error) {
        if (WebRequestManager* manager = self.Get()) {
            manager->OnAgentFailure(a, error);
        }
    };
    pool_.AddAgent(std::move(agent));
}

void WebRequestManager::SetRequestHeader(const std::string& name, const std::string& value) {
    if (!headers_) {
        headers_.emplace();
    }
    (*headers_)[name] = value;
    // Setting a name without a host lifts an earlier binding, and the header then goes to every
    // address.
    headerHosts_.erase(name);
}

void WebRequestManager::SetRequestHeader(const std::string& name, const std::string& value,
                                         const std::string& host) {
    SetRequestHeader(name, value);
    // Must follow the call above, which erases the binding. The host is compared with the result
    // of HostOf, so give it without scheme, user or port: "ab:80" would never match.
    headerHosts_[name] = Lower(host);
}

void WebRequestManager::ClearRequestHeader() {
    if (headers_) {
        // The map stays present but empty, so HeadersFor then returns an empty set and not
        // nullopt.
        headers_->clear();
    }
    headerHosts_.clear();
}

std::optional<WebRequestManager::Headers> WebRequestManager::HeadersFor(const std::string& uri) const {
    if (!headers_) {
        return std::nullopt;
    }
    // Works on a copy, so leaving a bound header out of one request does not remove it for the
    // next. With A unbound and B bound to "ab", a request to "cd" gets A alone.
    Headers headers = *headers_;
    if (!headerHosts_.empty()) {
        const std::string host = HostOf(uri);
        for (const auto& [name, only] : headerHosts_) {
            if (only != host) {
                headers.erase(name);
            }
        }
    }
    return headers;
}

std::string WebRequestManager::HostOf(const std::string& uri) {
    const std::size_t scheme = uri.find("://");
    if (scheme == std::string::npos) {
        // Without a scheme there is no host to compare, so headers bound to a named host are held
        // back.
        return {};
    }
    const std::size_t start = scheme + 3;
    std::string authority = uri.substr(start, uri.find_first_of("/?#", start) - start);
    // Cuts at the last '@', so one inside the user part does not end up in the host: "u@v@Ab:80"
    // leaves "Ab:80", which the last line turns into "ab".
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) {
        authority.erase(0, at + 1);
    }
    if (!authority.empty() && authority.front() == '[') {
        // An IPv6 host holds colons itself, so it ends at the bracket: "[::1]:80" gives "[::1]".
        // If the bracket is missing, npos + 1 wraps to 0 and the host is empty.
        return Lower(authority.substr(0, authority.find(']') + 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

void WebRequestManager::Shutdown() {
    pool_.Shutdown();
    // Only the registered manager clears the reference, so shutting down another one leaves the
    // live instance reachable.
    if (InstanceRef().Get() == this) {
        InstanceRef() = nullptr;
    }
    engine::Destroy(GetObject());
}

void WebRequestManager::Update() {
    // The agents count their time-out on the second, unscaled value, so a time scale of 0 does not
    // hold it up.
    pool_.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

void WebRequestManager::OnAgentStart(WebRequestAgent& agent) {
    const auto task = agent.Task();
    if (!task || !task->ResultCallBack()) {
        return;
    }
    // Copied because the callback may remove the task, and the callable must outlast its own call.
    const TaskResultCallBack callback = task->ResultCallBack();
    const auto args =
        WebRequestStartEventArgs::Create(task->SerialId(), task->WebRequestUri(), task->UserData());
    callback(0, *args);
    args->Clear();
}

void WebRequestManager::OnAgentSuccess(WebRequestAgent& agent, const std::vector<std::uint8_t>& bytes) {
    const auto task = agent.Task();
    if (!task || !task->ResultCallBack()) {
        return;
    }
    const TaskResultCallBack callback = task->ResultCallBack();
    // The response bytes are copied into the record, so clearing it afterwards leaves the agent's
    // data untouched.
    const auto args =
        WebRequestSuccessEventArgs::Create(task->SerialId(), task->WebRequestUri(), bytes, task->UserData());
    callback(1, *args);
    args->Clear();
}

// Serves helper errors and time-outs alike. The agent marks the task done only after this returns,
// so the task is still readable here.
void WebRequestManager::OnAgentFailure(WebRequestAgent& agent, const std::string& errorMessage) {
    const auto task = agent.Task();
    if (!task || !task->ResultCallBack()) {
        return;
    }
    const TaskResultCallBack callback = task->ResultCallBack();
    const auto args = WebRequestFailureEventArgs::Create(task->SerialId(), task->WebRequestUri(),
                                                         errorMessage, task->UserData());
    callback(2, *args);
    args->Clear();
}

}  // namespace GameFramework
