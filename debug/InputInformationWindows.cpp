/*
 * Draws the debug console's input pages: a summary, touches, location, acceleration, gyroscope and
 * compass. The pages read engine::Input for the mouse, keys and touches and engine::Sensors for
 * the rest, turn the values into text and write them as rows inside one box. The location,
 * gyroscope and compass pages also switch their sensor on and off, and they do so before writing
 * the rows, so the rows are read after the click is handled. What a button changes lives in the
 * shared sensor object, not in the page.
 */
#include "debug/InputInformationWindows.h"

#include "debug/DebugText.h"
#include "engine/Device.h"
#include "engine/KeyCode.h"
#include "engine/gui/Gui.h"

namespace GameFramework {

using engine::gui::Gui;
using namespace DebugText;

namespace {

// Opens the vertical group that each page closes itself with Gui::EndVertical; a return added
// between the two would leave the group open for whatever is drawn next.
void BeginSection(const char* heading) {
    Gui::Label(heading);
    Gui::BeginVertical("box");
}

// The "Enable" and "Disable" row of a sensor page.
void SwitchRow(bool& enable, bool& disable) {
    // Both buttons are drawn and both outputs overwritten at every call, so neither button hides
    // the other and the caller gets a fresh answer each time.
    Gui::BeginHorizontal();
    enable = Gui::Button("Enable", {engine::gui::Height(30)});
    disable = Gui::Button("Disable", {engine::gui::Height(30)});
    Gui::EndHorizontal();
}

std::string PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "Began";
        case engine::TouchPhase::Moved:
            return "Moved";
        case engine::TouchPhase::Stationary:
            return "Stationary";
        case engine::TouchPhase::Ended:
            return "Ended";
        case engine::TouchPhase::Canceled:
            return "Canceled";
    }
    return "Began";
}

std::string StatusName(engine::LocationServiceStatus status) {
    switch (status) {
        case engine::LocationServiceStatus::Stopped:
            return "Stopped";
        case engine::LocationServiceStatus::Initializing:
            return "Initializing";
        case engine::LocationServiceStatus::Running:
            return "Running";
        case engine::LocationServiceStatus::Failed:
            return "Failed";
    }
    return "Stopped";
}

// Tells whether some mouse button or key is active; down selects the Down queries, otherwise the
// plain ones are used. Mouse buttons are asked first and the first hit ends the search, so the
// longest scan is the one with nothing pressed.
bool AnyKey(bool down) {
    for (int button = 0; button < engine::Input::kMouseButtons; ++button) {
        if (down ? engine::Input::GetMouseButtonDown(button) : engine::Input::GetMouseButton(button)) {
            return true;
        }
    }
    // Starts at 1, so key code 0 is not asked; kKeyCodeCount itself lies outside the range.
    for (int code = 1; code < engine::kKeyCodeCount; ++code) {
        const auto key = static_cast<engine::KeyCode>(code);
        if (down ? engine::Input::GetKeyDown(key) : engine::Input::GetKey(key)) {
            return true;
        }
    }
    return false;
}

std::string TypedThisFrame() {
    std::string typed;
    for (const engine::GuiKeyEvent& e : engine::Input::GuiKeyEvents()) {
        // Takes key-down events with a character from 0x20 to 0x7F, so the cast to char loses
        // nothing. An "a" (0x61) is kept, while a tab (0x09) and an "é" (0xE9) are dropped.
        if (e.down && e.character >= 0x20 && e.character < 0x80) {
            typed.push_back(static_cast<char>(e.character));
        }
    }
    return typed;
}

}  // namespace

void InputSummaryInformationWindow::OnDrawScrollableWindow() {
    const engine::InputFacts& f = engine::Sensors::Facts();
    const engine::Vec2 mouse = engine::Input::MousePosition();
    BeginSection("<b>Input Summary Information</b>");
    DrawItem("Back Button Leaves App", Flag(f.backButtonLeavesApp));
    DrawItem("Device Orientation", f.deviceOrientation);
    DrawItem("Mouse Present", Flag(f.mousePresent));
    DrawItem("Mouse Position", Vector(engine::Vec3{mouse.x, mouse.y, 0}));
    DrawItem("Mouse Scroll Delta", Vector(engine::Input::MouseScrollDelta()));
    DrawItem("Any Key", Flag(AnyKey(false)));
    DrawItem("Any Key Down", Flag(AnyKey(true)));
    DrawItem("Input String", TypedThisFrame());
    DrawItem("IME Is Selected", Flag(f.imeIsSelected));
    DrawItem("IME Composition Mode", f.imeCompositionMode);
    DrawItem("Compensate Sensors", Flag(f.compensateSensors));
    DrawItem("Composition Cursor Position", Vector(f.compositionCursorPosition));
    DrawItem("Composition String", f.compositionString);
    Gui::EndVertical();
}

// The order is position, movement, raw position, pressure, phase. The pressure comes from the
// shared facts, not from the touch, so with several touches each entry shows the same pressure.
std::string InputTouchInformationWindow::GetTouchString(const engine::Touch& touch) const {
    // Positions come already in pixels: the raw position is the position.
    return Vector(touch.position) + ", " + Vector(touch.deltaPosition) + ", " + Vector(touch.position) +
           ", " + Decimal(engine::Sensors::Facts().touchPressure) + ", " + PhaseName(touch.phase);
}

// The separator goes before each entry but the first; without touches the result is empty.
std::string InputTouchInformationWindow::GetTouchesString(const std::vector<engine::Touch>& touches) const {
    std::string out;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        out += (i > 0 ? "; " : "") + GetTouchString(touches[i]);
    }
    return out;
}

