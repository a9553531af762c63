#pragma once
// Test records: a GameData in which every field, array element and slot differs from its
// initial value, so a round trip that drops or swaps anything shows.
#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "game/data/GameData.h"

namespace samples {

struct Scrambler {
    int n = 1;
    void operator()(std::string_view, std::string& s) {
        s = "\xED\x95\x9C \"q\" \\ / \t" + std::to_string(n++);  // Hangul, quotes, escapes
    }
    void operator()(std::string_view, int& v) {
        static constexpr int kEdges[] = {INT_MAX, INT_MIN, -1};
        v = n % 97 < 3 ? kEdges[n % 97] : n;
        ++n;
    }
    void operator()(std::string_view, double& v) {
        // Values whose shortest decimal form is long, tiny, huge or negative.
        static constexpr double kValues[] = {
            0.1, 1.0 / 3, 1e300, 5e-324, -2.5e-8, 9007199254740993.0, DBL_MAX, 12345678.9, 1e19};
        v = kValues[n++ % std::size(kValues)];
    }
    void operator()(std::string_view, std::vector<int>& a) {
        for (int& e : a) (*this)({}, e);
    }
    void operator()(std::string_view, std::vector<bool>& a) {
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = (n++ % 3) != 0;
    }
    void operator()(std::string_view, std::vector<WeaponInvenData_>& slots) {
        for (WeaponInvenData_& s : slots) WeaponInvenData_::VisitFields(s, *this);
    }
};

inline GameData Scrambled() {
    GameData d;
    Scrambler s;
    GameData::VisitFields(d, s);
    return d;
}

}  // namespace samples
