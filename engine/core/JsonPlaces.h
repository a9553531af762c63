#pragma once
// Where every value of a JSON text stands, so that a reader of outside data can say
// "assets/atlas/ranks.json:12:18: from is a string; expected a number" rather than throw. The
// text must already have parsed (ParseJsonText) into `root`, with or without comments.
//
// JsonReader reads typed members without exceptions: a member that is there with another
// type is an error with its file, line and column, and the read gives the fallback.
#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonPlaces {
public:
    JsonPlaces(std::string file, std::string_view text, const nlohmann::json& root);
    ~JsonPlaces();
    JsonPlaces(JsonPlaces&&) noexcept;

    const std::string& file() const { return file_; }
    // "file:line:column" of `value` (a value inside root, or root), or the file alone when it
    // is not part of root.
    std::string Where(const nlohmann::json& value) const;

    struct Place;  // one value's offset and the places of its members or elements

private:
    std::string file_;
    std::string text_;
    const nlohmann::json* root_;
    std::unique_ptr<Place> places_;
};

class JsonReader {
public:
    JsonReader(const JsonPlaces& places, std::vector<std::string>& errors)
        : places_(places), errors_(errors) {}

    // object[key] when it is there with the right type; the fallback when it is absent (or
    // `object` is not an object), and also, with an error, when it has another type.
    float Number(const nlohmann::json& object, std::string_view key, float fallback);
    int Integer(const nlohmann::json& object, std::string_view key, int fallback);
    bool Bool(const nlohmann::json& object, std::string_view key, bool fallback);
    std::string String(const nlohmann::json& object, std::string_view key,
                       std::string fallback = {});

    // Adds "file:line:column: what" for the value `at`.
    void Error(const nlohmann::json& at, std::string_view what);
    const JsonPlaces& places() const { return places_; }

private:
    const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) const;

    const JsonPlaces& places_;
    std::vector<std::string>& errors_;
};

// "a string", "an array", ... for messages.
std::string JsonKindName(const nlohmann::json& value);

}  // namespace engine
