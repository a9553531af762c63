#pragma once
// How a scene's navigation mesh is built: the scene file's "settings": {"navigation": {...}}.
// Agent sizes are in units (metres), the slope in degrees; cell sizes set the voxel grid the
// mesh is built on (smaller is finer and slower).
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

struct NavSettings {
    float agentRadius = 0.5f;           // the mesh keeps this far from walls
    float agentHeight = 2.0f;           // the clearance an agent needs under ceilings
    float agentClimb = 0.4f;            // the highest ledge an agent steps up
    float agentSlope = 45.0f;           // the steepest walkable slope, degrees
    float cellSize = 0.2f;              // horizontal voxel size
    float cellHeight = 0.1f;            // vertical voxel size
    float edgeMaxLength = 12.0f;        // longest polygon edge along walls
    float edgeMaxError = 1.3f;          // how far outlines may stray from walls, in cells
    float regionMinSize = 8.0f;         // islands smaller than this (cells across) are dropped
    float regionMergeSize = 20.0f;      // regions smaller than this merge with neighbours
    float detailSampleDistance = 6.0f;  // in cells; 0 keeps the coarse heights
    float detailSampleMaxError = 1.0f;  // in cell heights
    int maxAgents = 512;                // agents the crowd can hold at once
    // The layers whose static colliders make up the level (default: "Default" and "Level").
    std::vector<std::string> layers = {"Default", "Level"};

    static void Describe(TypeBuilder<NavSettings>& t);
    unsigned LayerMask() const;  // `layers` as a mask; unknown names count nothing
};

}  // namespace engine
