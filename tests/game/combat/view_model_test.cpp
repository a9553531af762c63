// The first-person view in the training stage: every weapon of the three slots held by the
// hands on screen with its effects at its own muzzle, the view-model camera that draws the
// arms over the world and gives way to the zoom, the hands through a reload and a swing,
// launched bolts that reach what the crosshair shows, and a wall the player walks into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIService.h"
#include "game/combat/Cam_Box_.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/Player_Bullet.h"
#include "game/combat/TrainingLoadout.h"
#include "game/combat/TrainingTarget.h"
#include "game/combat/ViewModelCamera.h"
#include "game/combat/ViewModelRig.h"

namespace {

using engine::Vec3;

class ViewModel : public ::testing::Test {
protected:
    void SetUp() override {
        previousPrefs_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        previousHost_ = engine::Host::Use(std::make_unique<engine::RecordingHost>());
        engine::Input::Reset();
        engine::Touches::Reset();
        world_ = std::make_unique<engine::World>();
        world_->AddService(std::make_unique<engine::UIService>(*world_));
        world_->AddService(engine::MakeBulletPhysics());
        ASSERT_TRUE(world_->scenes().LoadNow("Training"));
        Frames(30);
        rig = world_->FindOfType<ViewModelRig>();
        player = DemoFppCharaCS::instance.Get();
        eye = engine::Camera::main();
        ASSERT_TRUE(rig && player && eye && GunCS::instance);
        arms = &world_->FindOfType<ViewModelCamera>()->viewCamera.Get()->sceneObject();
    }
    void TearDown() override {
        world_.reset();
        engine::Input::Reset();
        engine::Host::Use(std::move(previousHost_));
        engine::Prefs::Use(std::move(previousPrefs_));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(1.0f / 60);
    }
    // Weapon `number` of slot `slot` in hand, the change over.
    void Hold(int slot, int number) {
        Game_Script* battle = Game_Script::Current();
        if (battle->State_Weapon != slot) {
            battle->ChangeGun(slot);
            Frames(70);
        }
        auto* training = world_->FindOfType<TrainingLoadout>();
        while (battle->GUNNUM_[slot] != number) {
            training->NextWeapon();
            Frames(70);
        }
    }
    engine::Transform* Point(const char* name) const {
        engine::SceneObject* model = rig->ShownModel();
        return model ? model->transform().Find(name) : nullptr;
    }
    // The glove as drawn: the hand's gestures are posed on its child.
    engine::Transform& Hand(int side) const {
        return *rig->arms[side].hand->transform().Find("Pose");
    }
    float ToGrip(int side, const char* grip) const {
        return glm::distance(Hand(side).position(), Point(grip)->position());
    }
    engine::Camera* ArmsCamera() const { return arms->GetComponent<engine::Camera>(); }

    ViewModelRig* rig = nullptr;
    DemoFppCharaCS* player = nullptr;
    engine::Camera* eye = nullptr;
    engine::SceneObject* arms = nullptr;
    std::unique_ptr<engine::World> world_;

private:
    std::unique_ptr<engine::PrefsBackend> previousPrefs_;
    std::unique_ptr<engine::Host> previousHost_;
};

}  // namespace

TEST_F(ViewModel, every_weapon_is_held_low_at_the_right_by_its_grips_with_effects_at_its_muzzle) {
    const engine::Transform& muzzle = GunCS::instance->projectileOrigin->transform();
    for (int slot = 0; slot < 3; ++slot)
        for (int number = 1; number <= 9; ++number) {
            Hold(slot, number);
            const std::string what =
                "slot " + std::to_string(slot) + " weapon " + std::to_string(number);
            ASSERT_EQ(rig->ShownModel()->name, "W" + std::to_string(number)) << what;
            EXPECT_LT(ToGrip(0, "GripR"), 1e-3f) << what;
            if (Point("GripL")) {
                EXPECT_LT(ToGrip(1, "GripL"), 1e-3f) << what;
            } else {  // a one-handed blade: the left hand waits below the view
                EXPECT_LT(eye->WorldToViewportPoint(Hand(1).position()).y, 0) << what;
            }
            EXPECT_LT(glm::distance(muzzle.position(), Point("Muzzle")->position()), 1e-3f) << what;
            // The grip in the lower right quarter, the muzzle on the screen.
            const Vec3 grip = eye->WorldToViewportPoint(Point("GripR")->position());
            EXPECT_GT(grip.x, 0.5f) << what;
            EXPECT_LT(grip.x, 0.9f) << what;
            EXPECT_GT(grip.y, 0.05f) << what;
            EXPECT_LT(grip.y, 0.5f) << what;
            const Vec3 tip = eye->WorldToViewportPoint(muzzle.position());
            EXPECT_TRUE(tip.x > 0 && tip.x < 1 && tip.y > 0 && tip.y < 1 && tip.z > 0) << what;
        }
}

