/*
 * Carries one download from request to finished file, driven by the helper's events and by the
 * clock. Start opens the temporary file and asks the helper to download; the handlers bound in
 * Initialize then write chunks, count lengths and finish or fail the task, while Update watches
 * the time-out. The task's Doing status gates them: once it is Done or Error, late events and
 * ticks return early. Reset must run before the next task, since Start leaves waitTime_ as it is.
 */
#include "framework/resources/DownloadAgent.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "framework/core/CLog.h"
#include "framework/core/GameFrameworkException.h"

namespace GameFramework {
namespace fs = std::filesystem;

DownloadAgent::DownloadAgent(IDownloadAgentHelper* helper) : helper_(helper) {
    if (helper == nullptr) {
        throw GameFrameworkException("Download agent helper is invalid.");
    }
    // The engine can destroy a component while the agent still points to it, so a checked
    // reference is kept beside the raw pointer. A helper of another kind has no such check and
    // must outlive its use here.
    if (auto* component = dynamic_cast<engine::Component*>(helper)) {
        helperComponent_ = component;
        helperIsComponent_ = true;
    }
}

DownloadAgent::~DownloadAgent() {
    Dispose();
}

IDownloadAgentHelper* DownloadAgent::Helper() const {
    if (helperIsComponent_ && !helperComponent_) {
        return nullptr;
    }
    return helper_;
}

void DownloadAgent::Initialize() {
    // The handlers hold the agent weakly, so a helper that outlives it does not keep it alive. A
    // shared_ptr must already own the agent here; otherwise the weak pointer is empty and the
    // events are silently dropped.
    const std::weak_ptr<DownloadAgent> weak = weak_from_this();
    updateBytesHandler_ = [weak](DownloadAgentHelperUpdateBytesEventArgs& args) {
        if (const auto self = weak.lock()) {
            self->OnUpdateBytes(args);
        }
    };
    updateLengthHandler_ = [weak](DownloadAgentHelperUpdateLengthEventArgs& args) {
        if (const auto self = weak.lock()) {
            self->OnUpdateLength(args);
        }
    };
    completeHandler_ = [weak](DownloadAgentHelperCompleteEventArgs& args) {
        if (const auto self = weak.lock()) {
            self->OnComplete(args);
        }
    };
    errorHandler_ = [weak](DownloadAgentHelperErrorEventArgs& args) {
        if (const auto self = weak.lock()) {
            self->OnError(args.DeleteDownloading, args.ErrorMessage);
        }
    };
    if (IDownloadAgentHelper* helper = Helper()) {
        helper->AddDownloadAgentHelperUpdateBytes(updateBytesHandler_);
        helper->AddDownloadAgentHelperUpdateLength(updateLengthHandler_);
        helper->AddDownloadAgentHelperComplete(completeHandler_);
        helper->AddDownloadAgentHelperError(errorHandler_);
    }
}

StartTaskStatus DownloadAgent::Start(std::shared_ptr<DownloadTask> task) {
    if (!task) {
        throw GameFrameworkException("Task is invalid.");
    }
    // Keeps the agent alive to the end of the call, as a callback may drop the last other
    // reference.
    const auto self = shared_from_this();
    task_ = task;
    task->SetStatus(DownloadTaskStatus::Doing);
    try {
        const std::string temporary = TemporaryPathOf(task->DownloadPath());
        if (fs::exists(temporary)) {
            fs::remove(temporary);
        }
        const fs::path folder = fs::path(task->DownloadPath()).parent_path();
        if (!folder.empty() && !fs::exists(folder)) {
            fs::create_directories(folder);
        }
        // A large buffer turns the 4 KiB chunks into few large writes.
        fileBuffer_.resize(kFileBufferBytes);
        // The buffer is set before open because some standard libraries ignore it on an open file.
        // The stream goes on using this memory, so fileBuffer_ must not change size while the file
        // is open.
        file_.rdbuf()->pubsetbuf(fileBuffer_.data(), static_cast<std::streamsize>(fileBuffer_.size()));
        file_.open(temporary, std::ios::binary | std::ios::out | std::ios::trunc);
        if (!file_) {
            throw std::runtime_error("Cannot create " + temporary);
        }
        unflushed_ = 0;
        startLength_ = 0;
        downloadedLength_ = 0;
        savedLength_ = 0;
        if (DownloadAgentStart) {
            DownloadAgentStart(*this);
        }
        // The start callback may have removed the task; the pool then frees this agent.
        if (task_ != task || task->SerialId() == 0) {
            return StartTaskStatus::CanResume;
        }
        if (IDownloadAgentHelper* helper = Helper()) {
            helper->Download(task->DownloadUri(), task->UserData());
        }
        return StartTaskStatus::CanResume;
    } catch (const std::exception& exception) {
        CLog::Warning(std::string("exception=") + exception.what());
        OnError(false, exception.what());
        return StartTaskStatus::UnknownError;
    }
}

void DownloadAgent::Update(float /*elapseSeconds*/, float realElapseSeconds) {
    if (!task_ || task_->Status() != DownloadTaskStatus::Doing) {
        return;
    }
    // With a time-out of 30, ticks of 10 seconds give 10, 20 and 30, and the third fails the task,
    // as reaching the limit is enough.
    waitTime_ += realElapseSeconds;
    if (waitTime_ >= task_->Timeout()) {
        CLog::Log("任务超时了=" + std::to_string(waitTime_));
        OnError(false, "Timeout");
    }
}

void DownloadAgent::OnUpdateBytes(DownloadAgentHelperUpdateBytesEventArgs& args) {
    if (!task_ || task_->Status() != DownloadTaskStatus::Doing) {
        return;
    }
    try {
        file_.write(reinterpret_cast<const char*>(args.GetBytes().data() + args.Offset()),
                    static_cast<std::streamsize>(args.Length()));
        // With a flush size of 10000 and chunks of 4096 bytes the count runs 4096, 8192, 12288;
        // the third chunk flushes and the count restarts at 0.
        unflushed_ += args.Length();
        savedLength_ += args.Length();
        if (unflushed_ >= task_->FlushSize()) {
            file_.flush();
            unflushed_ = 0;
        }
        if (!file_) {
            throw std::runtime_error("Cannot write " + TemporaryPathOf(task_->DownloadPath()));
        }
    } catch (const std::exception& exception) {
        OnError(false, exception.what());
    }
}

void DownloadAgent::OnUpdateLength(DownloadAgentHelperUpdateLengthEventArgs& args) {
    if (!task_ || task_->Status() != DownloadTaskStatus::Doing) {
        return;
    }
    downloadedLength_ += args.DeltaLength();
    if (DownloadAgentUpdate) {
        DownloadAgentUpdate(*this, args.DeltaLength());
    }
}

void DownloadAgent::OnComplete(DownloadAgentHelperCompleteEventArgs& args) {
    const std::shared_ptr<DownloadTask> task = task_;
    if (!task || task->Status() != DownloadTaskStatus::Doing) {
        return;
    }
    waitTime_ = 0.0f;
    downloadedLength_ = args.Length();
    // The helper's total must match the bytes written: 5000 reported against 4096 saved is an
    // error.
    if (startLength_ + downloadedLength_ != savedLength_) {
        // The file does not hold what arrived: it is dropped, and the download ends here once.
        OnError(true, "Internal download error.");
        return;
    }
    if (IDownloadAgentHelper* helper = Helper()) {
        helper->Reset();
    }
    // Closing writes out the buffered tail before the rename; Windows would also refuse to rename
    // the file while it is open.
    CloseFile();
    try {
        const std::string temporary = TemporaryPathOf(task->DownloadPath());
        if (fs::exists(task->DownloadPath())) {
            fs::remove(task->DownloadPath());
        }
        fs::rename(temporary, task->DownloadPath());
    } catch (const std::exception& exception) {
        // The status is still Doing here, so OnError takes effect. Setting Done before the rename
        // would make it return early and hide the failure.
        OnError(true, exception.what());
        return;
    }
    task->SetStatus(DownloadTaskStatus::Done);
    if (DownloadAgentSuccess) {
        DownloadAgentSuccess(*this, args.Length());
    }
    // The local copy of the task is used because the success callback may Reset the agent and
    // empty task_. The flag is raised last, after the callback has run.
    task->SetDone(true);
}

void DownloadAgent::OnError(bool deleteDownloading, const std::string& errorMessage) {
    const auto self = shared_from_this();
    const std::shared_ptr<DownloadTask> task = task_;
    if (!task || task->Status() != DownloadTaskStatus::Doing) {
        return;
    }
    if (IDownloadAgentHelper* helper = Helper()) {
        helper->Reset();
    }
    CloseFile();
    // Nothing resumes from a partial file (every download starts at byte 0), so whatever the
    // failure (a 416 answer asks for it explicitly) the file goes rather than lie on disk.
    static_cast<void>(deleteDownloading);
    std::error_code ignored;
    fs::remove(TemporaryPathOf(task->DownloadPath()), ignored);
    // Leaving Doing before the callback keeps a nested error from reporting the failure a second
    // time.
    task->SetStatus(DownloadTaskStatus::Error);
    if (DownloadAgentFailure) {
        DownloadAgentFailure(*this, errorMessage);
    }
    task->SetDone(true);
}

void DownloadAgent::CloseFile() {
    if (file_.is_open()) {
        file_.close();
    }
}

// Frees the agent for another task. The old task's status and temporary file stay as they are; a
// later Start for the same path deletes that file.
void DownloadAgent::Reset() {
    if (IDownloadAgentHelper* helper = Helper()) {
        helper->Reset();
    }
    CloseFile();
    savedLength_ = 0;
    unflushed_ = 0;
    waitTime_ = 0.0f;
    startLength_ = 0;
    downloadedLength_ = 0;
    task_.reset();
}

void DownloadAgent::Shutdown() {
    if (IDownloadAgentHelper* helper = Helper()) {
        helper->Shutdown();
        helper->RemoveDownloadAgentHelperUpdateBytes(updateBytesHandler_);
        helper->RemoveDownloadAgentHelperUpdateLength(updateLengthHandler_);
        helper->RemoveDownloadAgentHelperComplete(completeHandler_);
        helper->RemoveDownloadAgentHelperError(errorHandler_);
    }
    Dispose();
}

void DownloadAgent::Dispose() {
    if (disposed_) {
        return;
    }
    CloseFile();
    disposed_ = true;
}

}  // namespace GameFramework
