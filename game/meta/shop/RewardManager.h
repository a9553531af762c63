#pragma once
// The log of the last ten rewards earned outside battle (gold packs, free videos, offerwalls),
// newest first, mirrored in the string keys "RM_01" (newest) to "RM_10". Created once in the
// start-up scene and kept across scene loads.
#include <array>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class RewardManager : public engine::Component {
public:
    static inline engine::Ref<RewardManager> instance;  // set on the first frame

    bool ShowText = false;                  // draw the log as a debug overlay
    std::array<std::string, 10> DebugText;  // [0] newest

    void Start() override;
    void OnDestroy() override;
    void OnGUI() override;

    // Shifts the log down one place (the oldest goes), sets entry 0 to "(" + local date and
    // time + ") " + Datastring and writes all ten keys.
    void GetData(std::string Datastring);

    static void Describe(engine::TypeBuilder<RewardManager>& t);
};
