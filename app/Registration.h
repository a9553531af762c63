#pragma once
// Registers every component type, the engine's and the game's: the program and the test
// main both call this once at start.
namespace app {
void RegisterAllComponents();
}