void InputTouchInformationWindow::OnDrawScrollableWindow() {
    const engine::InputFacts& f = engine::Sensors::Facts();
    BeginSection("<b>Input Touch Information</b>");
    DrawItem("Touch Supported", Flag(f.touchSupported));
    DrawItem("Touch Pressure Supported", Flag(f.touchPressureSupported));
    DrawItem("Stylus Touch Supported", Flag(f.stylusTouchSupported));
    DrawItem("Simulate Mouse With Touches", Flag(f.simulateMouseWithTouches));
    DrawItem("Multi Touch Enabled", Flag(f.multiTouchEnabled));
    DrawItem("Touch Count", Number(engine::Input::TouchCount()));
    DrawItem("Touches", GetTouchesString(engine::Input::Touches()));
    Gui::EndVertical();
}

void InputLocationInformationWindow::OnDrawScrollableWindow() {
    engine::LocationSensor& location = engine::Sensors::Location();
    BeginSection("<b>Input Location Information</b>");
    bool enable = false;
    bool disable = false;
    SwitchRow(enable, disable);
    // Start and Stop run just in the draw that reports the click, and before the rows below, which
    // therefore read the sensor after the call.
    if (enable) {
        location.Start();
    }
    if (disable) {
        location.Stop();
    }
    DrawItem("Is Enabled By User", Flag(location.enabledByUser));
    DrawItem("Status", StatusName(location.status));
    // The fix is shown while the service reports Running; in the other states the page ends after
    // the status row.
    if (location.status == engine::LocationServiceStatus::Running) {
        const engine::LocationFix& fix = location.lastFix;
        DrawItem("Horizontal Accuracy", Decimal(fix.horizontalAccuracy));
        DrawItem("Vertical Accuracy", Decimal(fix.verticalAccuracy));
        DrawItem("Longitude", Decimal(fix.longitude));
        DrawItem("Latitude", Decimal(fix.latitude));
        DrawItem("Altitude", Decimal(fix.altitude));
        DrawItem("Timestamp", Decimal(fix.timestamp));
    }
    Gui::EndVertical();
}

std::string InputAccelerationInformationWindow::GetAccelerationEventString(
    const engine::AccelerationEvent& accelerationEvent) const {
    return Vector(accelerationEvent.acceleration) + ", " + Decimal(accelerationEvent.deltaTime);
}

std::string InputAccelerationInformationWindow::GetAccelerationEventsString(
    const std::vector<engine::AccelerationEvent>& accelerationEvents) const {
    std::string out;
    for (std::size_t i = 0; i < accelerationEvents.size(); ++i) {
        out += (i > 0 ? "; " : "") + GetAccelerationEventString(accelerationEvents[i]);
    }
    return out;
}

// This page has no switch row: the sensor is taken as const and read as it stands.
void InputAccelerationInformationWindow::OnDrawScrollableWindow() {
    const engine::AccelerometerSensor& a = engine::Sensors::Accelerometer();
    BeginSection("<b>Input Acceleration Information</b>");
    DrawItem("Acceleration", Vector(a.acceleration));
    DrawItem("Acceleration Event Count", Number(static_cast<long long>(a.events.size())));
    DrawItem("Acceleration Events", GetAccelerationEventsString(a.events));
    Gui::EndVertical();
}

void InputGyroscopeInformationWindow::OnDrawScrollableWindow() {
    engine::GyroscopeSensor& gyro = engine::Sensors::Gyroscope();
    BeginSection("<b>Input Gyroscope Information</b>");
    bool enable = false;
    bool disable = false;
    SwitchRow(enable, disable);
    if (enable) {
        gyro.enabled = true;
    }
    if (disable) {
        gyro.enabled = false;
    }
    DrawItem("Enabled", Flag(gyro.enabled));
    // The readings are hidden while the sensor is off. The flag is tested after the buttons, so a
    // click on Enable brings them up in the same draw.
    if (gyro.enabled) {
        DrawItem("Update Interval", Decimal(gyro.updateInterval));
        // The attitude is turned into Euler angles, which are easier to read than the rotation
        // itself.
        DrawItem("Attitude", Vector(gyro.attitude.EulerAngles()));
        DrawItem("Gravity", Vector(gyro.gravity));
        DrawItem("Rotation Rate", Vector(gyro.rotationRate));
        DrawItem("Rotation Rate Unbiased", Vector(gyro.rotationRateUnbiased));
        DrawItem("User Acceleration", Vector(gyro.userAcceleration));
    }
    Gui::EndVertical();
}

void InputCompassInformationWindow::OnDrawScrollableWindow() {
    engine::CompassSensor& compass = engine::Sensors::Compass();
    BeginSection("<b>Input Compass Information</b>");
    bool enable = false;
    bool disable = false;
    SwitchRow(enable, disable);
    if (enable) {
        compass.enabled = true;
    }
    if (disable) {
        compass.enabled = false;
    }
    DrawItem("Enabled", Flag(compass.enabled));
    // Same order as on the gyroscope page: the buttons, then the flag, then the readings that
    // depend on it.
    if (compass.enabled) {
        DrawItem("Heading Accuracy", Decimal(compass.headingAccuracy));
        DrawItem("Magnetic Heading", Decimal(compass.magneticHeading));
        DrawItem("Raw Vector", Vector(compass.rawVector));
        DrawItem("Timestamp", Decimal(compass.timestamp));
        DrawItem("True Heading", Decimal(compass.trueHeading));
    }
    Gui::EndVertical();
}

}  // namespace GameFramework
