/*
 * Draws a fixed count of lit triangles with SDL2 and OpenGL and times the frames. The constructor
 * opens the window and makes the context current, then Build compiles the programs, fills the
 * static buffers, creates the render targets and works out the camera and sun matrices once. Each
 * Frame then moves the clock, uploads the box positions, fills the depth map, lights the scene
 * against it and copies the result to the window. DrawAll serves both scene passes, so shadows and
 * picture share the same geometry. Run repeats Frame and needs ok() to be true first.
 */
#pragma once
// The yardstick of the drawn benchmarks: a plain SDL2 + OpenGL 3.3 program, written with
// nothing of ours, that draws a given number of lit triangles the straightforward way a
// small game would. Boxes (12 triangles each) stand in rows on a ground plane in front of
// the camera, drawn instanced from a per-frame instance buffer; a 1024 x 1024 sun depth map
// (four filtered taps), a hemisphere ambient, four point lights and fog light them; the
// picture is drawn off screen and a full-screen pass (edge smoothing, as ours) puts it in
// the window. Vertical sync is off and every frame ends in glFinish, as in the game's
// benchmark, so the figure is the machine's.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench_raw {

// Owns the window, the context and the GL objects made in it, hence no copying. Frame and Run make
// GL calls without testing ok_, so call them only after ok() returns true and with this context
// current on the calling thread.
class RawLitScene {
public:
    // Opens its own window of `width` x `height`; ok() says whether it could.
    RawLitScene(int width, int height, int triangles) : width_(width), height_(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // SDL reads these attributes when the window and context are created, so they have to be
        // set before SDL_CreateWindow. Multisampling is off because edges are smoothed in the last
        // pass. An early return from here on leaves ok_ false, and the destructor releases what
        // was made so far.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window_ = SDL_CreateWindow("raw lit scene", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window_) return;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_SetSwapInterval(0);
        // Two triangles go to the ground and the rest is rounded up to whole boxes. Asking for 100
        // gives (98 + 11) / 12 = 9 boxes, and triangles() then reports 110, so compare results by
        // triangles() and not by the number asked for. A request of 2 or fewer leaves just the
        // ground.
        boxes_ = triangles > 2 ? (triangles - 2 + 11) / 12 : 0;
        ok_ = Build();
    }
    ~RawLitScene() {
        // GL ignores the name 0 in these deletes, so a Build that stopped half way is released
        // correctly too. The objects go while their context still exists and is current, then the
        // context, then the window it was made for.
        if (context_) {
            glDeleteProgram(lit_);
            glDeleteProgram(depth_);
            glDeleteProgram(post_);
            glDeleteBuffers(1, &boxVbo_);
            glDeleteBuffers(1, &groundVbo_);
            glDeleteBuffers(1, &instanceVbo_);
            glDeleteVertexArrays(1, &boxVao_);
            glDeleteVertexArrays(1, &groundVao_);
            glDeleteVertexArrays(1, &emptyVao_);
            glDeleteFramebuffers(1, &shadowFbo_);
            glDeleteFramebuffers(1, &sceneFbo_);
            glDeleteTextures(1, &shadowMap_);
            glDeleteTextures(1, &sceneColor_);
            glDeleteRenderbuffers(1, &sceneDepth_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
    }
    RawLitScene(const RawLitScene&) = delete;
    RawLitScene& operator=(const RawLitScene&) = delete;

    bool ok() const { return ok_; }
    int triangles() const { return boxes_ * 12 + 2; }

    // Frames a second over `frames` frames drawn back to back.
    double Run(int frames) {
        // These frames run before the clock starts but still advance time_, so the measured
        // stretch begins ten steps into the animation.
        for (int i = 0; i < 10; ++i) Frame();  // programs compiled, caches warm
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) Frame();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The lower bound keeps the division defined if the clock shows no time passed; with
        // `frames` at 0 the result is 0.
        return frames / std::max(s, 1e-9);
    }

    // Sets nearly all the state it relies on afresh, since the last pass of one frame leaves depth
    // testing off and the scene's colour texture on unit 0 for the next.
    void Frame() {
        SDL_Event e;
        // Emptying the queue keeps the window responsive to the system. The events are dropped, so
        // closing the window or pressing a key has no effect on the run.
        while (SDL_PollEvent(&e)) {
        }
        // A fixed step and not the wall clock, so the n-th frame shows the same scene on a fast
        // machine as on a slow one.
        time_ += 1.0f / 60;
        UploadInstances();
        // The sun's depth map.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, kShadow, kShadow);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // Pushes the stored depths a little away from the sun, more on steeply slanted faces, so
        // that a lit face does not shadow itself in stripes. It is switched off again before the
        // lit pass, whose depths must not be shifted.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(depth_);
        glUniformMatrix4fv(glGetUniformLocation(depth_, "uViewProjection"), 1, GL_FALSE, sunVp_);
        DrawAll(depth_);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // The lit scene, off screen.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glViewport(0, 0, width_, height_);
        glClearColor(0.6f, 0.72f, 0.85f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(lit_);
        glUniformMatrix4fv(glGetUniformLocation(lit_, "uViewProjection"), 1, GL_FALSE, cameraVp_);
        glUniformMatrix4fv(glGetUniformLocation(lit_, "uShadowMatrix"), 1, GL_FALSE, shadowTex_);
        // Four vec4 in a row, matching uPoint: position, then range. The lights sit about x = -9,
        // -3, 3 and 9, sway one unit to either side, and move between z = 3 and z = 9; adding i
        // puts them out of step with one another.
        float lights[16];
        for (int i = 0; i < 4; ++i) {
            lights[i * 4 + 0] = -9.0f + 6.0f * i + std::sin(time_ + i);
            lights[i * 4 + 1] = 1.5f;
            lights[i * 4 + 2] = 6.0f + 3.0f * std::cos(time_ * 0.7f + i);
            lights[i * 4 + 3] = 7.0f;
        }
        glUniform4fv(glGetUniformLocation(lit_, "uPoint"), 4, lights);
        // Both samplers were pointed at unit 0 in Build, so the shadow map has to be bound again
        // each frame before the lit pass, and the scene colour after it.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        DrawAll(lit_);
        // The full-screen pass into the window.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(post_);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        // The core profile refuses to draw without a vertex array bound, even though this shader
        // builds its three corners from gl_VertexID alone. The triangle covers the whole window,
        // so no clear is needed, and it is wound counter-clockwise, so the culling still enabled
        // keeps it.
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Waits until the GPU has done the work, so the time Run measures includes the drawing and
        // not only the queuing of commands.
        glFinish();
        SDL_GL_SwapWindow(window_);
    }

private:
    static constexpr int kShadow = 1024;

    // `program` must already be in use, because glUniform1i writes to the current program.
    // uInstanced is set before each draw since the value stays with the program: after the boxes
    // it is still 1 when the next frame's ground comes.
    void DrawAll(GLuint program) {
        glUniform1i(glGetUniformLocation(program, "uInstanced"), 0);
        glBindVertexArray(groundVao_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        if (boxes_ == 0) return;
        glUniform1i(glGetUniformLocation(program, "uInstanced"), 1);
        glBindVertexArray(boxVao_);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 36, boxes_);
    }

    // Rows of boxes on a 30 x 30 square in front of the camera, each turning a little.
    void UploadInstances() {
        instances_.resize(static_cast<std::size_t>(boxes_) * 4);
        // The smallest square grid that holds the boxes. Ten boxes give side 4 and step 7.5, so
        // box 9 lands in column 1, row 2, at x = -3.75, z = 20.75. The lower bound of 1 avoids
        // dividing by zero without boxes. Above 900 boxes the step falls below a box's width and
        // neighbours overlap.
        const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(boxes_))));
        const float step = 30.0f / side;
        for (int i = 0; i < boxes_; ++i) {
            float* d = &instances_[static_cast<std::size_t>(i) * 4];
            d[0] = -15.0f + step * (static_cast<float>(i % side) + 0.5f);
            d[1] = 0.5f;
            d[2] = 2.0f + step * (static_cast<float>(i / side) + 0.5f);
            d[3] = time_ + static_cast<float>(i) * 0.37f;  // turn about y
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Replaces the whole store each frame, which lets the driver hand out fresh memory instead
        // of waiting on the old one. The box vertex array refers to the buffer by name, so its
        // attribute setup stays valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                     instances_.data(), GL_STREAM_DRAW);
    }

