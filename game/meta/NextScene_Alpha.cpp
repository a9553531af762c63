/*
 * Fades a sprite in or out and then loads a scene. Update steps AlphaFloat by the frame time and
 * writes it into the sprite over the colour kept by Start, so only the alpha changes. A fade-in
 * loads directly from its step; a fade-out hands over to the GOnext routine for the wait.
 */
#include "game/meta/NextScene_Alpha.h"

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

void NextScene_Alpha::Start() {
    ThisSprite = sceneObject().GetComponent<engine::UISprite>();
    if (ThisSprite) ThisColor = ThisSprite->color;
    UseIt = false;
    if (ThisType == TYPE::FadeIn) AlphaFloat = 0;
    if (ThisType == TYPE::FadeOut) AlphaFloat = 1;
}

void NextScene_Alpha::Update() {
    if (ThisType == TYPE::FadeOut) FadeOutStep();
    if (ThisType == TYPE::FadeIn) FadeInStep();
    if (ThisSprite) {
        engine::Color c = ThisColor;
        c.a = AlphaFloat;
        ThisSprite->color = c;
    }
}

void NextScene_Alpha::FadeInStep() {
    if (UseIt) return;
    // With TransTime 2 and a frame of 0.02 s the alpha grows by 0.01, about 100 frames in all; the
    // 0.001 margin below absorbs float rounding.
    AlphaFloat += engine::Time::deltaTime / TransTime;
    if (AlphaFloat + 1e-3f >= 1) {
        engine::Scenes::Load(NextScne);
        UseIt = true;
    }
}

void NextScene_Alpha::FadeOutStep() {
    if (UseIt) return;
    AlphaFloat -= engine::Time::deltaTime / TransTime;
    if (AlphaFloat <= 1e-3f) {
        StartRoutine(GOnext(), "GOnext");
        UseIt = true;
    }
}

engine::Routine NextScene_Alpha::GOnext() {
    // From here Update steps neither fade and only rewrites the last alpha during the wait.
    ThisType = TYPE::R3;
    co_await engine::Seconds(WaitTime);
    engine::Scenes::Load(NextScne);
}

void NextScene_Alpha::Describe(engine::TypeBuilder<NextScene_Alpha>& t) {
    t.Field("ThisSprite", &NextScene_Alpha::ThisSprite);
    t.Field("TransTime", &NextScene_Alpha::TransTime);
    t.Field("WaitTime", &NextScene_Alpha::WaitTime);
    t.Field("NextScne", &NextScene_Alpha::NextScne);
    t.Field(
        "ThisType", &NextScene_Alpha::ThisType,
        {{"FadeIn", TYPE::FadeIn}, {"FadeOut", TYPE::FadeOut}, {"R3", TYPE::R3}, {"R4", TYPE::R4}});
    t.Field("ThisColor", &NextScene_Alpha::ThisColor);
    t.Field("AlphaFloat", &NextScene_Alpha::AlphaFloat);
    t.Field("UseIt", &NextScene_Alpha::UseIt);
    t.Routine("GOnext", &NextScene_Alpha::GOnext);
}
