#include "game/meta/PlainNumber.h"

#include <cmath>
#include <cstdio>

std::string PlainNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[512];
    // Up to 6 decimals is more than any currency or figure carries; trailing zeros go.
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text(buffer);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}
