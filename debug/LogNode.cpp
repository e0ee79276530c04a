/*
 * Fills pooled log records and empties them again, so that a reused node carries nothing over from
 * its earlier message.
 */
#include "debug/LogNode.h"

#include "engine/Clock.h"
#include "engine/Time.h"
#include "framework/core/ReferencePool.h"

namespace GameFramework {

std::shared_ptr<LogNode> LogNode::Create(engine::LogType logType, std::string logMessage,
                                         std::string stackTrack) {
    std::shared_ptr<LogNode> node = ReferencePool::Acquire<LogNode>();
    const engine::Clock& clock = engine::Clock::Current();
    // The offset is widened to 64 bits before it is multiplied; an offset of 120 minutes adds
    // 7,200,000 ms to the wall time.
    node->m_LogTime = clock.WallMilliseconds() + static_cast<std::int64_t>(clock.UtcOffsetMinutes()) * 60000;
    node->m_LogFrameCount = engine::Time::FrameCount();
    node->m_LogType = logType;
    node->m_LogMessage = std::move(logMessage);
    node->m_StackTrack = std::move(stackTrack);
    return node;
}

void LogNode::Clear() {
    m_LogTime = 0;
    m_LogFrameCount = 0;
    m_LogType = engine::LogType::Error;
    m_LogMessage.clear();
    m_StackTrack.clear();
}

}  // namespace GameFramework
