#pragma once
// The five mission maps of the stage select. Stores itself in `instance`.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/data/TextIds.h"
#include "game/data/localization/Texts.h"

struct MapData {
    std::string MAPNAME;    // the designer's name; players read the map's text row
    std::string INFORTEXT;  // not used

    static void Describe(engine::TypeBuilder<MapData>& t) {
        t.Field("MAPNAME", &MapData::MAPNAME);
        t.Field("INFORTEXT", &MapData::INFORTEXT);
    }
};

class Map_Manager : public engine::Component {
public:
    static inline engine::Ref<Map_Manager> instance;

    std::vector<MapData> MapData_Manager;  // one per map
    int MaxStageNumber = 0;                // not used

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

    // The name of map `num` in the current language, or empty when there is no holder or no
    // such map.
    static std::string MapName(int num) {
        if (!instance || num < 0 || num >= static_cast<int>(instance->MapData_Manager.size()) ||
            num >= ui_text::kMapCount)
            return {};
        return texts::Ui(ui_text::kMapNameFirst + num);
    }

    static void Describe(engine::TypeBuilder<Map_Manager>& t) {
        t.Field("MapData_Manager", &Map_Manager::MapData_Manager);
        t.Field("MaxStageNumber", &Map_Manager::MaxStageNumber);
    }
};
