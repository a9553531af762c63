#pragma once
// A label showing information text CSVNUM of the current language with the font
// Font_UI[language], set on its first frame (after the scene's DataTableManager, as for
// Language_Set_Csv).
#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class Language_Set_Csv_infor : public engine::Component {
public:
    std::int32_t CSVNUM = 0;  // the information text id

    void Start() override;

    static void Describe(engine::TypeBuilder<Language_Set_Csv_infor>& t);
};
