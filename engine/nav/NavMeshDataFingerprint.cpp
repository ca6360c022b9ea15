/*
 * Folds the baked mesh into one 64-bit FNV-1a value, word by word in a fixed order, so reordering
 * the steps changes every fingerprint. Fields are fed singly rather than as raw structs, which
 * keeps padding bytes out.
 */
#include "engine/core/FloatBits.h"
#include "engine/nav/NavMeshData.h"

namespace {
// FNV-1a over 32-bit words, a byte at a time.
struct Fnv {
    uint64_t hash = 1469598103934665603ull;
    void Word(uint32_t bits) {
        // Lowest byte first by shifting, so the machine's byte order does not matter: 0x01020304
        // feeds 04, 03, 02, 01.
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    void Int(int v) { Word(static_cast<uint32_t>(v)); }
    void Float(float v) { Word(FloatBits(v)); }
    void Count(size_t n) { Word(static_cast<uint32_t>(n)); }
};
} // namespace

uint64_t NavMeshData::Fingerprint() const {
    Fnv f;
    const NavMeshBuildSettings& s = _settings;
    for (float v : {s.agentRadius, s.agentHeight, s.stepHeight, s.maxSlope, s.cellSize, s.startSnapDistance})
        f.Float(v);
    f.Count(_polys.size());
    for (const Poly& p : _polys) {
        for (int v : {p.x0, p.z0, p.x1, p.z1, p.firstLink, p.linkCount, p.firstCell, p.island})
            f.Int(v);
        for (float v : {p.minX, p.minZ, p.maxX, p.maxZ, p.y})
            f.Float(v);
    }
    f.Count(_links.size());
    for (const Link& l : _links) {
        f.Int(l.to);
        f.Int(l.side);
        for (float v : {l.a, l.b, l.at})
            f.Float(v);
    }
    f.Count(_cellHeights.size());
    for (float v : _cellHeights)
        f.Float(v);
    for (float v : {_originX, _originZ, _cellSize, _bucketSize})
        f.Float(v);
    for (int v : {_islandCount, _bucketsX, _bucketsZ})
        f.Int(v);
    // The length goes in ahead of the elements to mark where each list ends: without it, starts
    // {0, 2} with polygons {5} would hash like {0} with {2, 5}.
    f.Count(_bucketStart.size());
    for (int v : _bucketStart)
        f.Int(v);
    f.Count(_bucketPolys.size());
    for (int v : _bucketPolys)
        f.Int(v);
    return f.hash;
}
