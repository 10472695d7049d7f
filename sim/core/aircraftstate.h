// What the simulator knows about the user's aircraft. Plain data: the frame
// loop and its components change it, the host table reads it.
#pragma once

#include <string>

namespace sim {

struct AircraftState {
  // Parked at Seattle-Tacoma until something moves it.
  double latitudeDeg = 47.4490;
  double longitudeDeg = -122.3093;
  double altitudeFt = 433.0;
  bool onGround = true;
  double groundSpeedKt = 0.0;
  double headingDeg = 0.0;  // true
  // East positive: magnetic = true - variation.
  double magneticVariationDeg = 15.5;

  double totalWeightLb = 146300.0;
  double fuelWeightLb = 20000.0;

  double nav1MHz = 110.30;
  double nav2MHz = 113.80;
  double obs1Deg = 0.0;
  double obs2Deg = 0.0;
  double adf1KHz = 350.0;
  double adf2KHz = 350.0;

  // Idents of the tuned stations; empty when nothing is received.
  std::string nav1Ident;
  std::string nav2Ident;
  std::string adf1Ident;
  std::string adf2Ident;
};

}  // namespace sim
