#pragma once
// Who flies the balance bot's player: the perfect pilot (sees everything at once, aims
// without error; the regression baseline) or the human pilot (a person's reaction, aim and
// turn: HumanHands). Written on the command line as "perfect" and "human".
#include <optional>
#include <string_view>

namespace app {

enum class Pilot { Perfect, Human };

inline std::optional<Pilot> PilotNamed(std::string_view name) {
    if (name == "perfect") return Pilot::Perfect;
    if (name == "human") return Pilot::Human;
    return std::nullopt;
}

inline const char* PilotName(Pilot p) { return p == Pilot::Human ? "human" : "perfect"; }

}  // namespace app
