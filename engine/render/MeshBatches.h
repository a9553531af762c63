#pragma once
// Groups the mesh renderers of one pass into instanced draws. Renderers that differ only in
// where they stand and in their colour and emission (the many primitive parts of a crowd of
// models, the boxes of a level) share one draw: the mesh, the shader, the texture and its
// placement, the mirroring and the point lights within reach are the batch's, and every
// instance brings its own matrices, colour and emission (a batch lit by fewer lamps costs
// less to shade; a lamp out of reach adds nothing to a pixel). A dissolving renderer (its pattern
// and cut are its own) is always a draw of its own.
//
// Order: opaque instances near to far inside a batch and batches by their nearest instance,
// so the depth test throws away what is hidden before it is shaded; transparent ones far to
// near, where only neighbours that look the same merge, so blending stays in order. Shadow
// casters group by mesh and mirroring alone (the depth map has no colour).
//
// No GL here: the renderer uploads `instances` and issues one draw per batch.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;
class MeshRenderer;

// One renderer to draw, gathered and culled by the renderer.
struct MeshDraw {
    const MeshRenderer* renderer = nullptr;
    Mat4 model{1.0f};
    float distance = 0;       // units from the eye to the centre of its bounds
    std::uint8_t lights = 0;  // bit i: the frame's point light i can reach it
};

// One instance as the mesh program reads it (attribute locations 3 to 11, in this order).
struct MeshInstance {
    Mat4 model;
    glm::mat3 normalMatrix;  // inverse transpose of the model's 3 x 3 part
    Color color;             // the material's colour
    Vec3 emission;           // the material's emission, added after lighting
};
static_assert(sizeof(MeshInstance) == (16 + 9 + 4 + 3) * sizeof(float), "tightly packed");

struct MeshBatch {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    const Material* material = nullptr;  // the first instance's: shader, texture, dissolve
    bool mirrored = false;               // negative scale: the triangles wind the other way round
    std::uint8_t lights = 0;  // the point lights that reach its instances (MeshDraw::lights)
    int firstInstance = 0;    // into the pass's instances
    int instanceCount = 0;
};

enum class MeshPass { Opaque, Transparent, ShadowCasters };

// Appends the batches of `draws` (reordered in place) to `batches` and their instances to
// `instances`. `maxInstances` caps a batch (1 draws every renderer on its own, as a check).
void BuildMeshBatches(MeshPass pass, std::vector<MeshDraw>& draws, std::vector<MeshBatch>& batches,
                      std::vector<MeshInstance>& instances, int maxInstances = 1 << 20);

}  // namespace engine
