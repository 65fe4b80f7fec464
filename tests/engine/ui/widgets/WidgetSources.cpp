// test_engine_ui links engine_ui only, so the touch widgets of the vehicle package are compiled into it here.
// Once the test program links engine_vehicle, this file goes.
#include "engine/vehicle/widgets/Joystick.cpp"
#include "engine/vehicle/widgets/KeyBinding.cpp"
#include "engine/vehicle/widgets/SteeringWheel.cpp"
#include "engine/vehicle/widgets/TouchButton.cpp"
