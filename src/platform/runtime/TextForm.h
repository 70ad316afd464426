#pragma once

#include <string>

#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::runtime {

// Shortest decimal that reads back as the same float: 4 -> "4", 0.35 -> "0.35". -0 prints "0".
std::string FloatText(float v);
// The shortest plain decimal that reads back as the same float, never with an exponent: 1e-4 ->
// "0.0001", 2e7 -> "20000000". -0 prints "0".
std::string DecimalText(float v);

// One decimal per component: "(1.0, -2.5, 0.0)". Values that round to zero never print a sign.
std::string VectorText(Vector2 v);
std::string VectorText(Vector3 v);

// Three decimals per channel: "RGBA(1.000, 0.500, 0.000, 1.000)".
std::string ColorText(Color c);

}  // namespace sorvi::runtime
