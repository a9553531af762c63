/*
 * Turns a slot and a weapon number into a single firing sound. The object registers itself as the
 * shared instance when created and looks up its audio source at the start; each request then has
 * to pass the effects setting, the slot range and the length of that slot's list before a clip is
 * played.
 */
#include "game/combat/GunSfx_InGame.h"

#include "game/data/feedback/EffectSound.h"

void GunSfx_InGame::Awake() { instance = this; }

void GunSfx_InGame::Start() {
    // A source assigned beforehand stays in use when the object has none of its own.
    if (auto* own = GetComponent<engine::AudioSource>()) ThisAudio = own;
}

void GunSfx_InGame::OnDestroy() {
    // Another object may have registered since, so only the current holder clears the pointer.
    if (instance.Get() == this) instance = nullptr;
}

void GunSfx_InGame::AudioPlay_Gunfire(int weapon_type, int weapon_num) {
    if (EffectSoundsOff()) return;
    const std::vector<engine::AudioClip>* lists[] = {&GunFire_1_SFX, &GunFire_2_SFX, &GunFire_3_SFX,
                                                     &GunFire_4_SFX};
    if (weapon_type < 0 || weapon_type > 3) return;
    const auto& clips = *lists[weapon_type];
    // A weapon without a clip of its own stays silent rather than playing another's sound.
    if (weapon_num < 0 || weapon_num >= static_cast<int>(clips.size())) return;
    if (auto* source = ThisAudio.Get()) source->PlayOneShot(clips[weapon_num]);
}

void GunSfx_InGame::Describe(engine::TypeBuilder<GunSfx_InGame>& t) {
    t.Field("ThisAudio", &GunSfx_InGame::ThisAudio);
    t.Field("GunFire_1_SFX", &GunSfx_InGame::GunFire_1_SFX);
    t.Field("GunFire_2_SFX", &GunSfx_InGame::GunFire_2_SFX);
    t.Field("GunFire_3_SFX", &GunSfx_InGame::GunFire_3_SFX);
    t.Field("GunFire_4_SFX", &GunSfx_InGame::GunFire_4_SFX);
}
