#include "engine/render/MeshBatches.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

bool Dissolves(const Material& m) { return m.shader.name == "Dissolve"; }
bool Mirrored(const Mat4& model) { return glm::determinant(glm::mat3(model)) < 0; }

// What a batch shares, as a tuple that orders equal looks next to each other. A dissolving
// renderer carries itself in the last place, so it never equals another.
auto Look(const MeshDraw& d) {
    const Material& m = d.renderer->material;
    const MeshRenderer* own = Dissolves(m) ? d.renderer : nullptr;
    return std::make_tuple(Dissolves(m), static_cast<int>(d.renderer->mesh),
                           std::cref(m.shader.name), std::cref(m.mainTexture.name),
                           m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                           m.mainTextureOffset.y, Mirrored(d.model), d.lights, own);
}

MeshInstance InstanceOf(const MeshDraw& d, bool shadowOnly) {
    MeshInstance i{};
    i.model = d.model;
    if (shadowOnly) return i;  // the depth map reads the position alone
    const Material& m = d.renderer->material;
    i.normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
    i.color = m.color;
    i.emission = Vec3(m.emission);
    return i;
}

// A run of draws[begin, end) that becomes one batch.
struct Run {
    std::size_t begin, end;
};

// Splits the sorted draws into runs of one look (for shadow casters: of one mesh and
// mirroring), at most `maxInstances` long.
std::vector<Run> Runs(const std::vector<MeshDraw>& draws, bool meshOnly, int maxInstances) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < draws.size();) {
        std::size_t j = i + 1;
        while (j < draws.size() && static_cast<int>(j - i) < maxInstances &&
               (meshOnly ? draws[j].renderer->mesh == draws[i].renderer->mesh &&
                               Mirrored(draws[j].model) == Mirrored(draws[i].model)
                         : Look(draws[j]) == Look(draws[i])))
            ++j;
        runs.push_back({i, j});
        i = j;
    }
    return runs;
}

}  // namespace

void BuildMeshBatches(MeshPass pass, std::vector<MeshDraw>& draws, std::vector<MeshBatch>& batches,
                      std::vector<MeshInstance>& instances, int maxInstances) {
    maxInstances = std::max(1, maxInstances);
    const bool shadows = pass == MeshPass::ShadowCasters;
    switch (pass) {
        case MeshPass::Opaque:
            std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
                const auto la = Look(a), lb = Look(b);
                return la < lb || (la == lb && a.distance < b.distance);
            });
            break;
        case MeshPass::Transparent:
            std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
                return a.distance > b.distance;
            });
            break;
        case MeshPass::ShadowCasters:
            std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
                return std::make_pair(a.renderer->mesh, Mirrored(a.model)) <
                       std::make_pair(b.renderer->mesh, Mirrored(b.model));
            });
            break;
    }
    std::vector<Run> runs = Runs(draws, shadows, maxInstances);
    if (pass == MeshPass::Opaque) {
        // Nearest first; the dissolving ones (another program) after all the rest.
        std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
            const bool da = Dissolves(draws[a.begin].renderer->material);
            const bool db = Dissolves(draws[b.begin].renderer->material);
            if (da != db) return db;
            return draws[a.begin].distance < draws[b.begin].distance;
        });
    }
    for (const Run& run : runs) {
        const MeshDraw& first = draws[run.begin];
        MeshBatch b;
        b.mesh = first.renderer->mesh;
        b.material = &first.renderer->material;
        b.mirrored = Mirrored(first.model);
        b.lights = shadows ? 0 : first.lights;
        b.firstInstance = static_cast<int>(instances.size());
        b.instanceCount = static_cast<int>(run.end - run.begin);
        for (std::size_t i = run.begin; i < run.end; ++i)
            instances.push_back(InstanceOf(draws[i], shadows));
        batches.push_back(b);
    }
}

}  // namespace engine
