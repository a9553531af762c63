#pragma once
// A label whose text is typed per language in the scene file. On its first frame it gives the
// label on its object the text and font of the current language; a text left empty shows the
// English one. With JUSTFONT only the font is set and the label keeps its text. In a language
// outside 0 to 9 the label keeps its text and font from the scene file.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class Language_Set : public engine::Component {
public:
    bool JUSTFONT = false;
    std::string ENG, KOR, JAP, CHA, THI, IND, RUA, VIT, POR, GER;  // languages 0 to 9

    void Start() override;

    // The Font_UI entry of this label's language: 0 for EN, 1 for KO, JP and CN, 4 for the
    // other six.
    static int FontIndexOf(int language);

    static void Describe(engine::TypeBuilder<Language_Set>& t);

private:
    std::string* TextOf(int language);
};
