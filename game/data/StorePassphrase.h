#pragma once
// The passphrase the save record's cipher key is derived from: the build setting
// BULWARK_STORE_PASSPHRASE (10 ASCII characters). Every installation of one build shares it;
// it is never logged, printed or shown.
#include <string_view>

#ifndef BULWARK_STORE_PASSPHRASE_VALUE
#error "BULWARK_STORE_PASSPHRASE_VALUE is set by the build (CMake cache BULWARK_STORE_PASSPHRASE)"
#endif

inline constexpr std::string_view kStorePassphrase = BULWARK_STORE_PASSPHRASE_VALUE;
