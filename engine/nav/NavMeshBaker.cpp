#include "engine/nav/NavMeshBaker.h"
#include "engine/core/FloatBits.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {
constexpr int kDx[4] = {1, -1, 0, 0};
constexpr int kDz[4] = {0, 0, 1, -1};
// A bigger grid than this is a scene far larger than a room; the cells grow
// instead of the memory.
constexpr double kMaxColumns = 1.0e6;
// Long thin rectangles make poor path costs; this caps a side in cells.
constexpr int kMaxPolyCells = 32;

float Cross2(float ax, float az, float bx, float bz) {
    return ax * bz - az * bx;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool FiniteQuad(const NavWalkableQuad& q) {
    for (const Vector3& c : q.corners)
        if (!Finite(c)) return false;
    return true;
}

bool FiniteBox(const NavObstacleBox& b) {
    return Finite(b.center) && Finite(b.halfExtents) && std::isfinite(b.rotation.x) &&
           std::isfinite(b.rotation.y) && std::isfinite(b.rotation.z) && std::isfinite(b.rotation.w);
}
} // namespace

NavMeshBaker::NavMeshBaker(const NavMeshBuildSources& sources, const NavMeshBuildSettings& settings)
    : _sources(sources), _settings(settings) {
    // Settings come from scenes; keep them inside what the bake can work with.
    auto sane = [](float v, float lo, float fallback) { return std::isfinite(v) && v >= lo ? v : fallback; };
    NavMeshBuildSettings d;
    _settings.cellSize = sane(_settings.cellSize, 0.005f, d.cellSize);
    _settings.agentRadius = sane(_settings.agentRadius, 0.0f, d.agentRadius);
    _settings.agentHeight = sane(_settings.agentHeight, 0.0f, d.agentHeight);
    _settings.stepHeight = sane(_settings.stepHeight, 0.0f, d.stepHeight);
    _settings.maxSlope = Mathf::Clamp(sane(_settings.maxSlope, 0.0f, d.maxSlope), 0.0f, 89.0f);
    _settings.startSnapDistance = sane(_settings.startSnapDistance, 0.0f, d.startSnapDistance);
    _c = _settings.cellSize;
}

std::shared_ptr<NavMeshData> NavMeshBaker::Run() {
    auto data = std::make_shared<NavMeshData>();
    data->_settings = _settings;
    if (!SetUpGrid()) return data;
    data->_settings.cellSize = _c;
    Rasterize();
    BlockByHeadroom();
    BlockByObstacles();
    LinkSpans();
    Erode();
    BuildPolygons(*data);
    BuildLinks(*data);
    BuildIslands(*data);
    BuildBuckets(*data);
    return data;
}

bool NavMeshBaker::SetUpGrid() {
    float minX = Mathf::Infinity, minZ = Mathf::Infinity, maxX = -Mathf::Infinity, maxZ = -Mathf::Infinity;
    for (const NavWalkableQuad& q : _sources.walkables) {
        if (!FiniteQuad(q)) continue;
        for (const Vector3& c : q.corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z);
            maxZ = std::max(maxZ, c.z);
        }
    }
    if (!(maxX > minX) || !(maxZ > minZ)) return false;
    const double area = static_cast<double>(maxX - minX) * (maxZ - minZ);
    if (area / (static_cast<double>(_c) * _c) > kMaxColumns) {
        const float grown = static_cast<float>(std::sqrt(area / kMaxColumns)) * 1.01f;
        Log::Warning(Str("NavMesh: walkable area of ", area, " m2 is too large for cells of ", _c,
                         " m; baking with cells of ", grown, " m."));
        _c = grown;
    }
    _ox = minX;
    _oz = minZ;
    _nx = std::max(1, static_cast<int>(std::ceil((maxX - minX) / _c)));
    _nz = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / _c)));
    _centerX.resize(static_cast<size_t>(_nx) + 2);
    _centerZ.resize(static_cast<size_t>(_nz) + 2);
    for (int i = -1; i <= _nx; ++i)
        _centerX[static_cast<size_t>(i + 1)] = CenterX(i);
    for (int j = -1; j <= _nz; ++j)
        _centerZ[static_cast<size_t>(j + 1)] = CenterZ(j);
    return true;
}

