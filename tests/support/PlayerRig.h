#pragma once
// A battle with a player for tests: the battle controller with a loadout, the touch controls
// (stick 0, fire zone 0, aim zone 2) on a 1280 x 720 screen at 100 pixels a centimetre, the
// touch-controls host, and a player object with an animator and an upper-body bone. No
// physics: without a character controller the player's position moves directly. Placements
// go to a recording host. Every skill's cooldown is 2 s.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Host.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/TouchController.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/DemoFppGameCS.h"
#include "game/combat/Game_Script.h"
#include "support/UiWorld.h"

namespace test {

class PlayerRig {
public:
    static constexpr float kDt = 1.0f / 60;
    // Screen pixels of the stick's centre and of a point in the aim zone.
    static constexpr engine::Vec2 kStickCentre{0.15f * 1280, 0.75f * 720};
    static constexpr float kStickRadius = 100;  // pixels at full length
    static constexpr engine::Vec2 kAimPoint{900, 300};

    PlayerRig() {
        auto recording = std::make_unique<engine::RecordingHost>();
        recorder = recording.get();
        previousHost = engine::Host::Use(std::move(recording));
        engine::Time::timeScale = 1;
        engine::Touches::SetDpi(254);  // 100 pixels to the centimetre

        battle = ui.world.CreateObject("Game")->AddComponent<Game_Script>();
        battle->CLIP = {30, 12, 1, 3};
        battle->FillAmmunition();
        battle->SP_VALUE = {18, 0, 0, 0};
        CurrentBattle().Move_Speed = 8;
        CurrentBattle().Hp = CurrentBattle().max_hp = 100;
        CurrentBattle().Shield = CurrentBattle().max_Shield = 0;

        controls = ui.world.CreateObject("Controls")->AddComponent<engine::TouchController>();
        controls->sticks.resize(1);
        controls->sticks[0].area = {0, 0.3f, 0.45f, 0.7f};
        controls->sticks[0].center = {0.15f, 0.75f};
        controls->sticks[0].radius = kStickRadius;
        controls->zones.resize(3);
        controls->zones[0].area = {0.75f, 0.6f, 0.25f, 0.4f};
        controls->zones[1].area = {0, 0, 0, 0};
        controls->zones[2].area = {0.45f, 0, 0.55f, 0.6f};

        engine::SceneObject* body = ui.world.CreateObject("Player");
        body->tag = "Player";
        upper = ui.world.CreateObject("UpperBody", &body->transform());
        upper->transform().localPosition = {0, 1.6f, 0};
        animator = body->AddComponent<engine::Animator>();
        player = body->AddComponent<DemoFppCharaCS>();
        player->PLAYERANI = animator;
        player->upperBodyBone = upper;

        host = ui.world.CreateObject("TouchHost")->AddComponent<DemoFppGameCS>();
        host->touchCtrl = controls;
        host->chara = player;
        Frame();
        // After the battle screen's first frame, which sets the roll's and the kick's.
        player->Skill1_ColdDown = player->Skill2_ColdDown = player->Skill3_ColdDown = 2;
    }
    ~PlayerRig() {
        engine::Host::Use(std::move(previousHost));
        engine::Touches::SetDpi(engine::Touches::kDefaultDpi);
        engine::Time::timeScale = 1;
    }

    void Frame() { ui.world.Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // A finger on the aim zone dragged by `cm` centimetres (x right, y down) over one frame.
    void AimDown(engine::Vec2 at = kAimPoint) {
        aimFinger_ = at;
        engine::Touches::Begin(kAimFingerId, at);
        Frame();
    }
    void AimDrag(engine::Vec2 cm) {
        aimFinger_ += cm * 100.0f;
        engine::Touches::Move(kAimFingerId, aimFinger_);
        Frame();
    }
    void AimUp() {
        engine::Touches::End(kAimFingerId, aimFinger_);
        Frame();
    }
    // The stick held at `vec` (x right, y forward, length up to 1).
    void StickHold(engine::Vec2 vec) {
        const engine::Vec2 at = kStickCentre + engine::Vec2(vec.x, -vec.y) * kStickRadius;
        engine::Touches::Begin(kStickFingerId, kStickCentre);
        engine::Touches::Move(kStickFingerId, at);
        Frame();
    }
    void StickRelease() {
        engine::Touches::End(kStickFingerId, kStickCentre);
        Frame();
    }

    UiWorld ui;
    engine::RecordingHost* recorder = nullptr;
    std::unique_ptr<engine::Host> previousHost;
    Game_Script* battle = nullptr;
    engine::TouchController* controls = nullptr;
    engine::SceneObject* upper = nullptr;
    engine::Animator* animator = nullptr;
    DemoFppCharaCS* player = nullptr;
    DemoFppGameCS* host = nullptr;

private:
    static constexpr std::int64_t kAimFingerId = 7;
    static constexpr std::int64_t kStickFingerId = 8;
    engine::Vec2 aimFinger_{0, 0};
};

}  // namespace test
