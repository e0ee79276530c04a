/*
 * Counts frames and unscaled seconds, and publishes their quotient whenever the countdown of one
 * interval runs out.
 */
#include "debug/FpsCounter.h"

#include "framework/core/CLog.h"

namespace GameFramework {

FpsCounter::FpsCounter(float updateInterval) {
    SetUpdateInterval(updateInterval);
}

void FpsCounter::SetUpdateInterval(float interval) {
    // Written as a negation so that NaN is rejected too.
    if (!(interval > 0)) {
        CLog::Error("FpsCounter:Update interval is invalid.");
        return;
    }
    m_UpdateInterval = interval;
    Reset();
}

void FpsCounter::Update(float, float realElapseSeconds) {
    ++m_Frames;
    m_Accumulator += realElapseSeconds;
    m_TimeLeft -= realElapseSeconds;
    if (m_TimeLeft <= 0) {
        m_CurrentFps = m_Accumulator > 0 ? static_cast<float>(m_Frames) / m_Accumulator : 0;
        m_Frames = 0;
        m_Accumulator = 0;
        // Adding keeps the overshoot: with interval 0.5 and a countdown at -0.02, the next one
        // starts at 0.48.
        m_TimeLeft += m_UpdateInterval;
    }
}

void FpsCounter::Reset() {
    m_CurrentFps = 0;
    m_Frames = 0;
    m_Accumulator = 0;
    m_TimeLeft = 0;
}

}  // namespace GameFramework
