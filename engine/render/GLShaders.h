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

// What a mesh program works out for each pixel, fixed when it is built. A software
// rasteriser runs both sides of every branch, even one on a uniform, so each choice a batch
// of meshes makes (a picture, lighting, shadow taps, lamps, fog) is a program of its own
// instead of a uniform the shader tests.
struct MeshShading {
    static constexpr int kMaxPointLights = 8;
    static constexpr int kCount = 2 * 2 * 2 * 3 * (kMaxPointLights + 1) * 2;  // Index() values

    bool dissolve = false;  // the dissolve cut (the program discards)
    bool textured = false;  // the material's picture is looked up
    bool lit = true;        // false: colour and emission as they are
    int shadowTaps = 0;     // sun shadow look-ups: 0, 1 or 4 (each filters 2 x 2)
    int pointLights = 0;    // lamps added, 0 to kMaxPointLights
    bool fog = false;

    // 0 .. kCount - 1; what a program without lighting ignores counts as none.
    int Index() const;
    std::string Name() const;  // for the driver's messages
};

// Lit, flat-shaded meshes with fog, drawn instanced (MeshBatches.h).
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;  // without its #version line and choices
std::string MeshFragmentSource(const MeshShading& shading);
// Coloured, textured triangles: particles, trails and the 2D screen layers; 3D text (its
// letters in R, letters and outline in A) has a program of its own.
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;
extern const char* const kOutlinedTextFragmentShader;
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
