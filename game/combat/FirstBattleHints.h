#pragma once
// Short hints in a new player's first battles, one at a time under the wave counter: move,
// look, fire, reload, switch weapon, roll, bomb, kick. A hint goes as soon as the player does
// what it says (a hint that is done already when its turn comes is skipped), and its bit in
// the preference "HINTS_DONE" keeps it from ever showing again, in this battle or a later
// one. The texts are UI texts, so they follow the language.
#include <array>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {
class UILabel;
}

class FirstBattleHints : public engine::Component {
public:
    static constexpr int kHints = 8;  // move, look, fire, reload, switch, roll, bomb, kick

    engine::Handle<engine::SceneObject> Panel;  // shown while a hint is up
    engine::Ref<engine::UILabel> Label_Hint;
    int Showing = -1;  // the hint up, or -1

    void Start() override;
    void Update() override;

    // Whether hint `hint` has been followed, in this battle or before.
    static bool Done(int hint);

    static void Describe(engine::TypeBuilder<FirstBattleHints>& t);

private:
    void MarkDone(int hint);
    void ShowNext();
    // What the player did since the last frame, one flag per hint.
    std::array<bool, kHints> Followed();

    float startYaw_ = 0;
    int startSlot_ = 0;
    int lastBombs_ = 0;
    float lastKickStream_ = 0;
};
