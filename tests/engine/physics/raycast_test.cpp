/*
 * Casts rays and overlap spheres into a world with two boxes in line on the Z axis and checks
 * which are reported. Most tests change the nearer box, by layer, trigger flag, position or
 * removal, and expect the ray to reach the farther one instead. Some changes are followed by a
 * step or a sync before the query, others must show at once.
 */
#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::Physics;
using engine::QueryTriggers;
using engine::Vec3;

namespace {

class Raycast : public test::PhysicsTest {
protected:
    void SetUp() override {
        // The world is not stepped here, so queries also have to find colliders that were only
        // just added.
        near = Box("Near", {0, 0, 5}, {1, 1, 1});  // front face at z = 4.5
        near->tag = "Enemy";
        far = Box("Far", {0, 0, 10}, {1, 1, 1});  // front face at z = 9.5
        far->tag = "Building";
    }
    engine::SceneObject* near = nullptr;
    engine::SceneObject* far = nullptr;
};

}  // namespace

TEST_F(Raycast, returns_the_nearest_of_two_colliders_with_its_point_normal_object_and_tag) {
    auto hit = Physics::Raycast(Vec3(0), Vec3(0, 0, 2));  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject.Get(), near);
    EXPECT_EQ(hit->collider.Get(), near->GetComponent<engine::Collider>());
    EXPECT_EQ(hit->tag, "Enemy");
    // In world units: counted in lengths of the given direction, which is 2 long, it would be
    // 2.25.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit->transform(), &near->transform());
}

TEST_F(Raycast, respects_the_maximum_distance) {
    // The face at 4.5 lies between the two limits tried here.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics::Raycast(Vec3(0), {0, 0, 1}, 4.6f));
    // A distance of zero means an empty ray, not an unlimited one.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), {0, 0, 1}, 0));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), {0, 0, 0}, 100));  // no direction, no hit
}

TEST_F(Raycast, skips_layers_outside_the_mask_and_the_ignore_raycast_layer_by_default) {
    near->layer = engine::PhysicsLayer::kEnemy;
    const unsigned noEnemies = ~engine::Layers::Mask(engine::PhysicsLayer::kEnemy);
    auto hit = Physics::Raycast(Vec3(0), {0, 0, 1}, 100, noEnemies);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject.Get(), far);
    near->layer = engine::PhysicsLayer::kIgnoreRaycast;
    engine::Physics::SyncTransforms();  // layers are otherwise taken at the next step
    // The default mask leaves this layer out; the next cast finds the box again by naming every
    // layer.
    EXPECT_EQ(Physics::Raycast(Vec3(0), {0, 0, 1})->sceneObject.Get(), far);
    EXPECT_EQ(Physics::Raycast(Vec3(0), {0, 0, 1}, 100, engine::LayerMask::kEverything)
                  ->sceneObject.Get(),
              near);
}

TEST_F(Raycast, passes_through_triggers_unless_asked_to_hit_them) {
    near->GetComponent<engine::Collider>()->isTrigger = true;
    Step();
    EXPECT_EQ(Physics::Raycast(Vec3(0), {0, 0, 1})->sceneObject.Get(), far);
    // Distance and mask are spelled out only to reach the trigger argument after them.
    EXPECT_EQ(Physics::Raycast(Vec3(0), {0, 0, 1}, 100, engine::LayerMask::kDefaultRaycastLayers,
                               QueryTriggers::Collide)
                  ->sceneObject.Get(),
              near);
}

TEST_F(Raycast, does_not_hit_the_collider_it_starts_in) {
    // Starts at the centre of `near` and leaves through its back face, which must not count as a
    // hit either.
    EXPECT_EQ(Physics::Raycast({0, 0, 5}, {0, 0, 1})->sceneObject.Get(), far);
}

TEST_F(Raycast, sees_colliders_where_their_objects_moved_and_not_once_disabled) {
    near->transform().SetPosition({0, 0, 2});  // front face at 1.5
    Step();
    EXPECT_NEAR(Physics::Raycast(Vec3(0), {0, 0, 1})->distance, 1.5f, 1e-3f);
    near->GetComponent<engine::Collider>()->enabled = false;
    // No step in between: switching a collider off hides it from the very next cast.
    EXPECT_EQ(Physics::Raycast(Vec3(0), {0, 0, 1})->sceneObject.Get(), far);
}

TEST_F(Raycast, finds_the_child_collider_of_a_body_it_hits_and_all_hits_in_order) {
    engine::SceneObject* monster = world.CreateObject("Monster");
    monster->transform().SetPosition({0, 0, 3});
    monster->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::SceneObject* head = world.CreateObject("Head", &monster->transform());
    // Puts the head at y = 2, z = 3, so its front is at 3 - 0.25 = 2.75. The body's top is at y =
    // 1, well under that ray.
    head->transform().localPosition = {0, 2, 0};
    head->tag = "EnemyHead";
    head->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    engine::SceneObject* body = world.CreateObject("Body", &monster->transform());
    body->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
    Step();
    auto hit = Physics::Raycast({0, 2, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject.Get(), head);
    EXPECT_NEAR(hit->distance, 2.75f, 1e-3f);
    // The head has no Rigidbody of its own; the hit gives the one on its parent.
    EXPECT_EQ(hit->rigidbody(), monster->GetComponent<engine::Rigidbody>());

    // At y = 0 the ray passes under the head and meets fronts at 2.5, 4.5 and 9.5, in the order
    // expected below.
    const auto all = Physics::RaycastAll(engine::Ray{Vec3(0), {0, 0, 1}});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].sceneObject.Get(), body);
    EXPECT_EQ(all[1].sceneObject.Get(), near);
    EXPECT_EQ(all[2].sceneObject.Get(), far);
}

TEST_F(Raycast, a_kept_hit_reads_null_once_its_object_is_destroyed) {
    auto hit = Physics::Raycast(Vec3(0), {0, 0, 1});
    ASSERT_TRUE(hit);
    engine::Destroy(near);
    Step();
    // The hit itself is still there and only its references read null, so a kept hit has to be
    // asked for its collider, not just whether it exists.
    EXPECT_FALSE(hit->collider);
    EXPECT_EQ(hit->transform(), nullptr);
    EXPECT_EQ(Physics::Raycast(Vec3(0), {0, 0, 1})->sceneObject.Get(), far);
}

TEST_F(Raycast, overlap_sphere_lists_the_colliders_it_touches) {
    // Covers z = 5 to 7, which cuts into `near`, ending at 5.5, and stays short of `far`, starting
    // at 9.5.
    const auto found = Physics::OverlapSphere({0, 0, 6}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->sceneObject(), near);
    // Covers z = 4.5 to 10.5 and so takes in both; only the number is checked, not the order.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 3.0f).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 5, 0}, 1.0f).empty());
}
