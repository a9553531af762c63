/*
 * Holds one window size for the whole process; sizes below 1 are raised, so a reported 0 x 0 reads
 * as 1 x 1.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = Screen::kDefaultWidth;    // pixels
int gHeight = Screen::kDefaultHeight;  // pixels
}  // namespace

void Screen::SetSize(int widthPixels, int heightPixels) {
    gWidth = std::max(1, widthPixels);
    gHeight = std::max(1, heightPixels);
}

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

}  // namespace engine
