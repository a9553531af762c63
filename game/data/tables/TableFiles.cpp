/*
 * Maps a table id to its name, the name to a path, and the path to the file's whole text. The name
 * serves both the log and the file path, so changing one also changes which file is opened.
 */
#include "game/data/tables/TableFiles.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace tables {

std::string_view TableName(TableId id) {
    switch (id) {
        case TableId::Weapon1:
            return "Weapon1";
        case TableId::Weapon2:
            return "Weapon2";
        case TableId::Weapon3:
            return "Weapon3";
        case TableId::Weapon4:
            return "Weapon4";
        case TableId::Language:
            return "Language";
        case TableId::InforText:
            return "InforText";
        case TableId::Skin:
            return "Skin";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::string TableFilePath(TableId id) { return "tables/" + std::string(TableName(id)) + ".csv"; }

std::string DefaultContentDir() { return engine::ContentDir(); }

std::optional<std::string> ReadTableFile(const std::string& contentDir, TableId id) {
    std::string path = contentDir + "/" + TableFilePath(id);
    // Opening at the end makes tellg give the size; binary mode keeps that size equal to the bytes
    // read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::string text;
    if (file) {
        // tellg gives -1 on failure, which the max turns into an empty buffer.
        text.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, file.tellg())));
        file.seekg(0);
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Catches a failed open as well as a short read. An empty file passes and returns an empty
    // text, not nullopt.
    if (!file) {
        engine::Log("Table " + std::string(TableName(id)) + ": cannot read " + path);
        return std::nullopt;
    }
    return text;
}

}  // namespace tables
