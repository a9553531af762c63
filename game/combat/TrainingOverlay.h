#pragma once
// The training stage's read-out until the battle screen's HUD is there: health, shield, the
// weapon in hand with its fire mode and ammunition, the bombs left and the last damage dealt
// to a training target. Drawn twice: in the debug overlay (ImGui) and on a plain UI label,
// so that it also shows in screenshots.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"

class TrainingLoadout;

class TrainingOverlay : public engine::Component {
public:
    engine::Ref<engine::UILabel> Label;  // the on-screen read-out (optional)
    engine::Ref<TrainingLoadout> loadout;

    // The read-out's text, one item a line.
    std::string Text() const;

    void LateUpdate() override;
    void OnGUI() override;

    static void Describe(engine::TypeBuilder<TrainingOverlay>& t);
};
