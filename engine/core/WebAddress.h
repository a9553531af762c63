#pragma once
// The one test for an address the program may fetch or open in the browser: http: or https:
// (the scheme in any case) followed by a host, with no byte a URL must encode (spaces and
// control characters could split a command line or a request). Nothing else is resolved.
#include <string_view>

namespace engine {

bool IsWebAddress(std::string_view url);

}  // namespace engine
