#include "framework/resources/DownloadManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Destroy.h"
#include "engine/Device.h"
#include "engine/PersistentObject.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/resources/EngineWebRequestDownloadAgentHelper.h"

namespace GameFramework {
namespace {

namespace fs = std::filesystem;

engine::Ref<DownloadManager>& InstanceRef() {
    static engine::Ref<DownloadManager> instance;
    return instance;
}

template <class List, class Handler>
void EraseFirst(List& list, const Handler& handler) {
    const auto it = std::find(list.begin(), list.end(), handler);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

TOWER_REGISTER_RESET(DownloadManager, [] { InstanceRef() = nullptr; })

DownloadManager* DownloadManager::Instance() {
    engine::Ref<DownloadManager>& instance = InstanceRef();
    if (DownloadManager* live = instance.Get()) {
        return live;
    }
    DownloadManager* manager = engine::FindOrAddPersistent<DownloadManager>("DownloadManager");
    instance = manager;
    return manager;
}

int DownloadManager::AddDownload(const std::string& downloadPath, const std::string& downloadUri) {
    return AddDownload(downloadPath, downloadUri, 0, {});
}

int DownloadManager::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                 int priority) {
    return AddDownload(downloadPath, downloadUri, priority, {});
}

int DownloadManager::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                 std::any userData) {
    return AddDownload(downloadPath, downloadUri, 0, std::move(userData));
}

int DownloadManager::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                 int priority, std::any userData) {
    if (downloadPath.empty() || !IsAllowedPath(downloadPath)) {
        throw GameFrameworkException("Download path is invalid.");
    }
    if (downloadUri.empty()) {
        throw GameFrameworkException("Download uri is invalid.");
    }
    if (TotalAgentCount() < pool_.Capacity() && WaitingTaskCount() >= FreeAgentCount()) {
        AddDownloadAgentHelper(engine::SceneObject::Create("EngineWebRequestDownloadAgentHelper")
                                   ->AddComponent<EngineWebRequestDownloadAgentHelper>());
    }
    auto task = DownloadTask::Create(downloadPath, downloadUri, priority, flushSize_, timeout_,
                                     std::move(userData), nullptr);
    const int serialId = task->SerialId();
    pool_.AddTask(std::move(task));
    uriIndex_[downloadUri].push_back(serialId);
    return serialId;
}

bool DownloadManager::RemoveDownload(int serialId) {
    const bool removed = pool_.RemoveTask(serialId);
    if (removed) {
        Forget(serialId);
    }
    return removed;
}

void DownloadManager::RemoveAllDownloads() {
    pool_.RemoveAllTasks();
    uriIndex_.clear();
}

int DownloadManager::HaveDownTask(const std::string& downloadUri) const {
    const auto it = uriIndex_.find(downloadUri);
    return it != uriIndex_.end() && !it->second.empty() ? it->second.front() : -1;
}

void DownloadManager::Forget(int serialId) {
    for (auto it = uriIndex_.begin(); it != uriIndex_.end(); ++it) {
        auto& ids = it->second;
        const auto found = std::find(ids.begin(), ids.end(), serialId);
        if (found != ids.end()) {
            ids.erase(found);
            if (ids.empty()) {
                uriIndex_.erase(it);
            }
            return;
        }
    }
}

bool DownloadManager::IsAllowedPath(const std::string& downloadPath) {
    const std::string& folder = engine::Device::PersistentFolder();
    if (folder.empty() || downloadPath.empty()) {
        return false;
    }
    std::error_code failed;
    const fs::path root = fs::weakly_canonical(fs::absolute(folder, failed), failed);
    if (failed) {
        return false;
    }
    const fs::path target = fs::weakly_canonical(fs::absolute(downloadPath, failed), failed);
    if (failed) {
        return false;
    }
    // Inside means below: the folder itself is no file to write.
    auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    while (rootEnd != root.end() && rootEnd->empty()) {
        ++rootEnd;  // the empty last part of a root ending in "/"
    }
    return rootEnd == root.end() && targetAt != target.end() && !targetAt->empty();
}

void DownloadManager::AddDownloadAgentHelper(IDownloadAgentHelper* helper) {
    auto agent = std::make_shared<DownloadAgent>(helper);
    const engine::Ref<DownloadManager> self(this);
    agent->DownloadAgentStart = [self](DownloadAgent& a) {
        if (DownloadManager* manager = self.Get()) {
            manager->OnAgentStart(a);
        }
    };
    agent->DownloadAgentUpdate = [self](DownloadAgent& a, std::int64_t bytes) {
        if (DownloadManager* manager = self.Get()) {
            manager->OnAgentUpdate(a, bytes);
        }
    };
    agent->DownloadAgentSuccess = [self](DownloadAgent& a, std::int64_t length) {
        if (DownloadManager* manager = self.Get()) {
            manager->OnAgentSuccess(a, length);
        }
    };
    agent->DownloadAgentFailure = [self](DownloadAgent& a, const std::string& error) {
        if (DownloadManager* manager = self.Get()) {
            manager->OnAgentFailure(a, error);
        }
    };
    pool_.AddAgent(std::move(agent));
}

