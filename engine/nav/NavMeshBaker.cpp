#include "engine/nav/NavMeshBaker.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include <algorithm>
#include <cmath>
#include <queue>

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
    return true;
}

namespace {
// A walkable surface found over one grid column.
struct Raw {
    int column;
    float y;
};

// Orders the samples by column, then by height, exactly as std::sort with
// that comparison would: samples that compare equal are then bit for bit the
// same, unless a height is -0 or not a number, so a count per column and a
// short insertion sort within each give the very same sequence. With -0 or a
// NaN among them std::sort itself decides, as it always did.
void SortByColumnThenHeight(std::vector<Raw>& raw, int columns) {
    bool plain = columns > 0;
    for (const Raw& r : raw)
        if (r.y != r.y || (r.y == 0.0f && std::signbit(r.y)) || r.column < 0 || r.column >= columns) {
            plain = false;
            break;
        }
    if (!plain) {
        std::sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) {
            return a.column != b.column ? a.column < b.column : a.y < b.y;
        });
        return;
    }
    std::vector<int> start(static_cast<size_t>(columns) + 1, 0);
    for (const Raw& r : raw)
        ++start[static_cast<size_t>(r.column) + 1];
    for (int k = 0; k < columns; ++k)
        start[static_cast<size_t>(k) + 1] += start[static_cast<size_t>(k)];
    std::vector<Raw> sorted(raw.size());
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const Raw& r : raw)
        sorted[static_cast<size_t>(next[static_cast<size_t>(r.column)]++)] = r;
    for (int k = 0; k < columns; ++k) {
        const auto first = sorted.begin() + start[static_cast<size_t>(k)];
        const auto last = sorted.begin() + start[static_cast<size_t>(k) + 1];
        for (auto i = first + (first != last ? 1 : 0); i < last; ++i)
            for (auto j = i; j > first && j->y < (j - 1)->y; --j)
                std::iter_swap(j, j - 1);
    }
    raw.swap(sorted);
}
} // namespace

void NavMeshBaker::Rasterize() {
    std::vector<Raw> raw;
    const float minUp = std::cos(_settings.maxSlope * Mathf::Deg2Rad);
    for (const NavWalkableQuad& q : _sources.walkables) {
        if (!FiniteQuad(q)) continue;
        const auto& p = q.corners;
        Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
        if (n.sqrMagnitude() < 1e-12f) n = Vector3::Cross(p[2] - p[0], p[3] - p[0]);
        n = n.normalized();
        if (std::fabs(n.y) < std::max(minUp, 1e-3f)) continue; // too steep, or a wall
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
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const float x = CenterX(i), z = CenterZ(j);
                bool inside = true;
                for (int k = 0; k < 4 && inside; ++k) {
                    const Vector3& a = p[k];
                    const Vector3& b = p[(k + 1) % 4];
                    inside = sign * Cross2(b.x - a.x, b.z - a.z, x - a.x, z - a.z) >= -1e-6f;
                }
                if (!inside) continue;
                const float y = p[0].y - (n.x * (x - p[0].x) + n.z * (z - p[0].z)) / n.y;
                raw.push_back({j * _nx + i, y});
            }
    }
    const int columns = _nx * _nz;
    SortByColumnThenHeight(raw, columns);

    _columnStart.assign(static_cast<size_t>(columns) + 1, 0);
    _spans.clear();
    _spans.reserve(raw.size());
    for (const Raw& r : raw) {
        // Surfaces within a step of each other are one: a rug on the floor.
        if (!_spans.empty() && _spans.back().column == r.column &&
            r.y - _spans.back().y <= _settings.stepHeight) {
            _spans.back().y = r.y;
            continue;
        }
        Span s;
        s.y = r.y;
        s.column = r.column;
        _spans.push_back(s);
    }
    for (const Span& s : _spans)
        ++_columnStart[static_cast<size_t>(s.column) + 1];
    for (int k = 0; k < columns; ++k)
        _columnStart[static_cast<size_t>(k) + 1] += _columnStart[static_cast<size_t>(k)];
}

void NavMeshBaker::BlockByHeadroom() {
    for (size_t k = 0; k + 1 < _spans.size(); ++k)
        if (_spans[k + 1].column == _spans[k].column && _spans[k + 1].y - _spans[k].y < _settings.agentHeight)
            _spans[k].walkable = false;
}

void NavMeshBaker::BlockByObstacles() {
    const float step = _settings.stepHeight, height = _settings.agentHeight;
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
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const int column = j * _nx + i;
                const int s0 = _columnStart[static_cast<size_t>(column)];
                const int s1 = _columnStart[static_cast<size_t>(column) + 1];
                if (s0 == s1) continue;
                // The stretch of the vertical line through the cell centre inside the box.
                const Vector3 o = inv * (Vector3(CenterX(i), 0, CenterZ(j)) - box.center);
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
                    Span& span = _spans[static_cast<size_t>(s)];
                    if (hi > span.y + step && lo < span.y + height) span.walkable = false;
                }
            }
    }
}

