#pragma once
// The dissolve effects: they burn a renderer away through the renderer's "Dissolve" shader
// by lowering "_DissolvePower" over time.
//   DissolveOnClick      a dead boss (`Die_Shader`), or any object 1.5 s after it appears
//                        with `StartDis`; it stays in the scene, fully dissolved.
//   DissolveOnCollision  burns away whatever (tagged) object its trigger touches, then goes.
//   DissolveOnSceneLoad  burns its own renderer away from the first frame.
// The level: `sliceAmount` falls by `dissolveSpeed` per second and the power is
// sliceAmount x 0.7833269 + 0.65, so from 0 at the default speed it reaches 0 in about 8.3 s.
// A renderer here means every MeshRenderer of the object and its children, so a composite
// model burns as one.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

// The dissolve material's parameters.
inline constexpr const char* kDissolvePower = "_DissolvePower";
inline constexpr const char* kDissolveEmissionColor = "_DissolveEmissionColor";
inline constexpr const char* kDissolveEmissionThickness = "_DissolveEmissionThickness";
inline constexpr const char* kDissolveTex = "_DissolveTex";
inline constexpr float kDissolveEdgeThickness = -0.05f;

inline float DissolvePowerOf(float sliceAmount) { return sliceAmount * 0.7833269f + 0.65f; }

inline constexpr engine::Msg kDie_Shader{"Die_Shader"};

class DissolveOnClick : public engine::Component {
public:
    bool StartDis = false;  // dissolve 1.5 s after the first frame, without dying
    engine::Shader dissolveShader{"Dissolve"};
    engine::Texture dissolvePattern{"noise"};
    engine::Color dissolveEmissionColor{1.0f, 0.55f, 0.1f, 1.0f};  // the burning edge
    float dissolveSpeed = 0.1f;                                    // slice per second
    float sliceAmount = 0;
    bool dissolve = false;
    engine::Handle<engine::SceneObject> renob;  // whose renderers dissolve; unset: this object

    void Start() override;
    void Update() override;
    void Die_Shader();
    engine::Routine WaitDesTime();

    static void Describe(engine::TypeBuilder<DissolveOnClick>& t);
};

class DissolveOnCollision : public engine::Component {
public:
    engine::Shader dissolveShader{"Dissolve"};
    engine::Texture dissolvePattern{"noise"};
    engine::Color dissolveEmissionColor{1.0f, 0.55f, 0.1f, 1.0f};
    float dissolveSpeed = 0.1f;
    bool checkForTag = false;
    std::string objectTag;
    engine::Handle<engine::SceneObject> collidedObject;
    float sliceAmount = 0;
    bool dissolve = false;
    bool collided = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;

    static void Describe(engine::TypeBuilder<DissolveOnCollision>& t);
};

class DissolveOnSceneLoad : public engine::Component {
public:
    float dissolveSpeed = 0.1f;
    float sliceAmount = 0;
    bool dissolve = false;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<DissolveOnSceneLoad>& t);
};
