#pragma once
// A host that answers every platform call with nothing, for tests that run the game's
// services without a window, a store or an ad network behind them.
#include <string_view>

#include "engine/core/Host.h"

namespace test {

class QuietHost : public engine::Host {
public:
    void RunMethod(std::string_view) override {}
};

}  // namespace test
