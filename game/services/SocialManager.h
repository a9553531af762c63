#pragma once
// The game-services hooks: leaderboard scores, achievements and the leaderboard view. This
// game connects them to no platform service; each report is written to the debug log
// ("RankEnd 13 : 57") so a player's support request and the tests can see what was sent.
// A button that asks to see a leaderboard or the achievements gets a message that this device
// has none, with the refusal sound, instead of nothing.
// The hooks are class-wide, so a caller needs no SocialManager in its scene; `instance` is the
// scene's own component, set on its first frame, for editor data only.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class SocialManager : public engine::Component {
public:
    static inline engine::Ref<SocialManager> instance;

    // Leaderboard and achievement ids of the platform service; no operation reads them.
    std::vector<std::string> Str_Mission, Str_S, Str_E, Str_B, Str_Etc, Str_ACHEIVE;

    void Start() override;
    void OnDestroy() override;

    // Submits a score to leaderboard `RankNum`.
    static void RankEnd(int RankNum, int RankScore);
    // Unlocks achievement `AchieveNum`.
    static void AchieveEnd(int AchieveNum);
    // Shows a leaderboard: the battle mode as the type and a difficulty or sub-stage.
    static void ViewRank(int ranktype, int ranknum);
    // Shows every leaderboard (the lobby's RANKING).
    static void ViewRanks();
    // Shows the achievements (the lobby's ACHIEVEMENTS).
    static void ViewAchieves();

    static void Describe(engine::TypeBuilder<SocialManager>& t);
};
