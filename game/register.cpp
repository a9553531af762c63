// Registers every component type of the game's subsystems with the engine.
// Each subsystem lists its own types in its register.cpp; this file calls them in order.
