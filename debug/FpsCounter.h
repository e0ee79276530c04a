#pragma once

namespace GameFramework {

// The frame rate averaged over an interval of unscaled time.
class FpsCounter {
public:
    explicit FpsCounter(float updateInterval);
    float UpdateInterval() const { return m_UpdateInterval; }
    // A value of 0 or less logs an error and changes nothing; a valid one resets the count.
    void SetUpdateInterval(float interval);
    float CurrentFps() const { return m_CurrentFps; }
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    void Reset();

    float m_UpdateInterval = 0;
    float m_CurrentFps = 0;
    int m_Frames = 0;
    float m_Accumulator = 0;
    float m_TimeLeft = 0;
};

}  // namespace GameFramework
