/*
 * Turns GLSL text into linked OpenGL programs and holds the text of the shaders for meshes,
 * sprites, outlined letters, shadows, the sky and full-screen passes. A MeshShading picks one
 * variant of the mesh shader: its index is the renderer's slot for that program, and its choices
 * become #define lines in front of the shared fragment source. The source then goes through
 * compiling and linking, and uniform locations are looked up by name on the linked program and
 * kept. The index and the #define lines must group settings alike, or two different shaders would
 * claim one slot. Everything that touches a program needs the GL context current.
 */
#include "engine/render/GLShaders.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Gives back a shader the caller must delete, or 0 after logging the driver's message. The name
// only serves that log line.
GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed char keeps the text terminated even when the driver reports a log
        // length of 0; data() then points at an empty string.
        std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log(std::string("render: the ") + name + " shader does not compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

// True only when both shaders compile and the program links; each failure path logs the reason and
// frees what was made so far. The sources are compiled before either result is looked at, so one
// failed build reports the errors of both.
bool GLProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) {
        // One of the two may have compiled, and nothing else holds its name, so it has to be freed
        // here.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Detached, the compiled shaders are freed now instead of living as long as the program.
    glDetachShader(id_, vs);
    glDetachShader(id_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        // One byte less than the buffer is offered, so the last zero stays in place and a longer
        // message is cut off.
        glGetProgramInfoLog(id_, sizeof text - 1, nullptr, text);
        Log(std::string("render: the ") + name + " program does not link: " + text);
        glDeleteProgram(id_);
        // With the id back at 0 the destructor does not delete the same program a second time.
        id_ = 0;
        return false;
    }
    return true;
}

// Asks the driver once per name and answers from the map afterwards. A name the linker dropped,
// such as a lamp array in a variant without lamps, gives -1, which is kept too; glUniform calls
// ignore location -1, so callers may set it regardless. Call it only after a successful Build,
// since a location belongs to the linked program.
GLint GLProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

// Packs the choices into one number, each step multiplying by how many values the next choice has,
// so different variants never collide. Were kMaxPointLights 8, a textured, lit, fogged mesh with 4
// taps and 3 lamps would go 0, 1, 3, then 3*3+2 = 11, 11*9+3 = 102 and 102*2+1 = 205. A new choice
// needs its own factor here, a matching MeshShading::kCount and a #define in MeshFragmentSource.
int MeshShading::Index() const {
    const bool shaded = lit;
    // Four or more taps give 2, one to three give 1, none gives 0. Unlit meshes count as having no
    // taps and no lamps, so settings that cannot change their picture do not cost extra programs.
    const int taps = !shaded ? 0 : shadowTaps >= 4 ? 2 : shadowTaps > 0 ? 1 : 0;
    const int lamps = shaded ? std::clamp(pointLights, 0, kMaxPointLights) : 0;
    int i = dissolve ? 1 : 0;
    i = i * 2 + (textured ? 1 : 0);
    i = i * 2 + (lit ? 1 : 0);
    i = i * 3 + taps;
    i = i * (kMaxPointLights + 1) + lamps;
    return i * 2 + (fog ? 1 : 0);
}

// A description for people, not a key: taps and lamps are printed as given, without the grouping
// and clamping of Index(), so 3 taps reads as 3 though the shader takes one.
std::string MeshShading::Name() const {
    std::string name = dissolve ? "dissolving mesh" : "mesh";
    if (textured) name += ", textured";
    if (!lit) return name + ", unlit";
    name += ", " + std::to_string(shadowTaps) + " shadow taps, " + std::to_string(pointLights) +
            " lamps";
    return fog ? name + ", fog" : name;
}

