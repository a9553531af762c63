#pragma once
// The abilities a phased monster (or the boss) takes on when a phase begins: element 0 of
// its `Phase_Ability` list for phase 1, element 1 for phase 2. The boss has no range marker
// and ignores `p_bim_range`.
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

struct PhaseAbilty {
    float p_speed = 0;                                  // units/s, replaces Speed
    float p_at_interval = 0;                            // s, replaces at_interval
    float p_at_waittime = 0;                            // s, replaces the wind-up
    float p_activedist = 0;                             // units, replaces activedist
    float p_attackdist = 0;                             // units, replaces attackdist
    engine::Template p_bim{};                           // replaces the attack object
    engine::Handle<engine::SceneObject> p_bim_range{};  // the new range marker

    static void Describe(engine::TypeBuilder<PhaseAbilty>& t) {
        t.Field("p_speed", &PhaseAbilty::p_speed);
        t.Field("p_at_interval", &PhaseAbilty::p_at_interval);
        t.Field("p_at_waittime", &PhaseAbilty::p_at_waittime);
        t.Field("p_activedist", &PhaseAbilty::p_activedist);
        t.Field("p_attackdist", &PhaseAbilty::p_attackdist);
        t.Field("p_bim", &PhaseAbilty::p_bim);
        t.Field("p_bim_range", &PhaseAbilty::p_bim_range);
    }
};
