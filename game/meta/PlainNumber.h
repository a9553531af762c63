#pragma once
// Numbers as the screens show them: plain decimal form, no exponent, no forced decimals
// ("1500", "12.5", "0.25").
#include <string>

std::string PlainNumber(double value);
