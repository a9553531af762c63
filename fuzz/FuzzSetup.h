#pragma once
// What every fuzz target shares: the components registered once, the content directory of
// the source tree (templates that scene files copy), and the store passphrase.
#include "app/Registration.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/StorePassphrase.h"

namespace fuzz {

inline void SetUpOnce() {
    static const bool done = [] {
        app::RegisterAllComponents();
        SafeStorePro2::Init(kStorePassphrase);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