    // Prints the log on failure but still returns the shader; the failure then shows up as a
    // failed link, which Link turns into 0 and Build into false.
    static GLuint Compile(GLenum kind, const char* source) {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
            std::fprintf(stderr, "raw lit scene: %s\n", log);
        }
        return s;
    }
    static GLuint Link(const char* vs, const char* fs) {
        GLuint p = glCreateProgram();
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        // Attached shaders are only marked here and are freed together with the program.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        return ok ? p : 0;
    }

    // Column-major 4 x 4 helpers, enough for a look-at and two projections.
    static void Multiply(const float* a, const float* b, float* out) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += a[k * 4 + r] * b[c * 4 + k];
                out[c * 4 + r] = s;
            }
    }
    // Builds a right-handed view matrix that looks down its own -z. The eye and target must differ
    // and must not lie straight above one another, or a length of zero is divided by. For the
    // camera, which looks towards +z, s comes out as (-1, 0, 0): world +x appears on the left of
    // the picture.
    static void LookAt(const float eye[3], const float at[3], float* m) {
        float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
        const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        for (float& v : f) v /= fl;
        const float up[3] = {0, 1, 0};
        float s[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2],
                      f[0] * up[1] - f[1] * up[0]};
        const float sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
        for (float& v : s) v /= sl;
        const float u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                            s[0] * f[1] - s[1] * f[0]};
        const float r[16] = {s[0],
                             u[0],
                             -f[0],
                             0,
                             s[1],
                             u[1],
                             -f[1],
                             0,
                             s[2],
                             u[2],
                             -f[2],
                             0,
                             -(s[0] * eye[0] + s[1] * eye[1] + s[2] * eye[2]),
                             -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]),
                             f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2],
                             1};
        for (int i = 0; i < 16; ++i) m[i] = r[i];
    }

    // Needs the context current. A false return may leave some objects made, which the destructor
    // then frees; the order below matters where GL binds state to whatever object is current.
    bool Build() {
        // Used by the lit and the depth program alike, so both passes place the boxes identically.
        // The turn is a pure rotation, so the normal can use the same matrix. The shadow lookup
        // starts 0.04 along the normal, a second guard against faces shadowing themselves. Green
        // follows the turn: at w = 5, fract(0.5) gives 0.35 + 0.15 = 0.5.
        static const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aInstance;  // x, y, z, turn
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform bool uInstanced;
out vec3 vWorld;
out vec3 vShadow;
flat out vec3 vNormal;
flat out vec3 vColor;
void main() {
    vec3 p = aPosition, n = aNormal;
    vColor = vec3(0.45, 0.5, 0.42);
    if (uInstanced) {
        float c = cos(aInstance.w), s = sin(aInstance.w);
        mat3 turn = mat3(c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c);
        p = turn * p + aInstance.xyz;
        n = turn * n;
        vColor = vec3(0.7, 0.35 + 0.3 * fract(aInstance.w * 0.1), 0.3);
    }
    vWorld = p;
    vNormal = n;
    vShadow = (uShadowMatrix * vec4(p + n * 0.04, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";
        // The four shadow taps sum to 0..4, hence the 0.25. A point light at half its range has
        // fade 0.5 and so gives a quarter of its strength, and faces turned away still get a fifth
        // of that. Fog runs from 25 to 140 units, half at 82.5. The 1024 repeats kShadow and the
        // fog's origin repeats `eye` below, so change them together.
        static const char* kLit = R"(#version 330 core
in vec3 vWorld;
in vec3 vShadow;
flat in vec3 vNormal;
flat in vec3 vColor;
uniform sampler2DShadow uShadowMap;
uniform vec4 uPoint[4];  // position, range
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 sun = normalize(vec3(0.3, -1.0, 0.4));
    vec3 light = mix(vec3(0.28, 0.25, 0.22), vec3(0.55, 0.6, 0.7), n.y * 0.5 + 0.5);
    float facing = max(dot(n, -sun), 0.0);
    float lit = 0.0;
    float t = 1.0 / 1024.0;
    lit += texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, -0.5) * t, vShadow.z));
    lit += texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, -0.5) * t, vShadow.z));
    lit += texture(uShadowMap, vec3(vShadow.xy + vec2(-0.5, 0.5) * t, vShadow.z));
    lit += texture(uShadowMap, vec3(vShadow.xy + vec2(0.5, 0.5) * t, vShadow.z));
    light += vec3(1.0, 0.95, 0.85) * facing * lit * 0.25;
    for (int i = 0; i < 4; ++i) {
        vec3 to = uPoint[i].xyz - vWorld;
        float d = max(length(to), 1e-4);
        float fade = clamp(1.0 - d / uPoint[i].w, 0.0, 1.0);
        light += vec3(1.0, 0.6, 0.3) * fade * fade * (max(dot(n, to / d), 0.0) * 0.8 + 0.2);
    }
    vec3 color = vColor * light;
    float fog = clamp((length(vWorld - vec3(0.0, 6.0, -12.0)) - 25.0) / 115.0, 0.0, 1.0);
    fragColor = vec4(mix(color, vec3(0.78, 0.86, 0.92), fog), 1.0);
}
)";
        // Empty because the depth pass has no colour target; the depth is written from gl_Position
        // without help from the shader.
        static const char* kDepth = R"(#version 330 core