namespace {
// A stretch of one grid row whose cell centres lie inside a walkable quad.
struct RowRun {
    size_t quad;
    int j, lo, hi;
};

// The height of the plane through p0 with normal n (not vertical) above (x, z).
float SurfaceHeight(const Vector3& p0, const Vector3& n, float x, float z) {
    return p0.y - (n.x * (x - p0.x) + n.z * (z - p0.z)) / n.y;
}

// Heights that std::sort may order apart from bit-identical equals: -0 (equal
// to 0) and NaN (equal to everything).
bool Unplain(float y) {
    const uint32_t bits = FloatBits(y);
    return (bits & 0x7fffffffu) > 0x7f800000u || bits == 0x80000000u;
}

// Heights between which a vertical line through a box's footprint may run inside
// it: the exact test finds the stretch for each cell, these bound it for all of
// them (top = +inf, bottom = -inf when there is nothing cheap to say).
struct ObstacleHeights {
    float top = Mathf::Infinity, bottom = -Mathf::Infinity;
};

// For a box whose axis nearest to vertical (d: the world's up in the box's own
// frame) is within 60 degrees of it, the vertical line through a point within
// halfX and halfZ of the centre (as the exact test subtracts them) crosses that axis's pair of faces within
// `half` of the centre's height, and the exact test's stretch lies between those crossings. The margin, a
// ten-thousandth of the sum of every length involved, is more than ten times what the rounding of the exact
// test (a few dozen float steps, each off by at most a 2^-24 part of those lengths) can add.
ObstacleHeights BoundObstacleHeights(const NavObstacleBox& box, const Quaternion& inv, const Vector3& d,
                                     float halfX, float halfZ) {
    int k = 0;
    for (int a = 1; a < 3; ++a)
        if (std::fabs(d[a]) > std::fabs(d[k])) k = a;
    const float up = std::fabs(d[k]);
    if (!(up >= 0.5f)) return {};
    const Vector3 r = inv * Vector3::right(), f = inv * Vector3::forward();
    const float half = (std::fabs(r[k]) * halfX + std::fabs(f[k]) * halfZ + box.halfExtents[k]) / up;
    const Vector3& c = box.center;
    const float margin =
        1e-4f * (1.0f + std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z) + halfX + halfZ + half);
    return {c.y + half + margin, c.y - half - margin};
}

// The erosion's open list. It hands entries out in the order a
// std::priority_queue of (distance, span) pairs under std::greater would:
// by distance, then by span. Distances are never negative nor NaN, so a
// distance's bits above the span's index order a pair as one integer, and
// entries with equal keys are the same entry. The seeds, all entered first,
// at one distance, in span order, wait in a list of their own; later entries
// go on a binary heap whose sift-down picks the smaller child without a
// branch. An entry carries its span's cell along.
class ErosionQueue {
public:
    struct Entry {
        uint64_t key;
        int i, j;
        float distance() const {
            const uint32_t bits = static_cast<uint32_t>(key >> 32);
            float d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        int span() const { return static_cast<int>(key & 0xffffffffu); }
    };
    void Reserve(size_t seeds, size_t entries) {
        _seeds.reserve(seeds);
        _heap.reserve(entries);
    }
    void Seed(float d, int span, int i, int j) { _seeds.push_back({Key(d, span), i, j}); }
    void Push(float d, int span, int i, int j) {
        const Entry e{Key(d, span), i, j};
        size_t hole = _heap.size();
        _heap.push_back(e);
        while (hole > 0) {
            const size_t parent = (hole - 1) / 2;
            if (!(e.key < _heap[parent].key)) break;
            _heap[hole] = _heap[parent];
            hole = parent;
        }
        _heap[hole] = e;
    }
    bool Pop(Entry& e) {
        if (_next < _seeds.size() && (_heap.empty() || _seeds[_next].key <= _heap.front().key)) {
            e = _seeds[_next++];
            return true;
        }
        if (_heap.empty()) return false;
        e = _heap.front();
        const Entry last = _heap.back();
        _heap.pop_back();
        const size_t n = _heap.size();
        if (n == 0) return true;
        size_t hole = 0;
        for (;;) {
            size_t child = 2 * hole + 1;
            if (child >= n) break;
            child += static_cast<size_t>(child + 1 < n && _heap[child + 1].key < _heap[child].key);
            if (!(_heap[child].key < last.key)) break;
            _heap[hole] = _heap[child];
            hole = child;
        }
        _heap[hole] = last;
        return true;
    }

private:
    static uint64_t Key(float d, int span) {
        return (static_cast<uint64_t>(FloatBits(d)) << 32) | static_cast<uint32_t>(span);
    }
    std::vector<Entry> _seeds, _heap;
    size_t _next = 0;
};
} // namespace