TEST_F(ViewModel,
       the_arms_camera_draws_only_the_view_model_from_the_eye_and_gives_way_to_the_zoom) {
    const int viewModel = engine::PhysicsLayer::kViewModel;
    EXPECT_FALSE(eye->cullingMask.Contains(viewModel));
    EXPECT_TRUE(ArmsCamera()->cullingMask.Contains(viewModel));
    EXPECT_FALSE(ArmsCamera()->cullingMask.Contains(engine::PhysicsLayer::kLevel));
    EXPECT_GT(ArmsCamera()->depth, eye->depth);  // drawn after the world, over it
    EXPECT_LT(ArmsCamera()->nearClipPlane, 0.05f);
    // Every renderer of the hands and the weapon is on its layer.
    for (const engine::MeshRenderer* r :
         rig->sceneObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_EQ(r->sceneObject().layer, viewModel) << r->sceneObject().name;

    Hold(0, 5);  // the marksman rifle and its scope
    EXPECT_TRUE(ArmsCamera()->enabled);
    player->tozoom();
    Frames(2);
    EXPECT_FALSE(ArmsCamera()->enabled);  // the scope picture shows instead of the arms
    EXPECT_LT(eye->fieldOfView, player->normalFov);
    EXPECT_FLOAT_EQ(ArmsCamera()->fieldOfView, player->normalFov);
    player->tozoom();
    Frames(2);
    EXPECT_TRUE(ArmsCamera()->enabled);

    // It keeps to the eye's rectangle of the screen and to its direction.
    eye->rect = {0.1f, 0, 0.8f, 1};
    Frames(1);
    EXPECT_EQ(ArmsCamera()->rect, eye->rect);
    EXPECT_LT(glm::distance(arms->transform().position(), eye->transform().position()), 1e-5f);
    EXPECT_GT(glm::dot(arms->transform().forward(), eye->transform().forward()), 0.99999f);

    Game_Script::Current()->ViewChange();  // the battle's end camera takes over
    Frames(1);
    EXPECT_FALSE(eye->enabled);
    EXPECT_FALSE(ArmsCamera()->enabled);
    Game_Script::Current()->ViewChange();
    Frames(1);
    EXPECT_TRUE(ArmsCamera()->enabled);
}

TEST_F(ViewModel, the_hands_fetch_a_magazine_leave_with_a_changed_weapon_and_follow_a_swing) {
    Hold(0, 1);
    Frames(60);  // no reload in the battle's first second
    Game_Script::Current()->CLIP_NOW[0] = 3;
    player->toreload();
    Frames(40);  // near the height of the reload
    EXPECT_GT(ToGrip(1, "GripL"), 0.05f);
    EXPECT_LT(ToGrip(0, "GripR"), 1e-3f);
    Frames(70);
    EXPECT_LT(ToGrip(1, "GripL"), 1e-3f);

    world_->FindOfType<TrainingLoadout>()->NextWeapon();
    Frames(10);  // the weapon is away: so are the hands, below the view
    EXPECT_FALSE(rig->ShownModel());
    EXPECT_LT(eye->WorldToViewportPoint(Hand(0).position()).y, 0);
    EXPECT_LT(eye->WorldToViewportPoint(Hand(1).position()).y, 0);
    Frames(60);
    EXPECT_LT(ToGrip(0, "GripR"), 1e-3f);  // and back on the next one

    Hold(2, 3);  // the fire axe, in both hands
    const Vec3 before = eye->transform().InverseTransformPoint(Point("Muzzle")->position());
    GunCS::instance->FireBullet();
    Frames(3);  // on its way: the hands keep to the grips in every frame of the blade's move
    EXPECT_LT(ToGrip(0, "GripR"), 1e-3f);
    EXPECT_LT(ToGrip(1, "GripL"), 1e-3f);
    Frames(9);
    const Vec3 during = eye->transform().InverseTransformPoint(Point("Muzzle")->position());
    EXPECT_GT(glm::distance(before, during), 0.05f);
    EXPECT_LT(during.x, before.x);  // across to the left
    Frames(40);                     // the swing is over: the axe is back where it was
    EXPECT_FALSE(player->PLAYERANI->GetBool("Attacking"));
    const Vec3 after = eye->transform().InverseTransformPoint(Point("Muzzle")->position());
    EXPECT_LT(glm::distance(before, after), 2e-3f);
}

TEST_F(ViewModel, a_bolt_leaves_the_crossbow_at_the_lower_right_towards_what_the_crosshair_shows) {
    Hold(0, 4);
    TrainingTarget* dummy = nullptr;
    for (TrainingTarget* t : world_->FindAllOfType<TrainingTarget>())
        if (t->sceneObject().name == "TargetNear") dummy = t;
    ASSERT_TRUE(dummy);
    const int before = dummy->totalDamage;
    const engine::Ray centre = eye->ViewportPointToRay({0.5f, 0.5f, 0});
    const auto aimed = engine::Physics::Raycast(centre.origin, centre.direction, 100);
    ASSERT_TRUE(aimed);
    GunCS::instance->FireBullet();
    const auto launched = world_->FindAllOfType<Player_Bullet>();
    ASSERT_EQ(launched.size(), 1u);
    engine::SceneObject* bolt = &launched[0]->sceneObject();
    const Vec3 from = bolt->transform().position();
    EXPECT_GT(eye->WorldToViewportPoint(from).x, 0.5f);  // out of the muzzle, right of centre
    Frames(1);
    const Vec3 flight = bolt->GetComponent<engine::Rigidbody>()->velocity();
    const float off = glm::degrees(std::acos(std::clamp(
        glm::dot(glm::normalize(flight), glm::normalize(aimed->point - from)), -1.0f, 1.0f)));
    EXPECT_LT(off, 1.0f);
    Frames(30);
    EXPECT_GT(dummy->totalDamage, before);
}

TEST_F(ViewModel,
       walking_into_a_wall_brings_the_near_plane_in_short_of_it_and_the_arms_stay_whole) {
    // Face the south wall (its face at z -20) from z -16 and walk into it.
    player->aimHorz = player->aimHorzDisplay = player->aimHorzRaw = 180;
    const auto* box = world_->FindOfType<Cam_Box_>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->Normal);
    const float openNear = eye->nearClipPlane;
    engine::Input::PressKey(engine::Key::W);
    Frames(120);
    ASSERT_LT(player->transform().position().z, -19.3f);  // against the wall
    EXPECT_FALSE(box->Normal);
    EXPECT_LT(eye->nearClipPlane, openNear);
    EXPECT_TRUE(player->PLAYERANI->GetBool("VIEW"));
    // Every corner of the near plane lies on the player's side of the wall...
    for (float x : {0.0f, 1.0f})
        for (float y : {0.0f, 1.0f})
            EXPECT_GT(eye->ViewportToWorldPoint({x, y, eye->nearClipPlane}).z, -20.0f);
    // ...while the gun reaches through it: only its own camera keeps it in view.
    EXPECT_LT(GunCS::instance->projectileOrigin->transform().position().z, -20.0f);
    EXPECT_TRUE(ArmsCamera()->enabled);

    engine::Input::ReleaseKey(engine::Key::W);
    engine::Input::PressKey(engine::Key::S);
    Frames(90);
    engine::Input::ReleaseKey(engine::Key::S);
    Frames(2);
    EXPECT_TRUE(box->Normal);
    EXPECT_FLOAT_EQ(eye->nearClipPlane, openNear);
}
