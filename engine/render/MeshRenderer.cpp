#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh, PrimitiveMeshNames());
    t.Field("material", &MeshRenderer::material);
}

}  // namespace engine