void NavMeshBaker::Rasterize() {
    std::vector<RowRun> runs;
    std::vector<Vector3> normals(_sources.walkables.size());
    const float minUp = std::cos(_settings.maxSlope * Mathf::Deg2Rad);
    for (size_t quad = 0; quad < _sources.walkables.size(); ++quad) {
        const NavWalkableQuad& q = _sources.walkables[quad];
        if (!FiniteQuad(q)) continue;
        const auto& p = q.corners;
        Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
        if (n.sqrMagnitude() < 1e-12f) n = Vector3::Cross(p[2] - p[0], p[3] - p[0]);
        n = n.normalized();
        if (std::fabs(n.y) < std::max(minUp, 1e-3f)) continue; // too steep, or a wall
        normals[quad] = n;
        // Winding sign, so the inside test works for either order of corners.
        float winding = 0;
        for (int k = 0; k < 4; ++k) {
            const Vector3& a = p[k];
            const Vector3& b = p[(k + 1) % 4];
            winding += Cross2(b.x - a.x, b.z - a.z, p[(k + 2) % 4].x - a.x, p[(k + 2) % 4].z - a.z);
        }
        const float sign = winding >= 0 ? 1.0f : -1.0f;
        float qx0 = p[0].x, qx1 = p[0].x, qz0 = p[0].z, qz1 = p[0].z;
        for (const Vector3& c : p) {
            qx0 = std::min(qx0, c.x);
            qx1 = std::max(qx1, c.x);
            qz0 = std::min(qz0, c.z);
            qz1 = std::max(qz1, c.z);
        }
        const int i0 = std::max(0, static_cast<int>(std::floor((qx0 - _ox) / _c)));
        const int i1 = std::min(_nx - 1, static_cast<int>(std::floor((qx1 - _ox) / _c)));
        const int j0 = std::max(0, static_cast<int>(std::floor((qz0 - _oz) / _c)));
        const int j1 = std::min(_nz - 1, static_cast<int>(std::floor((qz1 - _oz) / _c)));
        // Whether the cell centre (CenterX(i), z) lies on the inner side of edge k.
        auto inside = [&](int k, int i, float z) {
            const Vector3& a = p[k];
            const Vector3& b = p[(k + 1) % 4];
            return sign * Cross2(b.x - a.x, b.z - a.z, CachedCenterX(i) - a.x, z - a.z) >= -1e-6f;
        };
        for (int j = j0; j <= j1; ++j) {
            const float z = CachedCenterZ(j);
            // Along a row only the second product of an edge's test changes, and
            // it moves one way with the cell centre (every step of it rounds
            // monotonically), so each edge holds on a prefix or a suffix of the
            // row: the cells inside all four edges are one run, and each edge's
            // end of it is found by halving with the very test, not cell by cell.
            int lo = i0, hi = i1;
            for (int k = 0; k < 4 && lo <= hi; ++k) {
                const bool first = inside(k, lo, z), last = inside(k, hi, z);
                if (first && last) continue;
                if (!first && !last) {
                    hi = lo - 1;
                    break;
                }
                int in = first ? lo : hi, out = first ? hi : lo; // the test holds at in, not at out
                while (std::abs(out - in) > 1) {
                    const int mid = in + (out - in) / 2;
                    (inside(k, mid, z) ? in : out) = mid;
                }
                (first ? hi : lo) = in;
            }
            if (lo <= hi) runs.push_back({quad, j, lo, hi});
        }
    }

    // Each column's surfaces, lowest first; of equal heights, in the order of the
    // quads. A count per column places them; a short insertion sort within each
    // orders them exactly as sorting all (column, height) pairs would, since
    // heights that compare equal are then the same bits, unless one is -0 or
    // NaN: with those the general sort of the pairs in the order found decides.
    // One array of column offsets serves throughout: counts, then where each
    // column's samples begin, then (having placed them) where each ends, and
    // at last where each column's spans begin.
    const int columns = _nx * _nz;
    _columnStart.assign(static_cast<size_t>(columns) + 1, 0);
    int* offset = _columnStart.data();
    for (const RowRun& r : runs) {
        int* count = offset + 1 + static_cast<size_t>(r.j) * static_cast<size_t>(_nx);
        for (int i = r.lo; i <= r.hi; ++i)
            ++count[i];
    }
    for (int k = 0; k < columns; ++k)
        offset[k + 1] += offset[k];
    _y.resize(static_cast<size_t>(offset[columns]));
    float* heights = _y.data();
    bool unplain = false;
    // std::min and std::max keep the first operand when the second is NaN.
    float lowest = Mathf::Infinity, highest = -Mathf::Infinity;
    for (const RowRun& r : runs) {
        const Vector3& p0 = _sources.walkables[r.quad].corners[0];
        const Vector3& n = normals[r.quad];
        const float z = CachedCenterZ(r.j);
        int* slot = offset + static_cast<size_t>(r.j) * static_cast<size_t>(_nx);
        for (int i = r.lo; i <= r.hi; ++i) {
            const float y = SurfaceHeight(p0, n, CachedCenterX(i), z);
            unplain |= Unplain(y);
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
            heights[slot[i]++] = y;
        }
    }
    // Now column k's samples are [k ? offset[k - 1] : 0, offset[k]).
    // Every span's height is one of the samples'.
    _lowest = lowest;
    _highest = highest;
    if (!unplain) {
        for (int k = 0; k < columns; ++k) {
            float* first = heights + (k > 0 ? offset[k - 1] : 0);
            float* last = heights + offset[k];
            for (float* i = first + (first != last ? 1 : 0); i < last; ++i)
                for (float* j = i; j > first && *j < *(j - 1); --j)
                    std::swap(*j, *(j - 1));
        }
    } else {
        struct Sample {
            int column;
            float y;
        };
        std::vector<Sample> samples;
        samples.reserve(_y.size());
        for (const RowRun& r : runs) {
            const Vector3& p0 = _sources.walkables[r.quad].corners[0];
            const float z = CachedCenterZ(r.j);
            for (int i = r.lo; i <= r.hi; ++i)
                samples.push_back({r.j * _nx + i, SurfaceHeight(p0, normals[r.quad], CachedCenterX(i), z)});
        }
        std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
            return a.column != b.column ? a.column < b.column : a.y < b.y;
        });
        for (size_t s = 0; s < samples.size(); ++s)
            heights[s] = samples[s].y;
    }

    // Surfaces within a step of each other are one: a rug on the floor. The
    // spans are written over the samples, never ahead of the one being read.
    const float step = _settings.stepHeight;
    int count = 0, first = 0;
    for (int k = 0; k < columns; ++k) {
        const int last = offset[k];
        offset[k] = count;
        for (int s = first; s < last; ++s) {
            const float y = heights[s];
            if (s > first && y - heights[count - 1] <= step) {
                heights[count - 1] = y;
                continue;
            }
            heights[count++] = y;
        }
        first = last;
    }
    offset[columns] = count;
    _y.resize(static_cast<size_t>(count));
    const size_t spans = _y.size();
    _walkable.assign(spans, 1);
    _link.assign(spans, {-1, -1, -1, -1});
    _poly.assign(spans, -1);
}

