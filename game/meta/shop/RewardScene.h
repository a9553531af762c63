#pragma once
// The reward log screen: the ten newest entries of the RewardManager (or, before the first
// reward, a note that says so), and the back key.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"

class RewardScene : public engine::Component {
public:
    std::string BackScene;                                  // editor: where the back key leads
    std::array<std::string, 10> REWARDSTRING;               // copied on the first frame
    std::vector<engine::Ref<engine::UILabel>> Label_Reard;  // ten
    engine::Handle<engine::SceneObject> EmptyNote;          // shown while the log is empty

    void Start() override;
    void Update() override;
    // Switches the log's debug overlay off.
    void Toback();

    static void Describe(engine::TypeBuilder<RewardScene>& t);
};
