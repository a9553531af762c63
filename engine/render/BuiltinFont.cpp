/*
 * Turns a UTF-8 string into an image by stamping 5 x 7 glyph patterns as square blocks of white
 * pixels. RasterizeBuiltinFont has Lines decode the text into code points grouped by line, sizes
 * the image from the longest line and the number of lines, then looks up each character's pattern
 * with RowsOf and fills one block per ink cell. The patterns are constant tables, so nothing is
 * carried over between calls. Text that is empty or holds just line breaks gives null instead of
 * an image.
 */
#include "engine/render/BuiltinFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// One drawable character. The rasterizer reads columns 0 to 4 of each row without looking at the
// string's length, so a new glyph needs seven rows of five characters.
struct Glyph {
    // The key RowsOf searches by. Letters are stored as capitals, except 'x', which has a small
    // glyph of its own beside 'X'.
    char c;
    std::array<const char*, 7> rows;  // '#' is ink
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'x', {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"}},
    {'*', {"     ", "# # #", " ### ", "#####", " ### ", "# # #", "     "}},
    {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
};
// clang-format on

constexpr std::array<const char*, 7> kMissing = {"#####", "#   #", "#   #", "#   #",
                                                 "#   #", "#   #", "#####"};
// A space is blank but still takes a full character's width, so it needs rows like any other
// character.
constexpr std::array<const char*, 7> kSpace = {"     ", "     ", "     ", "     ",
                                               "     ", "     ", "     "};

// Falls back to the box when no glyph matches, so a caller gets seven rows for whatever code point
// it passes. The reference points into constant tables and stays valid for the whole run.
const std::array<const char*, 7>& RowsOf(char32_t c) {
    if (c == ' ') return kSpace;
    // Folds lower case onto the capitals: 'b' is 98 - 97 + 65 = 66, which is 'B'. 'x' is left
    // alone so that it finds its small glyph.
    if (c >= 'a' && c <= 'z' && c != 'x') c = c - 'a' + 'A';
    // A linear scan. The key goes through unsigned char first, so a signed char could not widen
    // into a huge code point.
    for (const Glyph& g : kGlyphs)
        if (static_cast<char32_t>(static_cast<unsigned char>(g.c)) == c) return g.rows;
    return kMissing;
}

// Decodes UTF-8 loosely: a malformed byte is its own (missing) character.
std::vector<std::u32string> Lines(std::string_view s) {
    // Starts with one empty line so that lines.back() is valid from the first character. Empty
    // text therefore gives one empty line, and "a\n" gives two.
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < s.size();) {
        // Unsigned, because a plain char may be signed and would then be negative for bytes from
        // 0x80 up, failing the comparisons below.
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        std::size_t len = 1;
        // The lead byte sets the sequence length and supplies the top bits. The highest range is
        // tested first because the ranges overlap: a byte of 0xF0 or more would also pass the
        // other two tests.
        if (b >= 0xF0)
            len = 4, c = b & 0x07;
        else if (b >= 0xE0)
            len = 3, c = b & 0x0F;
        else if (b >= 0xC0)
            len = 2, c = b & 0x1F;
        // A sequence cut off by the end of the text becomes U+FFFD and uses up one byte, which
        // keeps the loop below from reading past the end. The bytes left over are then decoded on
        // their own, so E2 82 at the end draws two boxes.
        if (i + len > s.size()) len = 1, c = 0xFFFD;
        // Each further byte adds six low bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        // Dropping '\r' makes "\r\n" count as a single line break.
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back().push_back(c);
    }
    return lines;
}

}  // namespace

std::shared_ptr<Image> RasterizeBuiltinFont(std::string_view utf8, int pixelHeight) {
    const std::vector<std::u32string> lines = Lines(utf8);
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    // Text of spaces alone passes this test and gives an image with no ink in it.
    if (longest == 0) return nullptr;
    // A line is 9 cells high (7 of glyph, one above and one below); a character 6 wide.
    const int cell = std::max(1, static_cast<int>(std::lround(pixelHeight / 9.0)));
    // Each character is five cells plus a gap of one. The extra cell is the left margin, matching
    // the gap after the last character: two characters at 2 pixels per cell make 2 * 6 * 2 + 2 =
    // 26 pixels.
    const int width = static_cast<int>(longest) * 6 * cell + cell;
    // Empty lines count too and take their full height.
    const int height = static_cast<int>(lines.size()) * 9 * cell;
    auto img = std::make_shared<Image>(width, height);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        // Half of a six-cell character is three cells, hence the factor below. With a longest line
        // of 5, a line of 2 and one pixel per cell, it starts at 3 * 3 + 1 = 10 and its last ink
        // column ends at 21 of 31, leaving 10 on both sides.
        const auto& line = lines[li];
        // Centre each line within the longest one.
        const int lineLeft = static_cast<int>(longest - line.size()) * 3 * cell + cell;
        for (std::size_t ci = 0; ci < line.size(); ++ci) {
            const auto& rows = RowsOf(line[ci]);
            for (int gy = 0; gy < 7; ++gy)
                for (int gx = 0; gx < 5; ++gx) {
                    // Cells without ink are skipped and keep what the new image holds there.
                    if (rows[gy][gx] != '#') continue;
                    const int x0 = lineLeft + static_cast<int>(ci) * 6 * cell + gx * cell;
                    // The 1 is the blank row above the glyph: at 2 pixels per cell, the top row of
                    // the second line is at (9 + 1 + 0) * 2 = 20.
                    const int y0 = (static_cast<int>(li) * 9 + 1 + gy) * cell;
                    // No clipping is needed: the last ink column and row each end one cell short
                    // of the image's edge.
                    for (int y = y0; y < y0 + cell; ++y)
                        for (int x = x0; x < x0 + cell; ++x) img->Set(x, y, {1, 1, 1, 1});
                }
        }
    }
    return img;
}

}  // namespace engine
