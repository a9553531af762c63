#pragma once
// The fade panel of the start-up scenes: a full-screen sprite whose alpha runs from 0 to 1
// (FadeIn, covering the screen; the next scene loads as soon as it is covered) or from 1 to
// 0 (FadeOut, uncovering it; the next scene loads WaitTime seconds after it is clear). Each
// panel issues exactly one load (the UseIt latch). R3 and R4 only hold the colour.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"

class NextScene_Alpha : public engine::Component {
public:
    enum class TYPE { FadeIn = 0, FadeOut = 1, R3 = 2, R4 = 3 };

    engine::Ref<engine::UISprite>
        ThisSprite;        // the sprite on this object, taken on the first frame
    float TransTime = 1;   // s for a full fade; above 0
    float WaitTime = 0;    // s to wait after a fade-out before loading
    std::string NextScne;  // the scene to load
    TYPE ThisType = TYPE::FadeOut;
    engine::Color ThisColor{0, 0, 0, 1};  // red, green, blue kept from the sprite
    float AlphaFloat = 1;                 // the current alpha
    bool UseIt = false;                   // set once the fade has finished: it acts only once

    void Start() override;
    void Update() override;

    // Holds the panel (R3), waits WaitTime, loads NextScne.
    engine::Routine GOnext();

    static void Describe(engine::TypeBuilder<NextScene_Alpha>& t);

private:
    void FadeInStep();
    void FadeOutStep();
};
