#pragma once
// Where the game's content lives: tables/, scenes/, templates/ and assets/ under one
// directory. The build's source directory by default; BULWARK_CONTENT_DIR or the program's
// --content-dir flag override it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string ContentDir();
void SetContentDir(std::string dir);
std::string ContentPath(std::string_view relative);  // joined under ContentDir()
// A file's whole text, or nullopt if it cannot be read. Relative paths may not climb out of
// the content directory ("..").
std::optional<std::string> ReadContentFile(std::string_view relative);
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace engine