void main() {}
)";
        static const char* kFullScreen = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
        // Compares the brightness of the pixel with four taps half a texel off its corners. Low
        // contrast keeps the pixel: with hi = 0.8 the threshold is 0.1. Otherwise it blurs along
        // the edge, reaching at most 4 texels per axis. The wider blend b is given up for a when
        // its brightness leaves the range lo..hi, a sign that it took in something beyond the
        // edge.
        static const char* kPost = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uScene, vUv).rgb;
    float nw = Luma(texture(uScene, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float ne = Luma(texture(uScene, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float sw = Luma(texture(uScene, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float se = Luma(texture(uScene, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float lm = Luma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se))), hi = max(lm, max(max(nw, ne), max(sw, se)));
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb +
                               texture(uScene, vUv + dir * 0.5).rgb);
    float lb = Luma(b);
    fragColor = vec4(hi - lo < max(1.0 / 32.0, hi / 8.0) ? m : ((lb < lo || lb > hi) ? a : b), 1.0);
}
)";
        lit_ = Link(kVertex, kLit);
        depth_ = Link(kVertex, kDepth);
        post_ = Link(kFullScreen, kPost);
        if (!lit_ || !depth_ || !post_) return false;
        glUseProgram(post_);
        glUniform1i(glGetUniformLocation(post_, "uScene"), 0);
        glUniform2f(glGetUniformLocation(post_, "uTexel"), 1.0f / width_, 1.0f / height_);

        // A unit box standing on y = 0, faces wound clockwise seen from outside as ours are
        // not: counter-clockwise, GL's default front.
        std::vector<float> box;
        const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const auto& f : n) {
            // Two axes across the face, chosen so u x v = n.
            float u[3] = {f[1], f[2], f[0]}, v[3];
            v[0] = f[1] * u[2] - f[2] * u[1];
            v[1] = f[2] * u[0] - f[0] * u[2];
            v[2] = f[0] * u[1] - f[1] * u[0];
            // Two triangles per face, so 6 x 6 = 36 vertices of six floats, the count DrawAll
            // passes. For the face (1, 0, 0), u is (0, 0, 1) and v is (0, -1, 0); corner (-1, -1)
            // becomes (0.5, 0.5, -0.5), then y is raised to 1.
            const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                for (int k = 0; k < 3; ++k)
                    box.push_back(0.5f * (f[k] + c[0] * u[k] + c[1] * v[k]) + (k == 1 ? 0.5f : 0));
                box.insert(box.end(), {f[0], f[1], f[2]});
            }
        }
        // Same layout as the box, position then normal, and wound to face up, or back-face culling
        // would remove it.
        const float ground[] = {-60, 0, -20, 0, 1, 0, -60, 0, 140, 0, 1, 0, 60, 0, 140, 0, 1, 0,
                                -60, 0, -20, 0, 1, 0, 60,  0, 140, 0, 1, 0, 60, 0, -20, 0, 1, 0};
        glGenVertexArrays(1, &boxVao_);
        glGenVertexArrays(1, &groundVao_);
        glGenVertexArrays(1, &emptyVao_);
        glGenBuffers(1, &boxVbo_);
        glGenBuffers(1, &groundVbo_);
        glGenBuffers(1, &instanceVbo_);
        // Stride 24 is six floats, with the normal 12 bytes in. Each pointer call records the
        // buffer bound at that moment, and the vertex array stays bound on return, which the
        // instance setup after the first call depends on.
        const auto layout = [](GLuint vao, GLuint vbo, const void* data, GLsizeiptr bytes) {
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        };
        layout(boxVao_, boxVbo_, box.data(), static_cast<GLsizeiptr>(box.size() * sizeof(float)));
        // Must come between the two layout calls, while the box's vertex array is still bound. The
        // divisor makes attribute 2 advance once per box and not once per vertex.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
        glVertexAttribDivisor(2, 1);
        layout(groundVao_, groundVbo_, ground, sizeof ground);
        glVertexAttrib4f(2, 0, 0, 0, 0);
        glBindVertexArray(0);

        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadow, kShadow, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a lookup through sampler2DShadow return the result of the depth comparison rather
        // than the stored depth. With linear filtering, one tap can then blend neighbouring
        // comparisons.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        // Without a colour attachment, OpenGL 3.3 reports the framebuffer incomplete unless its
        // draw and read buffers are set to none.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;

        glGenTextures(1, &sceneColor_);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps, which this texture lacks, and would leave
        // it unusable for sampling. Linear filtering also gives the smoothing pass its in-between
        // taps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &sceneDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glGenFramebuffers(1, &sceneFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  sceneDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        // The camera a little above the ground looking over the boxes; the sun from above.
        const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
        // A vertical field of view of 60 degrees: 1 / tan(30) is about 1.73. Dividing by the
        // aspect ratio in the matrix keeps shapes undistorted in a wide window.
        const float f = 1.0f / std::tan(0.5f * 60.0f * 3.14159265f / 180.0f);
        const float nearZ = 0.1f, farZ = 200.0f;
        const float projection[16] = {f / aspect,
                                      0,
                                      0,
                                      0,
                                      0,
                                      f,
                                      0,
                                      0,
                                      0,
                                      0,
                                      (farZ + nearZ) / (nearZ - farZ),
                                      -1,
                                      0,
                                      0,
                                      2 * farZ * nearZ / (nearZ - farZ),
                                      0};
        float view[16];
        const float eye[3] = {0, 6, -12}, at[3] = {0, 0, 12};
        LookAt(eye, at, view);
        Multiply(projection, view, cameraVp_);
        const float sunEye[3] = {-9, 30, -12}, sunAt[3] = {0, 0, 15};
        LookAt(sunEye, sunAt, view);
        // The depth map covers 27 units to each side of the sun's axis, about 0.053 units a texel,
        // and 80 units of depth from the sun's eye. A point 40 units in front of it gets -2 / 80 *
        // -40 - 1 = 0, the middle of the range.
        const float r = 27, depth = 80;
        const float ortho[16] = {1 / r, 0, 0, 0, 0, 1 / r, 0, 0, 0, 0, -2 / depth, 0, 0, 0, -1, 1};
        Multiply(ortho, view, sunVp_);
        // Maps -1..1 to 0..1 on all three axes, so that the result serves directly as texture
        // coordinate and reference depth.
        const float bias[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
        Multiply(bias, sunVp_, shadowTex_);
        glUseProgram(lit_);
        glUniform1i(glGetUniformLocation(lit_, "uShadowMap"), 0);
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        return true;
    }

    int width_, height_;
    int boxes_ = 0;
    float time_ = 0;
    bool ok_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // Zero means not created, the value the destructor counts on.
    GLuint lit_ = 0, depth_ = 0, post_ = 0;
    GLuint boxVao_ = 0, groundVao_ = 0, emptyVao_ = 0;
    GLuint boxVbo_ = 0, groundVbo_ = 0, instanceVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0, sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    float cameraVp_[16] = {}, sunVp_[16] = {}, shadowTex_[16] = {};
    // Four floats a box, x, y, z and turn, in the order of aInstance. Kept between frames so that
    // its memory is allocated only once.
    std::vector<float> instances_;
};

}  // namespace bench_raw