void NavMeshBaker::BlockByHeadroom() {
    for (int k = 0; k < _nx * _nz; ++k)
        for (int s = _columnStart[static_cast<size_t>(k)]; s + 1 < _columnStart[static_cast<size_t>(k) + 1];
             ++s)
            if (_y[static_cast<size_t>(s) + 1] - _y[static_cast<size_t>(s)] < _settings.agentHeight)
                _walkable[static_cast<size_t>(s)] = 0;
}

void NavMeshBaker::BlockByObstacles() {
    const float step = _settings.stepHeight, height = _settings.agentHeight;
    // Between the lowest and highest surfaces (a surface at NaN height is never blocked).
    const float lowest = _lowest, highest = _highest;
    for (const NavObstacleBox& box : _sources.obstacles) {
        if (!FiniteBox(box)) continue;
        const Quaternion rot = Quaternion::Normalize(box.rotation);
        const Quaternion inv = Quaternion::Inverse(rot);
        const Vector3& h = box.halfExtents;
        // Footprint: the box's extent along x and z.
        const Vector3 ax = rot * Vector3(h.x, 0, 0), ay = rot * Vector3(0, h.y, 0),
                      az = rot * Vector3(0, 0, h.z);
        const float ex = std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x);
        const float ez = std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z);
        const int i0 = std::max(0, static_cast<int>(std::floor((box.center.x - ex - _ox) / _c)));
        const int i1 = std::min(_nx - 1, static_cast<int>(std::floor((box.center.x + ex - _ox) / _c)));
        const int j0 = std::max(0, static_cast<int>(std::floor((box.center.z - ez - _oz) / _c)));
        const int j1 = std::min(_nz - 1, static_cast<int>(std::floor((box.center.z + ez - _oz) / _c)));
        const Vector3 d = inv * Vector3::up();
        if (i0 > i1 || j0 > j1) continue;
        // The farthest cell centres from the box's centre are at the ends of the
        // ranges (the centres grow with the index).
        const float halfX = std::max(std::fabs(CachedCenterX(i0) - box.center.x),
                                     std::fabs(CachedCenterX(i1) - box.center.x));
        const float halfZ = std::max(std::fabs(CachedCenterZ(j0) - box.center.z),
                                     std::fabs(CachedCenterZ(j1) - box.center.z));
        const ObstacleHeights heights = BoundObstacleHeights(box, inv, d, halfX, halfZ);
        // A span is blocked when the box reaches above its step and below its
        // headroom: spans the bounds keep clear of both need no exact test.
        auto clear = [&](float y) { return heights.top <= y + step || heights.bottom >= y + height; };
        if (heights.top <= lowest + step || heights.bottom >= highest + height) continue;
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const int column = j * _nx + i;
                const int s0 = _columnStart[static_cast<size_t>(column)];
                const int s1 = _columnStart[static_cast<size_t>(column) + 1];
                bool allClear = true;
                for (int s = s0; s < s1 && allClear; ++s)
                    allClear = clear(_y[static_cast<size_t>(s)]);
                if (allClear) continue;
                // The stretch of the vertical line through the cell centre inside the box.
                const Vector3 o = inv * (Vector3(CachedCenterX(i), 0, CachedCenterZ(j)) - box.center);
                float lo = -Mathf::Infinity, hi = Mathf::Infinity;
                bool hit = true;
                for (int a = 0; a < 3 && hit; ++a) {
                    if (std::fabs(d[a]) < 1e-9f) {
                        hit = std::fabs(o[a]) <= h[a];
                        continue;
                    }
                    float t0 = (-h[a] - o[a]) / d[a], t1 = (h[a] - o[a]) / d[a];
                    if (t0 > t1) std::swap(t0, t1);
                    lo = std::max(lo, t0);
                    hi = std::min(hi, t1);
                    hit = lo <= hi;
                }
                if (!hit) continue;
                for (int s = s0; s < s1; ++s) {
                    const float y = _y[static_cast<size_t>(s)];
                    if (hi > y + step && lo < y + height) _walkable[static_cast<size_t>(s)] = 0;
                }
            }
    }
}