// The #version line has to come before everything but comments and blank space, so it is written
// here ahead of the #defines, and kMeshFragmentShader carries none of its own.
std::string MeshFragmentSource(const MeshShading& s) {
    std::string source = "#version 330 core\n";
    const auto define = [&](const char* name, int value) {
        source += std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    // The bools become 0 or 1, which is what #if tests. In a dissolving variant, power 0.325 gives
    // keep 0.5: noise 0.6 is discarded, and with an edge of 0.1 noise 0.45 glows because it lies
    // above 0.4.
    define("DISSOLVE", s.dissolve);
    define("TEXTURED", s.textured);
    // Without LIT the light stays at 1, so the base colour shows unchanged apart from emission and
    // fog. With it, the normal is flipped on back faces, so both sides of a thin mesh are lit
    // properly.
    define("LIT", s.lit);
    // Must split the tap counts just as Index() does. In the shader, a point 0.45 from the map's
    // centre along one axis is halfway through the fade from 0.4 to 0.5, so it gets half the
    // shadow's strength.
    define("SHADOW_TAPS", s.lit ? (s.shadowTaps >= 4 ? 4 : s.shadowTaps > 0 ? 1 : 0) : 0);
    // The clamp keeps the shader's loop inside its lamp arrays. Lamp light falls with the square
    // of the fade: at distance 5 of a range of 10 the fade is 0.5 and a quarter of the light is
    // left. Faces turned away still get a fifth of what a facing one gets.
    define("POINT_LIGHTS", s.lit ? std::clamp(s.pointLights, 0, MeshShading::kMaxPointLights) : 0);
    // Fog applies to unlit meshes as well, which is why Index() keeps it apart from lit. With a
    // range of 10 to 30, a point 20 away is half fog colour.
    define("FOG", s.fog);
    return source + kMeshFragmentShader;
}

// One vertex shader serves all the mesh variants, so its outputs must match the fragment shader's
// inputs in type and flatness. The v flip comes before the uv transform: v 0.25 becomes 0.75, and
// scale 2 with offset 0.5 makes it 2.0. vMeshUv skips the transform, so the dissolve noise does
// not follow the texture's tiling.
const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance (MeshInstance): locations 3-6, 7-9, 10 and 11.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform mat4 uShadowMatrix;  // world to shadow-map texture space (0..1, depth 0..1)
out vec3 vWorld;
out vec2 vUv;
out vec2 vMeshUv;
out vec3 vShadow;
// Every face of a mesh has vertices of its own with the face's normal, so the normal, the
// colour and the emission are the same all over a triangle: nothing to interpolate.
flat out vec3 vNormal;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(aNormalMatrix * aNormal);
    // Looking the shadow up a little off the surface keeps faces from shadowing themselves.
    // The sun's projection is orthographic, so w stays 1.
    vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * 0.04, 1.0)).xyz;
    // Pictures are stored top row first; mesh uvs count v from the bottom.
    vec2 uv = vec2(aUv.x, 1.0 - aUv.y);
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
    vMeshUv = uv;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

// Without DISSOLVE the program never discards, so the depth test can reject hidden
// fragments before they are shaded (a software rasteriser then skips most of the overdraw).
// The choices of MeshShading come as DISSOLVE, TEXTURED, LIT, SHADOW_TAPS, POINT_LIGHTS and
// FOG.
const char* const kMeshFragmentShader = R"(
in vec3 vWorld;
in vec2 vUv;
in vec2 vMeshUv;
in vec3 vShadow;
flat in vec3 vNormal;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform sampler2D uTexture;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#if DISSOLVE
uniform sampler2D uDissolveTexture;
uniform vec2 uDissolveOffset;
uniform float uDissolvePower;
uniform float uDissolveEdge;
uniform vec3 uDissolveEdgeColor;
#endif
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map, in texture units
out vec4 fragColor;
#if SHADOW_TAPS > 0
// The share of sunlight reaching this point: one or four filtered taps of the sun's depth
// map, fading out towards the map's edge.
float Sunlit() {
    vec3 p = vShadow;
    vec2 edge = abs(p.xy - 0.5);
    if (max(edge.x, edge.y) > 0.5 || p.z > 1.0) return 1.0;
#if SHADOW_TAPS == 4
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z));
    lit *= 0.25;
#else
    float lit = texture(uShadowMap, p);
