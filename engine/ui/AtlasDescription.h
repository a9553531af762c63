#pragma once
// The atlas descriptions of assets/atlas/*.json: pictures made of a few filled shapes, drawn
// in the frame's own pixels (x right, y down). One file:
//   {"pictures": {"rifle": {"size": [160, 80], "outline": [3, "#10141A"],
//                           "colors": {"body": "#4B5563"},
//                           "shapes": [{"rect": [10, 30, 120, 14], "round": 3, "color": "$body"},
//                                      {"circle": [80, 40, 6], "color": "#000000", "erase":
//                                      true}]}},
//    "frames": {"G_0_1": {"picture": "rifle", "colors": {"body": "#6B7280"}},
//               "CH16": {"size": [96, 96], "shapes": [...]}},
//    "series": [{"prefix": "C_S_", "first": 0, "count": 38, "pictures": ["suit_a", "suit_b"],
//                "hue": 0.1, "saturation": 0.55, "value": 0.8}]}
// Shapes: "rect" [x, y, w, h] (+ "round" corner radius), "circle" [cx, cy, r], "ring"
// [cx, cy, r] (+ "width"), "arc" [cx, cy, r] (+ "width", "from", "to": degrees clockwise from
// twelve o'clock), "line" [x1, y1, x2, y2] (+ "width", round ends), "poly" [x1, y1, x2, y2,
// ...], "star" [cx, cy, r] (+ "points", "inner" radius share). Each may have "color"
// ("#RRGGBB", "#RRGGBBAA" or "$name" of the palette), "gradient" [top, bottom] instead of a
// colour, "repeat" [count, dx, dy], "erase": true (cuts a hole) and "outline": false (left
// out of the picture's dark outline). A frame may give "border" [l, t, r, b] for sliced use.
// A series names frames prefix + index and colours each by a hue that walks the colour
// wheel: palette entries "body", "dark", "light" and "accent" come from it.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonPlaces.h"
#include "engine/core/Math.h"

namespace engine {

struct AtlasShape {
    enum class Kind { Rect, Circle, Ring, Arc, Line, Poly } kind = Kind::Rect;
    std::vector<float> v;      // the geometry numbers as given (a star becomes a Poly)
    float round = 0;           // rect corner radius
    float width = 2;           // ring, arc and line thickness
    float from = 0, to = 360;  // arc, degrees clockwise from twelve o'clock
    std::string color = "#FFFFFF";
    std::string colorBottom;  // with a gradient: the colour at the shape's bottom
    int repeat = 1;
    Vec2 step{0, 0};
    bool erase = false;
    bool outlined = true;
};

struct AtlasPicture {
    Vec2 size{64, 64};
    std::vector<AtlasShape> shapes;
    float outlineWidth = 0;
    std::string outlineColor = "#000000";
    std::map<std::string, std::string> colors;  // palette: name -> "#RRGGBB[AA]"
    Vec4 border{0, 0, 0, 0};
};

struct AtlasFrameDescription {
    std::string name;
    AtlasPicture picture;  // with the frame's palette merged in
};

// Reads one description file's frames (pictures are shared within the file). Problems go to
// `errors`, naming the file and frame (a member of the wrong type by file, line and column);
// broken frames are left out. Nothing is thrown.
std::vector<AtlasFrameDescription> ReadAtlasDescription(const nlohmann::json& file,
                                                        const JsonPlaces& places,
                                                        std::vector<std::string>& errors);

// Paints a picture into RGBA pixels (width * height * 4, straight alpha).
std::vector<std::uint8_t> PaintPicture(const AtlasPicture& picture, int width, int height);

std::optional<Color> ParseHexColor(const std::string& text);  // "#RRGGBB" or "#RRGGBBAA"

}  // namespace engine
