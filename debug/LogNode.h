#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/LogHub.h"
#include "framework/core/IReference.h"

namespace GameFramework {

// One message kept by the console window; pooled through ReferencePool.
class LogNode final : public IReference {
public:
    // A node from the pool, filled with the local time now and the frame count.
    static std::shared_ptr<LogNode> Create(engine::LogType logType, std::string logMessage,
                                           std::string stackTrack);

    // Local milliseconds since 1970-01-01 00:00.
    std::int64_t LogTime() const { return m_LogTime; }
    int LogFrameCount() const { return m_LogFrameCount; }
    engine::LogType LogType() const { return m_LogType; }
    const std::string& LogMessage() const { return m_LogMessage; }
    const std::string& StackTrack() const { return m_StackTrack; }

    void Clear() override;

private:
    std::int64_t m_LogTime = 0;
    int m_LogFrameCount = 0;
    engine::LogType m_LogType = engine::LogType::Error;
    std::string m_LogMessage;
    std::string m_StackTrack;
};

}  // namespace GameFramework