#endif
    float fade = smoothstep(0.4, 0.5, max(edge.x, edge.y));
    return mix(lit, 1.0, fade);
}
#endif
void main() {
    vec4 base = vColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 emission = vEmission;
#if DISSOLVE
    // The noise is spread evenly over 0..1, so power / 0.65 is the share still shown.
    float n = texture(uDissolveTexture, vMeshUv + uDissolveOffset).r;
    float keep = uDissolvePower / 0.65;
    if (n >= keep) discard;
    if (n > keep - uDissolveEdge) emission += uDissolveEdgeColor * 2.0;
#endif
    vec3 light = vec3(1.0);
#if LIT
    vec3 normal = gl_FrontFacing ? vNormal : -vNormal;
    light = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    float facing = dot(normal, -uSunDirection);
#if SHADOW_TAPS > 0
    light += uSunColor * max(facing, 0.0) * (facing > 0.0 ? Sunlit() : 1.0);
#else
    light += uSunColor * max(facing, 0.0);
#endif
    // A little sky light on the edges turned away from the eye lifts shapes off the
    // background.
    float rim = 1.0 - max(dot(normal, normalize(uCameraPosition - vWorld)), 0.0);
    light += uAmbientSky * (rim * rim * rim * 0.35);
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPositionRange[i].xyz - vWorld;
        float distance = max(length(toLight), 1e-4);
        float fade = clamp(1.0 - distance / uPointPositionRange[i].w, 0.0, 1.0);
        float facing = max(dot(normal, toLight / distance), 0.0) * 0.8 + 0.2;
        light += uPointColor[i] * fade * fade * facing;
    }
#endif
#endif
    vec3 color = base.rgb * light + emission;
#if FOG
    float f = clamp((length(vWorld - uCameraPosition) - uFogRange.x) /
                    max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
#endif
    fragColor = vec4(color, base.a);
}
)";

// There is no model matrix: vertices arrive already placed, and the one matrix decides whether
// they lie in the scene or on the screen. Locations 0 to 2 follow the order of SpriteVertex.
const char* const kSpriteVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Red blends from the outline's colour to the vertex colour. With red 0.5, alpha 1 and an outline
// alpha of 0.6, the result is 0.8 before the vertex alpha, which fades letters and outline
// together.
const char* const kOutlinedTextFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;  // R: the letters, A: letters and outline
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    float alpha = t.a * mix(uOutlineColor.a, 1.0, t.r);
    fragColor = vec4(mix(uOutlineColor.rgb, vColor.rgb, t.r), alpha * vColor.a);
}
)";

// Position and model matrix sit at the same locations as in the mesh vertex shader, so the same
// vertex and instance layout can feed both.
const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;  // per instance
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Depth is written without any output from here. There is no dissolve test, so whatever is drawn
// with this program casts its whole shape.
const char* const kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

// Three vertices made from gl_VertexID alone: (-1,-1), (3,-1) and (-1,3), one triangle that covers
// the whole view without a diagonal seam. The uvs run to 2 at the far corners, which makes them
// exactly 0 to 1 across the visible part. The core profile still wants a vertex array bound for
// the draw, even an empty one.
const char* const kFullScreenVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Fast approximate anti-aliasing: where the brightness changes across a pixel, blend along
// the edge's direction (found from the four diagonal neighbours) by up to 8 pixels; the
// wider blend is kept unless it brings in a brightness from beyond the neighbourhood. Flat
// areas (most of the screen) keep their own pixel and stop after five look-ups. A picture
// smaller than the window (uStretched) is stretched to it on the way.
const char* const kSmoothEdgesFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;  // one pixel of the picture, in texture units
uniform bool uStretched;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // Exactly this pixel, unless the picture is stretched.
    vec3 middle = uStretched ? texture(uScene, vUv).rgb
                             : texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
    float lumaNW = Luma(texture(uScene, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float lumaNE = Luma(texture(uScene, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float lumaSW = Luma(texture(uScene, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float lumaSE = Luma(texture(uScene, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float lumaM = Luma(middle);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(1.0 / 32.0, lumaMax / 8.0)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    vec2 dir = vec2((lumaSW + lumaSE) - (lumaNW + lumaNE), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                       texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 wide = near * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb +
                                     texture(uScene, vUv + dir * 0.5).rgb);
    float lumaWide = Luma(wide);
    fragColor = vec4((lumaWide < lumaMin || lumaWide > lumaMax) ? near : wide, 1.0);
}
)";

// The scene's picture stretched into the window as it is (the fast level's way).
const char* const kStretchFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

// The same oversized triangle, but at depth 0.9999: behind nearly everything in the scene, yet
// just nearer than a depth buffer cleared to 1, so it passes even a strict less-than test where
// nothing was drawn.
const char* const kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Carries each pixel back to the far plane and takes the direction from the camera to it; the
// division by w undoes the perspective. Both gradients start at the horizon colour when dir.y is
// 0, so no seam shows, and the ground colour is reached in full at dir.y = -1/6. The sun's
// direction is the way its light travels, hence the minus; power 600 makes the small disc and
// power 12 the wide glow.
const char* const kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 color = dir.y > 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55))
                             : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    color += uSunColor * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine
