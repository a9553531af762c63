// The muzzle turns to what the crosshair shows, so launched projectiles fly where the player
// aims although the gun sits low and to the right of the eye.
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "game/combat/MuzzleAim.h"

namespace test {
namespace {

float DegreesBetween(engine::Vec3 a, engine::Vec3 b) {
    return glm::degrees(
        std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST_F(WeaponsTest, the_muzzle_points_at_the_monster_under_the_crosshair_or_far_down_the_view) {
    engine::SceneObject* muzzle = world.CreateObject("Muzzle");
    muzzle->transform().SetPosition({0.3f, -0.3f, 0.5f});
    muzzle->AddComponent<MuzzleAim>();

    Frames(1);  // nothing in front: a point 100 units out along the view
    EXPECT_LT(DegreesBetween(muzzle->transform().forward(),
                             engine::Vec3(0, 0, 100) - muzzle->transform().position()),
              0.1f);

    Monster("Monster", {0, 0, 6}, {{kTagEnemy, {0, 0, 0}, {2, 2, 1}}});
    Frames(2);
    const engine::Vec3 face{0, 0, 5.5f};  // the near face of the monster's zone
    EXPECT_LT(DegreesBetween(muzzle->transform().forward(), face - muzzle->transform().position()),
              0.1f);
    EXPECT_GT(DegreesBetween(muzzle->transform().forward(), engine::Vec3(0, 0, 1)), 3.0f);
}

}  // namespace
}  // namespace test
