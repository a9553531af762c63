#pragma once
// The interface feedback every screen uses: short system messages that pop up over the
// screen (SystemMessage) and one-shot interface sounds (AudioPlay). It keeps its object across
// scene loads from its creation and stores itself in `instance`; a second copy (its scene
// loaded again) replaces `instance` and both live on.
//
// Message colours, as the callers use them: 0 the free-gold notice, 1 success and
// information, 2 refusal and failure, 5 the wave announcement. Sounds: 0 button press,
// 1 success, 2 refusal, 3 equipped, 4 gem-mine upgrade, 6 gem-mine tap.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

class EffectManager : public engine::Component {
public:
    static inline engine::Ref<EffectManager> instance;

    std::vector<engine::AudioClip> AudioSound_;     // interface sounds by index
    std::vector<engine::Template> SystemMessageOb;  // message popups by colour number
    bool MSGING = false;                            // a message is showing: new ones are dropped

    void Awake() override;
    void OnDestroy() override;

    // Shows `S_M_String` in a copy of popup `colornum`, unless a message went up less than
    // 1.5 s (game time) ago: then the call is dropped. The copy looks, moves and removes
    // itself as its template says.
    void SystemMessage(std::string S_M_String, int colornum);
    // Plays interface sound `AN` once on this object's audio source; nothing while "EFFECT_"
    // is not 0 (read now).
    void AudioPlay(int AN);

    // The message lock: MSGING for 1.5 s of game time.
    engine::Routine WaitMsgTime();

    static void Describe(engine::TypeBuilder<EffectManager>& t);
};
