/*
 * Keeps the content directory in one process-wide string and reads whole files from it. The string
 * is set up on first use and SetContentDir replaces it, so later lookups use the new directory
 * while paths already built keep the old one. ReadContentFile checks a relative path, joins it to
 * the directory and passes the result to ReadTextFile, which takes its path as given.
 */
#include "engine/core/Content.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string& Dir() {
    static std::string dir = [] {
        const char* env = std::getenv("BULWARK_CONTENT_DIR");
        // An environment variable that is set but empty counts as unset.
        return std::string(env && *env ? env : BULWARK_CONTENT_DIR);
    }();
    return dir;
}

bool ClimbsOut(std::string_view relative) {
    if (!relative.empty() && relative.front() == '/') return true;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        // Whole segments are compared, so "a/../b" is refused while "a..b" is accepted.
        if (relative.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string ContentDir() { return Dir(); }
void SetContentDir(std::string dir) { Dir() = std::move(dir); }

std::string ContentPath(std::string_view relative) { return Dir() + "/" + std::string(relative); }

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;  // opens, but reads fail
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<std::string> ReadContentFile(std::string_view relative) {
    if (ClimbsOut(relative)) return std::nullopt;
    return ReadTextFile(ContentPath(relative));
}

}  // namespace engine
