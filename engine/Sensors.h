#pragma once

#include <string>
#include <vector>

#include "engine/Quat.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

struct LocationFix {
    float horizontalAccuracy = 0;
    float verticalAccuracy = 0;
    float longitude = 0;
    float latitude = 0;
    float altitude = 0;
    double timestamp = 0;
};

struct AccelerationEvent {
    Vec3 acceleration;
    float deltaTime = 0;
};

// The sensors a phone has, stood in on a desktop: every reading is a value that a host or a test
// scripts. Switched-on sensors stay on until switched off or reset.
struct LocationSensor {
    // Whether the user allows the application to locate the device.
    bool enabledByUser = false;
    LocationServiceStatus status = LocationServiceStatus::Stopped;
    LocationFix lastFix;
    // Starts running when the user allows it; fails otherwise.
    void Start();
    void Stop() { status = LocationServiceStatus::Stopped; }
};

struct GyroscopeSensor {
    bool enabled = false;
    float updateInterval = 0.016666668f;
    Quat attitude;
    Vec3 gravity{0, -1, 0};
    Vec3 rotationRate;
    Vec3 rotationRateUnbiased;
    Vec3 userAcceleration;
};

struct CompassSensor {
    bool enabled = false;
    float headingAccuracy = 0;
    float magneticHeading = 0;
    Vec3 rawVector;
    double timestamp = 0;
    float trueHeading = 0;
};

struct AccelerometerSensor {
    Vec3 acceleration{0, -1, 0};
    // Measurements since the last frame.
    std::vector<AccelerationEvent> events;
};

// Input facts that a mouse and keyboard machine has no reading for.
struct InputFacts {
    bool backButtonLeavesApp = false;
    std::string deviceOrientation = "Portrait";
    bool mousePresent = true;
    bool imeIsSelected = false;
    std::string imeCompositionMode = "Auto";
    bool compensateSensors = true;
    Vec2 compositionCursorPosition;
    std::string compositionString;
    bool touchSupported = true;
    bool touchPressureSupported = false;
    bool stylusTouchSupported = false;
    bool simulateMouseWithTouches = true;
    bool multiTouchEnabled = true;
    // Every touch reads this pressure.
    float touchPressure = 1;
};

class Sensors {
public:
    static LocationSensor& Location();
    static GyroscopeSensor& Gyroscope();
    static CompassSensor& Compass();
    static AccelerometerSensor& Accelerometer();
    static InputFacts& Facts();
    static void Reset();
};

}  // namespace engine
