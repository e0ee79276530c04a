#pragma once

namespace engine {

// The time the frame loop exposes. The clocks advance at step 1 of every frame from the frame
// time the host hands to the loop; real time since start-up is read from the installed Clock.
class Time {
public:
    // Scaled frame time; inside a fixed step it reads the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // 0 pauses scaled time; a negative or non-finite scale is refused with an error line.
    static void SetTimeScale(float scale);
    // Scaled seconds since start-up.
    static float TimeSinceStartup();
    static double TimeSinceStartupAsDouble();
    // Real seconds since start-up, from the clock.
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    // Frames begun so far; 1 during the first frame.
    static int FrameCount();
    static float FixedDeltaTime();
    // A step that is not positive and finite is refused with an error line.
    static void SetFixedDeltaTime(float seconds);
    // Stored for the host to honour; the loop itself runs whatever frame time it is given.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool InFixedStep();

    static constexpr float kDefaultFixedDeltaTime = 0.02f;

private:
    friend class Loop;
    friend class Clock;
    static void RestartRealTime();
    // Step 1 of a frame. Returns nothing; fixed steps are taken with TakeFixedStep.
    static void BeginFrame(double unscaledDelta);
    // True while another fixed step is due this frame; each true consumes one.
    static bool TakeFixedStep();
    static void SetInFixedStep(bool inFixed);
};

// Slack for comparing accumulated frame times with a target, so that 50 frames of 0.02 s reach 1 s.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