void NavMeshBaker::LinkSpans() {
    // Plain pointers and copies: stores through the links would otherwise make
    // the compiler read the grid's size and arrays again after every one.
    const int nx = _nx, nz = _nz;
    const int* start = _columnStart.data();
    const float* heights = _y.data();
    const unsigned char* walkable = _walkable.data();
    std::array<int, 4>* links = _link.data();
    const float* centerX = _centerX.data() + 1; // centerX[i] = CenterX(i), i from -1
    const float* centerZ = _centerZ.data() + 1;
    const float reach = _settings.stepHeight + 1e-5f;
    // The walkable span of a column nearest in height to y, within a step; -1: none.
    auto nearest = [&](int column, float y) {
        int found = -1;
        float best = reach;
        for (int n = start[column]; n < start[column + 1]; ++n) {
            const float diff = std::fabs(heights[n] - y);
            if (walkable[n] && diff <= best) {
                best = diff;
                found = n;
            }
        }
        return found;
    };
    // The links between neighbouring columns a and b, in direction dir from a
    // (dir ^ 1 from b). With one span in each, the two searches share their one
    // height difference: |ya - yb| and |yb - ya| are the same number.
    auto pair = [&](int a, int b, size_t dir) {
        const int sa = start[a], sb = start[b];
        if (start[a + 1] - sa == 1 && start[b + 1] - sb == 1) {
            const bool near = std::fabs(heights[sb] - heights[sa]) <= reach;
            if (walkable[sa]) links[sa][dir] = walkable[sb] && near ? sb : -1;
            if (walkable[sb]) links[sb][dir ^ 1] = walkable[sa] && near ? sa : -1;
            return;
        }
        for (int s = sa; s < start[a + 1]; ++s)
            if (walkable[s]) links[s][dir] = nearest(b, heights[s]);
        for (int s = sb; s < start[b + 1]; ++s)
            if (walkable[s]) links[s][dir ^ 1] = nearest(a, heights[s]);
    };
    _edgeSpans.clear();
    _edgeSpans.reserve(_y.size()); // address space; pages are touched as it fills
    for (int j = 0; j < nz; ++j) {
        const int row = j * nx;
        for (int i = 0; i + 1 < nx; ++i)
            pair(row + i, row + i + 1, 0);
        if (j + 1 < nz)
            for (int i = 0; i < nx; ++i)
                pair(row + i, row + i + nx, 2);
        // The row's links are all made now (those to the row before were made with it).
        for (int i = 0; i < nx; ++i)
            for (int s = start[row + i]; s < start[row + i + 1]; ++s) {
                if (!walkable[s]) continue;
                for (int dir = 0; dir < 4; ++dir)
                    if (links[s][static_cast<size_t>(dir)] < 0) {
                        _edgeSpans.push_back({s, i, j, centerX[i + kDx[dir]], centerZ[j + kDz[dir]]});
                        break;
                    }
            }
    }
}

