#pragma once
// A small on-screen log for test builds: the five newest lines, each stamped with the local
// date and time. It keeps its object across scenes from its first frame.
#include <array>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class DebugManager : public engine::Component {
public:
    static inline engine::Ref<DebugManager> instance;  // set on the first frame

    bool TestMode = false;                 // set in the editor: shows the lines
    std::array<std::string, 5> DebugText;  // [0] is the newest line

    void Start() override;
    void OnDestroy() override;
    void OnGUI() override;

    // Shifts the lines down (the oldest goes) and sets line 0 to "(" + local time + ") " + text.
    void GetData(std::string Datastring);

    static void Describe(engine::TypeBuilder<DebugManager>& t);
};
