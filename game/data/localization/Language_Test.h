#pragma once
// A test switch for the language: with TestMode it writes "Language" on creation, before
// the labels of its scene read it.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

enum class TestMode_Language { English = 0, Korean = 1, Janpan = 2, Chianese = 3 };

class Language_Test : public engine::Component {
public:
    bool TestMode = false;
    TestMode_Language Language_ = TestMode_Language::English;

    void Awake() override;

    static void Describe(engine::TypeBuilder<Language_Test>& t);
};