void NavMeshBaker::Erode() {
    const float radius = _settings.agentRadius;
    if (radius <= 0.0f) return;
    // Whole cells at least the radius away from anything the agent may not
    // overlap: centre-to-centre, the radius plus one cell.
    const float c = _c;
    const float keep = radius + c - 1e-4f;
    const float reach = keep + 2.0f * c;
    const int nx = _nx, nz = _nz;
    const int* start = _columnStart.data();
    const float* centerX = _centerX.data() + 1; // centerX[i] = CenterX(i), i from -1
    const float* centerZ = _centerZ.data() + 1;
    unsigned char* walkable = _walkable.data();
    std::array<int, 4>* links = _link.data();
    // The distance to the nearest boundary point found so far, and that point:
    // the seed of the edge span it was found from.
    const EdgeSpan* edges = _edgeSpans.data();
    struct Nearest {
        float dist = Mathf::Infinity;
        int edge = -1;
    };
    std::vector<Nearest> nearest(_y.size());
    Nearest* near = nearest.data();
    struct Reached {
        int span, i, j;
    };
    // The spans given a distance, each once. Room for every span is only
    // address space: the pages are touched as the list grows.
    std::vector<Reached> reached;
    reached.reserve(_y.size());
    ErosionQueue open;
    open.Reserve(_edgeSpans.size(), _y.size());
    // The walkable spans missing a link, each a cell from the centre of the first
    // neighbour it has no link to.
    for (size_t k = 0; k < _edgeSpans.size(); ++k) {
        const EdgeSpan& e = edges[k];
        Nearest& n = near[e.span];
        if (n.dist > c) n = {c, static_cast<int>(k)};
        if (n.dist < Mathf::Infinity) {
            open.Seed(n.dist, e.span, e.i, e.j);
            reached.push_back({e.span, e.i, e.j});
        }
    }
    // Each span carries the nearest boundary point found so far (a Dijkstra over
    // seeds). Distances are measured as for a square agent: rounded margins
    // would come out of the grid as staircases around every corner, where a
    // square margin keeps an obstacle's corner one clean corner of the mesh.
    ErosionQueue::Entry e;
    while (open.Pop(e)) {
        const float d = e.distance();
        const int s = e.span();
        if (d > near[s].dist || d > reach) continue;
        const int edge = near[s].edge;
        const float sx = edges[edge].seedX, sz = edges[edge].seedZ;
        for (int dir = 0; dir < 4; ++dir) {
            const int n = links[s][static_cast<size_t>(dir)];
            if (n < 0) continue;
            // A link leads to the neighbouring column in its direction.
            const int ni = e.i + kDx[dir], nj = e.j + kDz[dir];
            const float dx = centerX[ni] - sx;
            const float dz = centerZ[nj] - sz;
            const float cand = std::max(std::fabs(dx), std::fabs(dz));
            if (cand < near[n].dist - 1e-6f) {
                if (near[n].dist == Mathf::Infinity) reached.push_back({n, ni, nj});
                near[n] = {cand, edge};
                // Beyond the reach it would only be taken out again and passed over.
                if (!(cand > reach)) open.Push(cand, n, ni, nj);
            }
        }
    }
    // Spans never reached keep an infinite distance; of the others, those
    // nearer than `keep` are worn away, and so are the links from and to them
    // (a link joins horizontally neighbouring columns, so the links to a span
    // come from the four columns around it, each in the one direction facing it).
    for (const Reached& r : reached) {
        if (!walkable[r.span] || !(near[r.span].dist < keep)) continue;
        walkable[r.span] = 0;
        links[r.span] = {-1, -1, -1, -1};
    }
    for (const Reached& r : reached) {
        if (walkable[r.span]) continue;
        for (int dir = 0; dir < 4; ++dir) {
            const int ni = r.i + kDx[dir], nj = r.j + kDz[dir];
            if (ni < 0 || nj < 0 || ni >= nx || nj >= nz) continue;
            const int next = nj * nx + ni;
            const size_t facing = static_cast<size_t>(dir ^ 1); // 0 <-> 1, 2 <-> 3
            for (int t = start[next]; t < start[next + 1]; ++t)
                if (links[t][facing] == r.span) links[t][facing] = -1;
        }
    }
}

