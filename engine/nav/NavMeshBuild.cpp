// Recast's solo-mesh pipeline: rasterise the level's triangles into voxels, keep what an
// agent can stand on, carve the agent radius off the walls, and trace polygons over it.
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>

#include "engine/nav/NavCoordinates.h"
#include "engine/nav/RecastNavigation.h"

namespace engine::detail {

namespace {

constexpr int kMaxVertsPerPolygon = 6;  // Detour's DT_VERTS_PER_POLYGON

// The free function is part of the type, so the pointers carry no extra state, and each early
// return below hands Recast's memory back through Recast's own function.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using Compact =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

}  // namespace

// Each stage feeds the next; a failure sets `error` and returns null with `polygons` left at 0.
// Indices are read in threes, and one or two left over at the end are ignored.
std::unique_ptr<dtNavMesh, DtDeleter> BuildNavMesh(const std::vector<Vec3>& vertices,
                                                   const std::vector<int>& triangles,
                                                   const NavSettings& s, int& polygons,
                                                   std::string& error) {
    polygons = 0;
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(triangles.size() / 3);
    if (nverts == 0 || ntris == 0) return error = "no level geometry", nullptr;
    // The form !(x > 0) refuses NaN as well as zero and negative values; both cell sizes are
    // divisors below.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0)
        return error = "cell sizes and agent height must be positive", nullptr;
    std::vector<float> verts(static_cast<std::size_t>(nverts) * 3);
    for (int i = 0; i < nverts; ++i)
        nav::ToNav(vertices[static_cast<std::size_t>(i)], &verts[static_cast<std::size_t>(i) * 3]);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Sizes become whole cells, rounded against the agent so that it isn't let through where it
    // doesn't fit: with cells 0.3 wide and 0.2 high, a height of 1.9 gives 10 cells, a climb of
    // 0.5 gives 2 and a radius of 0.5 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a region's side in cells, while Recast wants an area: a side of 8 makes 64
    // cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = kMaxVertsPerPolygon;
    // Zero turns the extra height samples off; other values become a distance in world units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // A grid of 8192 by 8192 columns, 67,108,864 in all, still passes.
    if (cfg.width <= 0 || cfg.height <= 0 ||
        static_cast<long>(cfg.width) * cfg.height > 64L * 1024 * 1024)
        return error = "level too large for the cell size", nullptr;

    rcContext ctx(false);
    Heightfield hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return error = "out of memory for the heightfield", nullptr;
    // Triangles that are too steep or face down keep the null area but are rasterised all the
    // same, so they still block the space they fill.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, triangles.data(),
                            ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, triangles.data(), areas.data(), ntris,
                              *hf, cfg.walkableClimb))
        return error = "could not rasterise the level", nullptr;
    // The order matters: the first filter makes low steps walkable again, and the next two then
    // remove ledges and places without headroom. Run last, the first could bring some of those
    // back.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    Compact chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return error = "could not compact the heightfield", nullptr;
    // The compact form holds what the later stages need, so the voxels are freed early.
    hf.reset();
    // The walkable area shrinks by the agent's radius before regions are cut, so the mesh covers
    // where the agent's centre may go. Regions are grown from the distance field, which must
    // therefore be built before them.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return error = "could not build regions", nullptr;
    Contours cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return error = "could not trace contours", nullptr;
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return error = "could not build polygons", nullptr;
    // Takes its heights from the compact heightfield, which has to live until here.
    Detail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return error = "could not build the detail mesh", nullptr;
    if (pmesh->npolys == 0) return error = "nothing walkable", nullptr;
    // Detour's default query filter passes over polygons whose flags are 0, so this flag is what
    // opens a polygon to path queries.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return error = "could not make Detour data", nullptr;
    std::unique_ptr<dtNavMesh, DtDeleter> mesh(dtAllocNavMesh());
    // With this flag the mesh owns `data` once init succeeds. After a failure the buffer still
    // belongs to this function, which has to free it by hand.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return error = "could not load the Detour mesh", nullptr;
    }
    polygons = pmesh->npolys;
    return mesh;
}

}  // namespace engine::detail
