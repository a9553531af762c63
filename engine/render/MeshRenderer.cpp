/*
 * Mesh renderers list themselves for the renderer on waking and leave on destruction, which does
 * nothing for one that never woke.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderInstances.h"

namespace engine {

MeshRenderer::~MeshRenderer() { RenderInstances<MeshRenderer>::Leave(this); }

void MeshRenderer::Awake() { RenderInstances<MeshRenderer>::Join(this); }

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh, PrimitiveMeshNames());
    t.Field("material", &MeshRenderer::material);
}

}  // namespace engine