void NavMeshBaker::BuildPolygons(NavMeshData& data) {
    const int* start = _columnStart.data();
    const unsigned char* walkable = _walkable.data();
    const std::array<int, 4>* links = _link.data();
    int* polyOf = _poly.data();
    auto free = [&](int s) { return s >= 0 && walkable[s] && polyOf[s] < 0; };
    // Every walkable span becomes a cell of exactly one polygon.
    const size_t cells = static_cast<size_t>(std::count(_walkable.begin(), _walkable.end(), 1));
    _polyCells.clear();
    _polyCells.reserve(cells);
    data._cellHeights.reserve(cells);
    _polyCellStart.assign(1, 0);
    std::vector<int> row, up;
    row.reserve(kMaxPolyCells);
    up.reserve(kMaxPolyCells);
    const int columns = _nx * _nz;
    for (int column = 0; column < columns; ++column) {
        for (int first = start[column]; first < start[column + 1]; ++first) {
            if (!free(first)) continue;
            // Grow along +x, then add rows along +z while the whole row is free and linked.
            row.assign(1, first);
            while (static_cast<int>(row.size()) < kMaxPolyCells) {
                const int next = links[row.back()][0];
                if (!free(next)) break;
                row.push_back(next);
            }
            const size_t firstCell = _polyCells.size();
            _polyCells.insert(_polyCells.end(), row.begin(), row.end());
            int rows = 1;
            while (rows < kMaxPolyCells) {
                up.clear();
                bool ok = true;
                for (size_t k = 0; k < row.size() && ok; ++k) {
                    const int n = links[row[k]][2];
                    ok = free(n) && (k == 0 || links[up.back()][0] == n);
                    if (ok) up.push_back(n);
                }
                if (!ok) break;
                _polyCells.insert(_polyCells.end(), up.begin(), up.end());
                row.swap(up);
                ++rows;
            }
            const int id = static_cast<int>(data._polys.size());
            NavMeshData::Poly poly;
            poly.x0 = column % _nx;
            poly.z0 = column / _nx;
            poly.x1 = poly.x0 + static_cast<int>(row.size()) - 1;
            poly.z1 = poly.z0 + rows - 1;
            poly.minX = _ox + static_cast<float>(poly.x0) * _c;
            poly.maxX = _ox + static_cast<float>(poly.x1 + 1) * _c;
            poly.minZ = _oz + static_cast<float>(poly.z0) * _c;
            poly.maxZ = _oz + static_cast<float>(poly.z1 + 1) * _c;
            poly.firstCell = static_cast<int>(data._cellHeights.size());
            double sum = 0;
            for (size_t c = firstCell; c < _polyCells.size(); ++c) {
                const size_t s = static_cast<size_t>(_polyCells[c]);
                polyOf[s] = id;
                data._cellHeights.push_back(_y[s]);
                sum += _y[s];
            }
            poly.y = static_cast<float>(sum / static_cast<double>(_polyCells.size() - firstCell));
            data._polys.push_back(poly);
            _polyCellStart.push_back(static_cast<int>(_polyCells.size()));
        }
    }
    data._originX = _ox;
    data._originZ = _oz;
    data._cellSize = _c;
}

