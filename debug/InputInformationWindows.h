/*
 * Declares console pages that each draw through one hook, OnDrawScrollableWindow, overridden from
 * ScrollableDebuggerWindowBase. The touch and acceleration pages add const helpers that turn event
 * values into text, one for a single event and one for a list.
 */
#pragma once

#include <string>
#include <vector>

#include "debug/ScrollableDebuggerWindowBase.h"
#include "engine/Input.h"
#include "engine/Sensors.h"

namespace GameFramework {

// The console's pages of the live input and sensor state; the location, gyroscope and compass
// pages also switch their sensor on and off.

class InputSummaryInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

class InputTouchInformationWindow : public ScrollableDebuggerWindowBase {
public:
    // Public and const: a caller can get the text of a touch it holds without drawing the page or
    // changing it.
    std::string GetTouchString(const engine::Touch& touch) const;
    std::string GetTouchesString(const std::vector<engine::Touch>& touches) const;

protected:
    void OnDrawScrollableWindow() override;
};

class InputLocationInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

class InputAccelerationInformationWindow : public ScrollableDebuggerWindowBase {
public:
    // Takes the event as an argument, so the text does not depend on when the page is drawn.
    std::string GetAccelerationEventString(const engine::AccelerationEvent& accelerationEvent) const;
    std::string GetAccelerationEventsString(
        const std::vector<engine::AccelerationEvent>& accelerationEvents) const;

protected:
    void OnDrawScrollableWindow() override;
};

class InputGyroscopeInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

class InputCompassInformationWindow : public ScrollableDebuggerWindowBase {
protected:
    void OnDrawScrollableWindow() override;
};

}  // namespace GameFramework
