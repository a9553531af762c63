// How the renderer groups mesh renderers into instanced draws (no GL needed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::BuildMeshBatches;
using engine::Color;
using engine::MeshBatch;
using engine::MeshDraw;
using engine::MeshInstance;
using engine::MeshPass;
using engine::PrimitiveMesh;

struct Pass {
    std::vector<MeshBatch> batches;
    std::vector<MeshInstance> instances;
    // Each batch's instances by their red channel (the tests number renderers by it).
    std::vector<std::vector<int>> Groups() const {
        std::vector<std::vector<int>> out;
        for (const MeshBatch& b : batches) {
            out.emplace_back();
            for (int i = 0; i < b.instanceCount; ++i)
                out.back().push_back(
                    static_cast<int>(instances[b.firstInstance + i].color.r * 100 + 0.5f));
        }
        return out;
    }
};

class MeshBatchesTest : public ::testing::Test {
protected:
    engine::World world;
    std::vector<MeshDraw> draws;

    // Renderer number `n` (its red channel is n / 100) at `distance`, placed by `model`.
    engine::MeshRenderer& Add(int n, float distance, PrimitiveMesh mesh = PrimitiveMesh::Box,
                              engine::Mat4 model = engine::Mat4(1.0f)) {
        auto* r =
            world.CreateObject("Part" + std::to_string(n))->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->material.color = Color(n / 100.0f, 0.5f, 0.25f, 1);
        r->material.emission = Color(0.1f * static_cast<float>(n % 3), 0, 0, 1);
        draws.push_back({r, model, distance});
        return *r;
    }
    Pass Build(MeshPass pass, int maxInstances = 1 << 20) {
        Pass p;
        BuildMeshBatches(pass, draws, p.batches, p.instances, maxInstances);
        return p;
    }
};

TEST_F(MeshBatchesTest, opaque_parts_that_look_alike_share_a_draw_near_to_far_with_their_own_data) {
    const engine::Mat4 mirror = glm::scale(engine::Mat4(1.0f), engine::Vec3(-1, 1, 1));
    Add(1, 9);
    Add(2, 3);
    Add(3, 6, PrimitiveMesh::Sphere);
    Add(4, 5);
    Add(5, 1, PrimitiveMesh::Box, mirror);         // winds the other way round
    Add(6, 7).material.shader.name = "Unlit";      // another shader
    Add(7, 8).material.mainTexture = {"checker"};  // a texture of its own
    Add(8, 4).material.mainTextureScale = {2, 2};  // the texture placed otherwise
    engine::MeshRenderer& a = Add(9, 2);           // two dissolving ones that look alike
    engine::MeshRenderer& b = Add(10, 2.5f);
    a.material.shader.name = b.material.shader.name = "Dissolve";
    const Pass p = Build(MeshPass::Opaque);

    // By nearest instance, the dissolving ones (another program) last, each on its own.
    EXPECT_EQ(p.Groups(),
              (std::vector<std::vector<int>>{{5}, {2, 4, 1}, {8}, {3}, {6}, {7}, {9}, {10}}));
    EXPECT_TRUE(p.batches[0].mirrored);
    EXPECT_FALSE(p.batches[1].mirrored);
    EXPECT_EQ(p.batches[3].mesh, PrimitiveMesh::Sphere);
    EXPECT_EQ(p.batches[6].material, &a.material);
    // Every instance carries its own matrices, colour and emission.
    const MeshInstance& mirrored = p.instances[p.batches[0].firstInstance];
    EXPECT_EQ(mirrored.model, mirror);
    EXPECT_EQ(mirrored.normalMatrix, glm::mat3(mirror));  // its own inverse transpose
    const MeshInstance& four = p.instances[p.batches[1].firstInstance + 1];
    EXPECT_EQ(four.color, Color(0.04f, 0.5f, 0.25f, 1));
    EXPECT_EQ(four.emission, engine::Vec3(0.1f, 0, 0));
}

TEST_F(MeshBatchesTest, transparent_parts_stay_far_to_near_and_merge_only_with_alike_neighbours) {
    Add(1, 9);
    Add(2, 8, PrimitiveMesh::Sphere);
    Add(3, 7);
    Add(4, 6);
    Add(5, 5);
    const Pass p = Build(MeshPass::Transparent);
    EXPECT_EQ(p.Groups(), (std::vector<std::vector<int>>{{1}, {2}, {3, 4, 5}}));
}

TEST_F(MeshBatchesTest, shadow_casters_group_by_mesh_and_mirroring_alone) {
    const engine::Mat4 mirror = glm::scale(engine::Mat4(1.0f), engine::Vec3(1, -1, 1));
    Add(1, 9).material.shader.name = "Unlit";
    Add(2, 8, PrimitiveMesh::Sphere);
    Add(3, 7, PrimitiveMesh::Box, mirror);
    Add(4, 6).material.mainTexture = {"checker"};
    const Pass p = Build(MeshPass::ShadowCasters);
    ASSERT_EQ(p.batches.size(), 3u);
    auto is = [&](int i, PrimitiveMesh mesh, bool mirrored, int count) {
        const MeshBatch& b = p.batches[i];
        return b.mesh == mesh && b.mirrored == mirrored && b.instanceCount == count;
    };
    EXPECT_TRUE(is(0, PrimitiveMesh::Box, false, 2));
    EXPECT_TRUE(is(1, PrimitiveMesh::Box, true, 1));  // its faces wind the other way round
    EXPECT_TRUE(is(2, PrimitiveMesh::Sphere, false, 1));
    EXPECT_EQ(p.instances[p.batches[1].firstInstance].model, mirror);
}

TEST_F(MeshBatchesTest, a_cap_splits_a_batch_and_one_a_draw_draws_each_renderer_alone) {
    Add(1, 3);
    Add(2, 1);
    Add(3, 2);
    EXPECT_EQ(Build(MeshPass::Opaque, 2).Groups(), (std::vector<std::vector<int>>{{2, 3}, {1}}));
    EXPECT_EQ(Build(MeshPass::Opaque, 1).Groups(), (std::vector<std::vector<int>>{{2}, {3}, {1}}));
}

}  // namespace