void NavMeshBaker::BuildLinks(NavMeshData& data) const {
    for (size_t p = 0; p < data._polys.size(); ++p) {
        NavMeshData::Poly& poly = data._polys[p];
        poly.firstLink = static_cast<int>(data._links.size());
        const int w = poly.x1 - poly.x0 + 1, h = poly.z1 - poly.z0 + 1;
        const int* cells = _polyCells.data() + _polyCellStart[p];
        for (int side = 0; side < 4; ++side) {
            const bool xSide = side < 2;
            const int count = xSide ? h : w;
            int runStart = 0, runTo = -1;
            auto flush = [&](int endExclusive) {
                if (runTo < 0) return;
                NavMeshData::Link link;
                link.to = runTo;
                link.side = side;
                if (xSide) {
                    link.at = side == 0 ? poly.maxX : poly.minX;
                    link.a = _oz + static_cast<float>(poly.z0 + runStart) * _c;
                    link.b = _oz + static_cast<float>(poly.z0 + endExclusive) * _c;
                } else {
                    link.at = side == 2 ? poly.maxZ : poly.minZ;
                    link.a = _ox + static_cast<float>(poly.x0 + runStart) * _c;
                    link.b = _ox + static_cast<float>(poly.x0 + endExclusive) * _c;
                }
                data._links.push_back(link);
            };
            for (int k = 0; k < count; ++k) {
                int cell;
                if (side == 0)
                    cell = cells[k * w + (w - 1)];
                else if (side == 1)
                    cell = cells[k * w];
                else if (side == 2)
                    cell = cells[(h - 1) * w + k];
                else
                    cell = cells[k];
                const int n = _link[static_cast<size_t>(cell)][static_cast<size_t>(side)];
                const int to = n >= 0 ? _poly[static_cast<size_t>(n)] : -1;
                if (to != runTo) {
                    flush(k);
                    runStart = k;
                    runTo = to;
                }
            }
            flush(count);
        }
        poly.linkCount = static_cast<int>(data._links.size()) - poly.firstLink;
    }
}

void NavMeshBaker::BuildIslands(NavMeshData& data) {
    std::vector<int> stack;
    int islands = 0;
    for (auto& p : data._polys)
        p.island = -1;
    for (size_t start = 0; start < data._polys.size(); ++start) {
        if (data._polys[start].island >= 0) continue;
        data._polys[start].island = islands;
        stack.assign(1, static_cast<int>(start));
        while (!stack.empty()) {
            const NavMeshData::Poly& p = data._polys[static_cast<size_t>(stack.back())];
            stack.pop_back();
            for (int l = p.firstLink; l < p.firstLink + p.linkCount; ++l) {
                NavMeshData::Poly& q =
                    data._polys[static_cast<size_t>(data._links[static_cast<size_t>(l)].to)];
                if (q.island < 0) {
                    q.island = islands;
                    stack.push_back(data._links[static_cast<size_t>(l)].to);
                }
            }
        }
        ++islands;
    }
    data._islandCount = islands;
}

void NavMeshBaker::BuildBuckets(NavMeshData& data) {
    if (data._polys.empty()) return;
    float maxX = data._originX, maxZ = data._originZ;
    for (const auto& p : data._polys) {
        maxX = std::max(maxX, p.maxX);
        maxZ = std::max(maxZ, p.maxZ);
    }
    const float spanX = maxX - data._originX, spanZ = maxZ - data._originZ;
    // About half a metre, but never more than 256 x 256 buckets.
    data._bucketSize = std::max({0.5f, spanX / 256.0f, spanZ / 256.0f});
    data._bucketsX = std::max(1, static_cast<int>(std::ceil(spanX / data._bucketSize)));
    data._bucketsZ = std::max(1, static_cast<int>(std::ceil(spanZ / data._bucketSize)));
    const size_t buckets = static_cast<size_t>(data._bucketsX) * static_cast<size_t>(data._bucketsZ);
    std::vector<std::vector<int>> lists(buckets);
    auto clampX = [&](float x) {
        return Mathf::Clamp(static_cast<int>(std::floor((x - data._originX) / data._bucketSize)), 0,
                            data._bucketsX - 1);
    };
    auto clampZ = [&](float z) {
        return Mathf::Clamp(static_cast<int>(std::floor((z - data._originZ) / data._bucketSize)), 0,
                            data._bucketsZ - 1);
    };
    for (size_t p = 0; p < data._polys.size(); ++p) {
        const auto& poly = data._polys[p];
        for (int bz = clampZ(poly.minZ); bz <= clampZ(poly.maxZ); ++bz)
            for (int bx = clampX(poly.minX); bx <= clampX(poly.maxX); ++bx)
                lists[static_cast<size_t>(bz * data._bucketsX + bx)].push_back(static_cast<int>(p));
    }
    data._bucketStart.assign(buckets + 1, 0);
    data._bucketPolys.clear();
    for (size_t b = 0; b < buckets; ++b) {
        data._bucketStart[b] = static_cast<int>(data._bucketPolys.size());
        data._bucketPolys.insert(data._bucketPolys.end(), lists[b].begin(), lists[b].end());
    }
    data._bucketStart[buckets] = static_cast<int>(data._bucketPolys.size());
}
