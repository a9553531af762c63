#include "engine/render/GLShaders.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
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

bool GLProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(id_, sizeof text - 1, nullptr, text);
        Log(std::string("render: the ") + name + " program does not link: " + text);
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

GLint GLProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, location);
    return location;
}

const char* const kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform mat4 uShadowMatrix;  // world to shadow-map texture space (0..1, depth 0..1)
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vMeshUv;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Looking the shadow up a little off the surface keeps faces from shadowing themselves.
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * 0.04, 1.0);
    // Pictures are stored top row first; mesh uvs count v from the bottom.
    vec2 uv = vec2(aUv.x, 1.0 - aUv.y);
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
    vMeshUv = uv;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vMeshUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform bool uLit;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform bool uDissolve;
uniform sampler2D uDissolveTexture;
uniform vec2 uDissolveOffset;
uniform float uDissolvePower;
uniform float uDissolveEdge;
uniform vec3 uDissolveEdgeColor;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map, in texture units
out vec4 fragColor;
// The share of sunlight reaching this point: four filtered taps of the sun's depth map,
// fading out towards the map's edge.
float Sunlit() {
    if (!uShadows) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    vec2 edge = abs(p.xy - 0.5);
    if (max(edge.x, edge.y) > 0.5 || p.z > 1.0) return 1.0;
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z));
    float fade = smoothstep(0.4, 0.5, max(edge.x, edge.y));
    return mix(lit * 0.25, 1.0, fade);
}
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 emission = uEmission;
    if (uDissolve) {
        // The noise is spread evenly over 0..1, so power / 0.65 is the share still shown.
        float n = texture(uDissolveTexture, vMeshUv + uDissolveOffset).r;
        float keep = uDissolvePower / 0.65;
        if (n >= keep) discard;
        if (n > keep - uDissolveEdge) emission += uDissolveEdgeColor * 2.0;
    }
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 light = vec3(1.0);
    if (uLit) {
        light = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
        float facing = dot(normal, -uSunDirection);
        light += uSunColor * max(facing, 0.0) * (facing > 0.0 ? Sunlit() : 1.0);
        // A little sky light on the edges turned away from the eye lifts shapes off the
        // background.
        float rim = 1.0 - max(dot(normal, normalize(uCameraPosition - vWorld)), 0.0);
        light += uAmbientSky * (rim * rim * rim * 0.35);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float distance = max(length(toLight), 1e-4);
            float fade = clamp(1.0 - distance / uPointPositionRange[i].w, 0.0, 1.0);
            float facing = max(dot(normal, toLight / distance), 0.0) * 0.8 + 0.2;
            light += uPointColor[i] * fade * fade * facing;
        }
    }
    vec3 color = base.rgb * light + emission;
    if (uFog) {
        float f = clamp((length(vWorld - uCameraPosition) - uFogRange.x) /
                        max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
)";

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
uniform bool uOutlinedText;  // R: the letters, A: letters and outline
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uOutlinedText) {
        float alpha = t.a * mix(uOutlineColor.a, 1.0, t.r);
        fragColor = vec4(mix(uOutlineColor.rgb, vColor.rgb, t.r), alpha * vColor.a);
    } else {
        fragColor = t * vColor;
    }
}
)";

const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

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
