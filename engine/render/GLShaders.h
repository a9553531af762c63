#pragma once
// The renderer's GLSL 3.30 programs and a small compile helper. Uniform locations are
// looked up by name once per program.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Compiles and links; false (and a debug-log line with the driver's message) on failure.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);  // -1 if the program has no such uniform
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// Lit, flat-shaded meshes with fog, drawn instanced (MeshBatches.h); the fragment part
// comes in two builds, with and without the dissolve cut.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;  // without its #version line
std::string MeshFragmentSource(bool dissolve);
// Coloured, textured triangles: particles, trails, 3D text, and the 2D screen layers.
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;
// Depth only: the sun's shadow map.
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
// Edge smoothing of a drawn picture (uScene) on its way to the window, from one
// full-screen triangle, where multisampling is too dear.
extern const char* const kFullScreenVertexShader;
extern const char* const kSmoothEdgesFragmentShader;
// A picture stretched into the window as it is.
extern const char* const kStretchFragmentShader;
// The sky gradient behind everything, from one full-screen triangle.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace engine
