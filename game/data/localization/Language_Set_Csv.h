#pragma once
// A label showing UI text CSVNUM of the current language between two fixed affixes, with the
// font Font_UI[language], set on its first frame. The scene's DataTableManager must come
// before the label in the scene (its first frame fills the tables), or survive from an
// earlier scene. In a language outside 0 to 9 the table text is empty and the font stays.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class Language_Set_Csv : public engine::Component {
public:
    std::int32_t CSVNUM = 0;  // the UI text id
    std::string PRI_STRING;   // put before the text
    std::string BACK_STRING;  // put after it

    void Start() override;

    static void Describe(engine::TypeBuilder<Language_Set_Csv>& t);
};
