/*
 * Tests an address by its scheme, then its host's first character, then its bytes.
 */
#include "engine/core/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

bool IsWebAddress(std::string_view url) {
    // Eight characters cover the longer scheme; substr shortens the copy for a shorter address.
    std::string head(url.substr(0, 8));
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t host;
    if (head.starts_with("http://"))
        host = 7;
    else if (head.starts_with("https://"))
        host = 8;
    else
        return false;
    if (url.size() <= host || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return false;  // no host
    // Bytes from 0x80 up pass.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b <= 0x20 || b == 0x7F;
    });
}

}  // namespace engine
