#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/core/RecordJson.h"
#include "framework/resources/TaskPool.h"
#include "framework/resources/WebRequestAgent.h"
#include "framework/resources/WebRequestTask.h"

namespace GameFramework {

// HTTP requests for the framework, on the scene object "WebRequestManager" that survives scene
// loads. A request waits in the task pool for a free agent; its result callback hears kind 0 at
// the start, then 1 with the answer bytes or 2 with an error text ("Timeout" after Timeout real
// seconds), all on the main thread inside a frame.
//
//   WebRequestManager::Instance()->AddWebRequest(url, [](int kind, GameFrameworkEventArgs& args) {
//       if (kind == 1) { auto& ok = static_cast<WebRequestSuccessEventArgs&>(args); ... }
//   });
//
// Shared headers go with every request made after they are set; a header set for a host goes only
// to requests for that host (the login token belongs to the data service alone).
class WebRequestManager final : public engine::Component {
public:
    using Headers = WebRequestTask::Headers;

    static constexpr float kDefaultTimeout = 30.0f;

    static WebRequestManager* Instance();

    int AddWebRequest(const std::string& uri, TaskResultCallBack callback);
    int AddWebRequest(const std::string& uri, std::any userData, TaskResultCallBack callback);
    int AddWebRequest(const std::string& uri, int priority, TaskResultCallBack callback);
    int AddWebRequest(const std::string& uri, std::vector<std::uint8_t> postData,
                      TaskResultCallBack callback);
    int AddWebRequest(const std::string& uri, std::vector<std::uint8_t> postData, int priority,
                      TaskResultCallBack callback);
    int AddWebRequest(const std::string& uri, std::optional<std::vector<std::uint8_t>> postData, int priority,
                      std::any userData, TaskResultCallBack callback);
    // An empty text sends a GET.
    int AddWebRequest(const std::string& uri, const std::string& body, TaskResultCallBack callback,
                      std::any userData);
    // The record as JSON (its registered fields) in UTF-8; no record sends a GET.
    template <class T>
    int AddWebRequest(const std::string& uri, const T* record, int priority, TaskResultCallBack callback) {
        return AddJsonRequest(uri, RecordText(record), priority, {}, std::move(callback), false);
    }
    // As above, and the request is logged by its path and size.
    template <class T>
    int AddWebRequest(const std::string& uri, const T* record, TaskResultCallBack callback,
                      std::any userData) {
        return AddJsonRequest(uri, RecordText(record), 0, std::move(userData), std::move(callback), true);
    }

    bool RemoveWebRequest(int serialId) { return pool_.RemoveTask(serialId); }
    void RemoveAllWebRequests() { pool_.RemoveAllTasks(); }
    std::vector<TaskInfo> GetAllWebRequestInfos() const { return pool_.GetAllTaskInfos(); }
    int TotalAgentCount() const { return pool_.TotalAgentCount(); }
    int FreeAgentCount() const { return pool_.FreeAgentCount(); }
    int WorkingAgentCount() const { return pool_.WorkingAgentCount(); }
    int WaitingTaskCount() const { return pool_.WaitingTaskCount(); }
    int WorkingTaskCapacity() const { return pool_.Capacity(); }
    void SetWorkingTaskCapacity(int capacity) { pool_.SetCapacity(capacity); }

    // For requests added afterwards.
    float Timeout() const { return timeout_; }
    void SetTimeout(float seconds) { timeout_ = seconds; }

    // Adds or replaces a header shared by every request.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // Adds or replaces a header shared only by requests whose address names this host (without
    // case; the port does not matter).
    void SetRequestHeader(const std::string& name, const std::string& value, const std::string& host);
    void ClearRequestHeader();
    // Null until the first SetRequestHeader.
    const Headers* RequestHeaders() const { return headers_ ? &*headers_ : nullptr; }

    // Ends every request, forgets the instance and destroys the manager's object.
    void Shutdown();

    // The host of an address in lower case, without user or port; empty when there is none.
    static std::string HostOf(const std::string& uri);

protected:
    void Update() override;

private:
    template <class T>
    static std::optional<std::string> RecordText(const T* record) {
        if (record == nullptr) {
            return std::nullopt;
        }
        return RecordBinder(RecordBinder::TypeOf<T>()).Write(record).dump();
    }
    int AddJsonRequest(const std::string& uri, std::optional<std::string> json, int priority,
                       std::any userData, TaskResultCallBack callback, bool log);
    void AddAgent();
    // The shared headers that go to this address.
    std::optional<Headers> HeadersFor(const std::string& uri) const;

    void OnAgentStart(WebRequestAgent& agent);
    void OnAgentSuccess(WebRequestAgent& agent, const std::vector<std::uint8_t>& bytes);
    void OnAgentFailure(WebRequestAgent& agent, const std::string& errorMessage);

    TaskPool<WebRequestTask> pool_;
    float timeout_ = kDefaultTimeout;
    std::optional<Headers> headers_;
    // Header name -> the host it is limited to.
    std::map<std::string, std::string> headerHosts_;
};

}  // namespace GameFramework