void DownloadManager::AddDownloadStart(DownloadEventHandler<DownloadStartEventArgs> handler) {
    startHandlers_.push_back(std::move(handler));
}
void DownloadManager::RemoveDownloadStart(const DownloadEventHandler<DownloadStartEventArgs>& handler) {
    EraseFirst(startHandlers_, handler);
}
void DownloadManager::AddDownloadUpdate(DownloadEventHandler<DownloadUpdateEventArgs> handler) {
    updateHandlers_.push_back(std::move(handler));
}
void DownloadManager::RemoveDownloadUpdate(const DownloadEventHandler<DownloadUpdateEventArgs>& handler) {
    EraseFirst(updateHandlers_, handler);
}
void DownloadManager::AddDownloadSuccess(DownloadEventHandler<DownloadSuccessEventArgs> handler) {
    successHandlers_.push_back(std::move(handler));
}
void DownloadManager::RemoveDownloadSuccess(const DownloadEventHandler<DownloadSuccessEventArgs>& handler) {
    EraseFirst(successHandlers_, handler);
}
void DownloadManager::AddDownloadFailure(DownloadEventHandler<DownloadFailureEventArgs> handler) {
    failureHandlers_.push_back(std::move(handler));
}
void DownloadManager::RemoveDownloadFailure(const DownloadEventHandler<DownloadFailureEventArgs>& handler) {
    EraseFirst(failureHandlers_, handler);
}

void DownloadManager::OnAgentStart(DownloadAgent& agent) {
    const auto task = agent.Task();
    if (startHandlers_.empty() || !task) {
        return;
    }
    const auto args = DownloadStartEventArgs::Create(
        task->SerialId(), task->DownloadPath(), task->DownloadUri(), agent.CurrentLength(), task->UserData());
    const auto handlers = startHandlers_;
    for (const auto& handler : handlers) {
        handler(*this, *args);
    }
    args->Clear();
}

void DownloadManager::OnAgentUpdate(DownloadAgent& agent, std::int64_t bytes) {
    counter_.RecordDownloadedLength(bytes);
    const auto task = agent.Task();
    if (updateHandlers_.empty() || !task) {
        return;
    }
    const auto args = DownloadUpdateEventArgs::Create(
        task->SerialId(), task->DownloadPath(), task->DownloadUri(), agent.CurrentLength(), task->UserData());
    const auto handlers = updateHandlers_;
    for (const auto& handler : handlers) {
        handler(*this, *args);
    }
    args->Clear();
}

void DownloadManager::OnAgentSuccess(DownloadAgent& agent, std::int64_t /*length*/) {
    const auto task = agent.Task();
    if (!task) {
        return;
    }
    const int serialId = task->SerialId();
    if (!successHandlers_.empty()) {
        const auto args = DownloadSuccessEventArgs::Create(
            serialId, task->DownloadPath(), task->DownloadUri(), agent.CurrentLength(), task->UserData());
        const auto handlers = successHandlers_;
        for (const auto& handler : handlers) {
            handler(*this, *args);
        }
        args->Clear();
    }
    Forget(serialId);
}

void DownloadManager::OnAgentFailure(DownloadAgent& agent, const std::string& errorMessage) {
    const auto task = agent.Task();
    if (!task) {
        return;
    }
    const int serialId = task->SerialId();
    if (!failureHandlers_.empty()) {
        const auto args = DownloadFailureEventArgs::Create(
            serialId, task->DownloadPath(), task->DownloadUri(), errorMessage, task->UserData());
        const auto handlers = failureHandlers_;
        for (const auto& handler : handlers) {
            handler(*this, *args);
        }
        args->Clear();
    }
    Forget(serialId);
}

void DownloadManager::Shutdown() {
    pool_.Shutdown();
    counter_.Shutdown();
    uriIndex_.clear();
    if (InstanceRef().Get() == this) {
        InstanceRef() = nullptr;
    }
    engine::Destroy(GetObject());
}

void DownloadManager::Update() {
    const float elapse = engine::Time::DeltaTime();
    const float realElapse = engine::Time::UnscaledDeltaTime();
    pool_.Update(elapse, realElapse);
    counter_.Update(elapse, realElapse);
}

}  // namespace GameFramework