void NavMeshBaker::LinkSpans() {
    for (Span& s : _spans) {
        if (!s.walkable) continue;
        const int i = s.column % _nx, j = s.column / _nx;
        for (int dir = 0; dir < 4; ++dir) {
            s.link[dir] = -1;
            const int ni = i + kDx[dir], nj = j + kDz[dir];
            if (ni < 0 || nj < 0 || ni >= _nx || nj >= _nz) continue;
            const int column = nj * _nx + ni;
            float best = _settings.stepHeight + 1e-5f;
            for (int n = _columnStart[static_cast<size_t>(column)];
                 n < _columnStart[static_cast<size_t>(column) + 1]; ++n) {
                const Span& other = _spans[static_cast<size_t>(n)];
                const float diff = std::fabs(other.y - s.y);
                if (other.walkable && diff <= best) {
                    best = diff;
                    s.link[dir] = n;
                }
            }
        }
    }
}

void NavMeshBaker::Erode() {
    const float radius = _settings.agentRadius;
    if (radius <= 0.0f) return;
    // Whole cells at least the radius away from anything the agent may not
    // overlap: centre-to-centre, the radius plus one cell.
    const float keep = radius + _c - 1e-4f;
    const float reach = keep + 2.0f * _c;
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    for (size_t k = 0; k < _spans.size(); ++k) {
        Span& s = _spans[k];
        s.dist = Mathf::Infinity;
        if (!s.walkable) continue;
        const int i = s.column % _nx, j = s.column / _nx;
        for (int dir = 0; dir < 4; ++dir)
            if (s.link[dir] < 0 && s.dist > _c) {
                s.dist = _c;
                s.seedX = CenterX(i + kDx[dir]);
                s.seedZ = CenterZ(j + kDz[dir]);
            }
        if (s.dist < Mathf::Infinity) open.push({s.dist, static_cast<int>(k)});
    }
    // Each span carries the nearest boundary point found so far (a Dijkstra over
    // seeds). Distances are measured as for a square agent: rounded margins
    // would come out of the grid as staircases around every corner, where a
    // square margin keeps an obstacle's corner one clean corner of the mesh.
    while (!open.empty()) {
        auto [d, k] = open.top();
        open.pop();
        const Span& s = _spans[static_cast<size_t>(k)];
        if (d > s.dist || d > reach) continue;
        for (int dir = 0; dir < 4; ++dir) {
            const int n = s.link[dir];
            if (n < 0) continue;
            Span& other = _spans[static_cast<size_t>(n)];
            const float dx = CenterX(other.column % _nx) - s.seedX;
            const float dz = CenterZ(other.column / _nx) - s.seedZ;
            const float cand = std::max(std::fabs(dx), std::fabs(dz));
            if (cand < other.dist - 1e-6f) {
                other.dist = cand;
                other.seedX = s.seedX;
                other.seedZ = s.seedZ;
                open.push({cand, n});
            }
        }
    }
    for (Span& s : _spans)
        if (s.walkable && s.dist < keep) s.walkable = false;
    for (Span& s : _spans)
        for (int& l : s.link)
            if (l >= 0 && (!s.walkable || !_spans[static_cast<size_t>(l)].walkable)) l = -1;
}

void NavMeshBaker::BuildPolygons(NavMeshData& data) {
    auto free = [this](int s) {
        return s >= 0 && _spans[static_cast<size_t>(s)].walkable && _spans[static_cast<size_t>(s)].poly < 0;
    };
    _polySpans.clear();
    for (int column = 0; column < _nx * _nz; ++column) {
        for (int first = _columnStart[static_cast<size_t>(column)];
             first < _columnStart[static_cast<size_t>(column) + 1]; ++first) {
            if (!free(first)) continue;
            // Grow along +x, then add rows along +z while the whole row is free and linked.
            std::vector<int> row{first};
            while (static_cast<int>(row.size()) < kMaxPolyCells) {
                const int next = _spans[static_cast<size_t>(row.back())].link[0];
                if (!free(next)) break;
                row.push_back(next);
            }
            std::vector<int> cells = row;
            int rows = 1;
            while (rows < kMaxPolyCells) {
                std::vector<int> up;
                up.reserve(row.size());
                bool ok = true;
                for (size_t k = 0; k < row.size() && ok; ++k) {
                    const int n = _spans[static_cast<size_t>(row[k])].link[2];
                    ok = free(n) && (k == 0 || _spans[static_cast<size_t>(up.back())].link[0] == n);
                    if (ok) up.push_back(n);
                }
                if (!ok) break;
                cells.insert(cells.end(), up.begin(), up.end());
                row = std::move(up);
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
            for (int s : cells) {
                _spans[static_cast<size_t>(s)].poly = id;
                data._cellHeights.push_back(_spans[static_cast<size_t>(s)].y);
                sum += _spans[static_cast<size_t>(s)].y;
            }
            poly.y = static_cast<float>(sum / static_cast<double>(cells.size()));
            data._polys.push_back(poly);
            _polySpans.push_back(std::move(cells));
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
        const std::vector<int>& cells = _polySpans[p];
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
                    cell = cells[static_cast<size_t>(k * w + (w - 1))];
                else if (side == 1)
                    cell = cells[static_cast<size_t>(k * w)];
                else if (side == 2)
                    cell = cells[static_cast<size_t>((h - 1) * w + k)];
                else
                    cell = cells[static_cast<size_t>(k)];
                const int n = _spans[static_cast<size_t>(cell)].link[side];
                const int to = n >= 0 ? _spans[static_cast<size_t>(n)].poly : -1;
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
