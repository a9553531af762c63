#pragma once
// A fixed look-up of two test codes to texts in the current language. No screen uses it.
#include <string>

#include "engine/core/SceneObject.h"

class Language_Core : public engine::Component {
public:
    static inline engine::Ref<Language_Core> instance;  // set on creation

    void Awake() override;
    void OnDestroy() override;

    // "T001" and "T002" give "TEST00n" in English, Korean, Japanese or Chinese (languages 0
    // to 3; English for any other); any other code gives "Error _001".
    std::string OutText(std::string codenum) const;
};
