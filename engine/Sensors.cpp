/*
 * Keeps one set of scripted sensor readings for the whole process, handed out by reference for
 * reading and writing.
 */
#include "engine/Sensors.h"

#include "engine/ResetRegistry.h"

namespace engine {

namespace {

struct State {
    LocationSensor location;
    GyroscopeSensor gyroscope;
    CompassSensor compass;
    AccelerometerSensor accelerometer;
    InputFacts facts;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void LocationSensor::Start() {
    status = enabledByUser ? LocationServiceStatus::Running : LocationServiceStatus::Failed;
}

LocationSensor& Sensors::Location() {
    return S().location;
}

GyroscopeSensor& Sensors::Gyroscope() {
    return S().gyroscope;
}

CompassSensor& Sensors::Compass() {
    return S().compass;
}

AccelerometerSensor& Sensors::Accelerometer() {
    return S().accelerometer;
}

InputFacts& Sensors::Facts() {
    return S().facts;
}

void Sensors::Reset() {
    // Assigns in place, so references handed out earlier stay valid and now read defaults. The
    // user's permission goes too: Start then fails until enabledByUser is set again.
    S() = State{};
}

TOWER_REGISTER_RESET(
    Sensors, [] { Sensors::Reset(); }, ResetRegistry::kEnginePhase);

}  // namespace engine
