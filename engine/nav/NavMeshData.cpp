/*
 * Answers nearest-point and path queries on the baked rectangles. A path query snaps both ends to
 * the mesh, searches the links between rectangles for a corridor, pulls a string through its
 * portals, then straightens the result with sight lines over the whole mesh. Surface heights come
 * from a per-cell table, so the geometry tests run in x and z and height is checked apart. The
 * search buffers are kept between path queries, so two such queries on one object must not
 * overlap.
 */
#include "engine/nav/NavMeshData.h"
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
struct P2 {
    float x = 0, z = 0;
};

// Positive when b points to the left of a, seen with x right and z forward: a = (0, 1) and b = (1,
// 0) give -1, so b is to the right. The funnel relies on this sign.
float Cross2(P2 a, P2 b) {
    return a.x * b.z - a.z * b.x;
}
P2 Sub(P2 a, P2 b) {
    return {a.x - b.x, a.z - b.z};
}
float Dist2(P2 a, P2 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
bool Same(P2 a, P2 b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}
// Queries test this before they turn coordinates into bucket indices, because a NaN or infinite
// float has no defined conversion to int.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The search state of one polygon. pos is the point where the best route so far enters it, not its
// centre, and g is the length of that route up to pos.
struct SearchNode {
    float g = Mathf::Infinity;
    int parent = -1;
    int via = -1; // link from the parent
    P2 pos;
    bool closed = false;
};
using OpenItem = std::pair<float, int>; // estimated length through a polygon, the polygon
struct Portal {
    P2 left, right;
    int poly; // the polygon the portal leaves, for corner heights
};
} // namespace

// Buffers of the path search, kept so that repeated queries reuse their capacity. Their contents
// mean nothing between queries: each user clears or refills what it needs.
struct NavMeshData::PathScratch {
    std::vector<SearchNode> nodes;
    std::vector<OpenItem> open;
    std::vector<int> corridor, links;
    std::vector<Portal> portals;
};

namespace {
// Along the portal line, in (across, along) coordinates: across is the line's own coordinate.
float CrossingAlong(float at, float pAcross, float pAlong, float gAcross, float gAlong) {
    // With both points on one side, the goal is mirrored across the line, which keeps the length
    // of the route touching it. For at = 2, p = (0, 0) and goal = (1, 3), across becomes 3, and
    // the line is met two thirds of the way, at along = 2.
    if ((pAcross - at) * (gAcross - at) > 0.0f) gAcross = 2.0f * at - gAcross;
    const float d = gAcross - pAcross;
    // After the mirroring this happens only when both points lie practically on the line, where
    // the division would blow up. Any crossing point is then reached along the line itself, so the
    // present one will do.
    if (std::fabs(d) < 1e-9f) return pAlong;
    return pAlong + (gAlong - pAlong) * ((at - pAcross) / d);
}
} // namespace

// The vertical extent comes from the single y of each polygon, not from its cell heights. A mesh
// without polygons gives a default Bounds.
Bounds NavMeshData::bounds() const {
    if (_polys.empty()) return Bounds();
    Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), hi = -lo;
    for (const Poly& p : _polys) {
        lo = Vector3::Min(lo, Vector3(p.minX, p.y, p.minZ));
        hi = Vector3::Max(hi, Vector3(p.maxX, p.y, p.maxZ));
    }
    return Bounds::FromMinMax(lo, hi);
}

// Looks up the height of the cell under (x, z). Cells are stored row by row along x, and x1 and z1
// are inclusive: with x0 = 4, x1 = 7 and z0 = 2, cell (6, 3) is entry 1 * 4 + 2 = 6 after
// firstCell.
float NavMeshData::HeightAt(int poly, float x, float z) const {
    const Poly& p = _polys[static_cast<size_t>(poly)];
    const int w = p.x1 - p.x0 + 1;
    // The clamp matters on the far edge, where floor gives the cell just past the rectangle, and
    // for points slightly outside it.
    const int i = Mathf::Clamp(static_cast<int>(std::floor((x - _originX) / _cellSize)), p.x0, p.x1) - p.x0;
    const int j = Mathf::Clamp(static_cast<int>(std::floor((z - _originZ) / _cellSize)), p.z0, p.z1) - p.z0;
    return _cellHeights[static_cast<size_t>(p.firstCell + j * w + i)];
}

// Nearest in x and z only; the height is then read at that spot. On uneven ground another point of
// the polygon may be nearer in 3D.
Vector3 NavMeshData::ClosestPointOnPoly(int poly, const Vector3& point) const {
    const Poly& p = _polys[static_cast<size_t>(poly)];
    const float x = Mathf::Clamp(point.x, p.minX, p.maxX);
    const float z = Mathf::Clamp(point.z, p.minZ, p.maxZ);
    return {x, HeightAt(poly, x, z), z};
}

// Finds the nearest polygon by full 3D distance, so height decides between a table top and the
// floor below it. A negative island accepts every island. Callers take a negative poly in the
// result to mean that nothing was found.
NavMeshData::Nearest NavMeshData::FindNearest(const Vector3& point, int island) const {
    Nearest best;
    if (_polys.empty()) return best;
    auto bucketOf = [this](float v, float origin, int count) {
        // A point outside the grid starts from the closest border bucket.
        return Mathf::Clamp(static_cast<int>(std::floor((v - origin) / _bucketSize)), 0, count - 1);
    };
    const int cx = bucketOf(point.x, _originX, _bucketsX);
    const int cz = bucketOf(point.z, _originZ, _bucketsZ);
    const int maxRing = std::max(_bucketsX, _bucketsZ);
    // Rings of buckets around the point's bucket, nearest first; stop once a
    // whole ring lies farther than the best point found.
    for (int ring = 0; ring <= maxRing; ++ring) {
        // Stays infinite when the whole ring falls outside the grid, and that ends the search,
        // since larger rings would fall outside too.
        float ringLow = Mathf::Infinity;
        for (int bz = cz - ring; bz <= cz + ring; ++bz) {
            if (bz < 0 || bz >= _bucketsZ) continue;
            const bool edgeRow = bz == cz - ring || bz == cz + ring;
            // The first and last rows of a ring are walked in full, the rows between them only at
            // their two ends. Ring 2 visits 5 + 5 + 3 * 2 = 16 buckets and none of the inner ones
            // again.
            for (int bx = cx - ring; bx <= cx + ring; bx += (edgeRow || ring == 0) ? 1 : 2 * ring) {
                if (bx < 0 || bx >= _bucketsX) continue;
                const float x0 = _originX + static_cast<float>(bx) * _bucketSize;
                const float z0 = _originZ + static_cast<float>(bz) * _bucketSize;
                const float dx = std::max({x0 - point.x, 0.0f, point.x - (x0 + _bucketSize)});
                const float dz = std::max({z0 - point.z, 0.0f, point.z - (z0 + _bucketSize)});
                // The horizontal distance to the bucket's square, 0 inside it. Height can only add
                // to it, so no point within the bucket is nearer than this, and the bucket can be
                // skipped once a better point is known.
                const float low = std::sqrt(dx * dx + dz * dz);
                ringLow = std::min(ringLow, low);
                if (low >= best.distance) continue;
                const size_t b = static_cast<size_t>(bz * _bucketsX + bx);
                for (int k = _bucketStart[b]; k < _bucketStart[b + 1]; ++k) {
                    const int poly = _bucketPolys[static_cast<size_t>(k)];
                    if (island >= 0 && _polys[static_cast<size_t>(poly)].island != island) continue;
                    const Vector3 q = ClosestPointOnPoly(poly, point);
                    const float d = Vector3::Distance(q, point);
                    if (d < best.distance) best = {poly, q, d};
                }
            }
        }
        if (ringLow >= best.distance) break;
    }
    return best;
}

bool NavMeshData::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                 int areaMask) const {
    hit = NavMeshHit();
    // hit is reset before this, so a failed query never leaves an old result behind. The negated
    // comparison also refuses a NaN distance.
    if (!Finite(source) || (areaMask & (1 << WalkableArea)) == 0 || !(maxDistance >= 0.0f)) return false;
    const Nearest n = FindNearest(source, -1);
    if (n.poly < 0 || n.distance > maxDistance) return false;
    hit.position = n.point;
    hit.distance = n.distance;
    hit.hit = true;
    return true;
}

// Returns false with the corners cleared when a point or the mask is unusable, when the start is
// too far off the mesh or when no route is found. An end that cannot be reached still gives true,
// with a partial path to the closest point on the start's island. The status is written only on
// success.
bool NavMeshData::CalculatePath(const Vector3& start, const Vector3& end, int areaMask,
                                NavMeshPath& path) const {
    path.ClearCorners();
    if (!Finite(start) || !Finite(end) || (areaMask & (1 << WalkableArea)) == 0) return false;
    const Nearest from = FindNearest(start, -1);
    if (from.poly < 0 || from.distance > _settings.startSnapDistance) return false;
    const int island = _polys[static_cast<size_t>(from.poly)].island;
    Nearest to = FindNearest(end, -1);
    // The agent's body covers the band the mesh was shrunk by, so a destination
    // in it still counts as reached.
    const float reachedWithin = _settings.agentRadius + _settings.cellSize * 1.5f;
    NavMeshPathStatus status = NavMeshPathStatus::PathComplete;
    // The first search for the end ignores islands on purpose: only so does an end that belongs to
    // another island show up as partial. The second search then finds where on the start's island
    // to stop.
    if (to.poly < 0 || _polys[static_cast<size_t>(to.poly)].island != island) {
        to = FindNearest(end, island);
        status = NavMeshPathStatus::PathPartial;
    } else if (to.distance > reachedWithin) {
        status = NavMeshPathStatus::PathPartial;
    }
    if (to.poly < 0) return false;

    if (!_scratch) _scratch = std::make_shared<PathScratch>();
    if (!FindCorridor(from.poly, from.point, to.poly, to.point, *_scratch)) return false;
    // Reads the corridor and links that FindCorridor has just left in the scratch buffers, so the
    // order of these calls is fixed.
    StringPull(*_scratch, from.point, to.point, path._corners);
    Shortcut(path._corners);
    path._status = status;
    return true;
}

// An A* search over polygons, with the straight distance to the goal as its estimate. On success
// corridor lists the polygons from start to end, and links[i] is the link that leads into
// corridor[i]; links[0] is -1.
bool NavMeshData::FindCorridor(int startPoly, const Vector3& start, int endPoly, const Vector3& end,
                               PathScratch& scratch) const {
    std::vector<int>& corridor = scratch.corridor;
    std::vector<int>& links = scratch.links;
    corridor.clear();
    links.clear();
    std::vector<SearchNode>& nodes = scratch.nodes;
    // Every node is reset for each query, so the cost grows with the size of the mesh even for a
    // short path.
    nodes.assign(_polys.size(), SearchNode());
    // A binary heap on a kept vector, ordered as std::priority_queue orders it.
    std::vector<OpenItem>& open = scratch.open;
    open.clear();
    const auto push = [&open](OpenItem item) {
        open.push_back(item);
        std::push_heap(open.begin(), open.end(), std::greater<OpenItem>());
    };
    const P2 goal{end.x, end.z};
    nodes[static_cast<size_t>(startPoly)].g = 0;
    nodes[static_cast<size_t>(startPoly)].pos = {start.x, start.z};
    push({Dist2({start.x, start.z}, goal), startPoly});
    bool found = false;
    while (!open.empty()) {
        const int current = open.front().second;
        std::pop_heap(open.begin(), open.end(), std::greater<OpenItem>());
        open.pop_back();
        SearchNode& node = nodes[static_cast<size_t>(current)];
        // A cheaper route pushes a polygon again without removing its older entry, so leftovers
        // turn up here and are dropped.
        if (node.closed) continue;
        node.closed = true;
        // Tested when the polygon is taken from the heap, not when it is first reached, because a
        // cheaper way in may still be waiting.
        if (current == endPoly) {
            found = true;
            break;
        }
        const Poly& poly = _polys[static_cast<size_t>(current)];
        for (int l = poly.firstLink; l < poly.firstLink + poly.linkCount; ++l) {
            const Link& link = _links[static_cast<size_t>(l)];
            SearchNode& next = nodes[static_cast<size_t>(link.to)];
            // The crossing point that makes node -> crossing -> goal shortest:
            // where the straight line to the goal (mirrored across the portal
            // when both lie on one side) meets the portal, clamped to it.
            const P2 cross =
                link.side < 2
                    ? P2{link.at, Mathf::Clamp(CrossingAlong(link.at, node.pos.x, node.pos.z, goal.x, goal.z),
                                               link.a, link.b)}
                    : P2{Mathf::Clamp(CrossingAlong(link.at, node.pos.z, node.pos.x, goal.z, goal.x), link.a,
                                      link.b),
                         link.at};
            const float g = node.g + Dist2(node.pos, cross);
            // Strictly less, so routes of equal length do not reopen polygons endlessly.
            if (g < next.g) {
                // A node reached again more cheaply is opened again: its crossing
                // point depends on the way in, so the first visit need not be best.
                next.closed = false;
                next.g = g;
                next.parent = current;
                next.via = l;
                next.pos = cross;
                push({g + Dist2(cross, goal), link.to});
            }
        }
    }
    if (!found) return false;
    // Follows the parents back from the end. The start's cost of 0 cannot be beaten, so its parent
    // stays -1 and stops the loop.
    for (int p = endPoly; p >= 0; p = nodes[static_cast<size_t>(p)].parent) {
        corridor.push_back(p);
        links.push_back(nodes[static_cast<size_t>(p)].via);
    }
    std::reverse(corridor.begin(), corridor.end());
    std::reverse(links.begin(), links.end());
    return true;
}

// Pulls the route tight within the corridor. Corners keep the height of the polygon the path
// leaves at their portal, since the funnel itself works in x and z.
void NavMeshData::StringPull(PathScratch& scratch, const Vector3& start, const Vector3& end,
                             std::vector<Vector3>& corners) const {
    const std::vector<int>& corridor = scratch.corridor;
    const std::vector<int>& links = scratch.links;
    std::vector<Portal>& portals = scratch.portals;
    portals.clear();
    const P2 s{start.x, start.z}, e{end.x, end.z};
    // The start, and later the end, enter as portals of zero width, so the loop needs no special
    // case for either and the end can still force a last corner.
    portals.push_back({s, s, corridor.front()});
    for (size_t i = 1; i < corridor.size(); ++i) {
        const Link& link = _links[static_cast<size_t>(links[i])];
        P2 left, right;
        // Left and right as seen walking through the portal (x right, z forward, y up).
        switch (link.side) {
        // Walking towards +x has +z on the left, so left takes the larger z, which is b. The other
        // sides follow by turning.
        case 0:
            left = {link.at, link.b}, right = {link.at, link.a};
            break;
        case 1:
            left = {link.at, link.a}, right = {link.at, link.b};
            break;
        case 2:
            left = {link.a, link.at}, right = {link.b, link.at};
            break;
        default:
            left = {link.b, link.at}, right = {link.a, link.at};
            break;
        }
        portals.push_back({left, right, corridor[i - 1]});
    }
    portals.push_back({e, e, corridor.back()});

    corners.clear();
    corners.push_back(start);
    // The funnel: an apex and the tightest left and right edges seen from it;
    // when one side crosses the other, that side's point is a corner.
    P2 apex = s, left = s, right = s;
    size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    // Corners closer than about 1e-5 to the previous one are dropped, as neighbouring portals
    // often share an end point.
    auto addCorner = [&](P2 p, size_t portal) {
        const int poly = portals[portal].poly;
        const Vector3 corner(p.x, HeightAt(poly, p.x, p.z), p.z);
        if ((corner - corners.back()).sqrMagnitude() > 1e-10f) corners.push_back(corner);
    };
    for (size_t i = 1; i < portals.size(); ++i) {
        const P2 l = portals[i].left, r = portals[i].right;
        // The new right point only counts if it does not widen the funnel. With apex (0, 0) and
        // right (1, 1), the point (0, 1) gives a cross product of 1 and is looked at; one further
        // right gives a negative value and is ignored.
        if (Cross2(Sub(right, apex), Sub(r, apex)) >= 0.0f) {
            // Right may move in as long as it stays right of the left edge. With left (-1, 1), the
            // point (0, 1) gives -1 and is taken, while (-2, 1) gives 1: the sides have crossed,
            // so left becomes a corner. The Same test lets a funnel just reset to its apex open
            // again.
            if (Same(apex, right) || Cross2(Sub(left, apex), Sub(r, apex)) < 0.0f) {
                right = r;
                rightIndex = i;
            } else {
                apex = left;
                apexIndex = leftIndex;
                addCorner(apex, apexIndex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                // The scan goes back to the new apex, and the loop's increment moves on to the
                // portal after it. Portals already passed must be seen again from there.
                i = apexIndex;
                continue;
            }
        }
        // The mirror image of the right side, with the signs turned round.
        if (Cross2(Sub(left, apex), Sub(l, apex)) <= 0.0f) {
            if (Same(apex, left) || Cross2(Sub(right, apex), Sub(l, apex)) > 0.0f) {
                left = l;
                leftIndex = i;
            } else {
                apex = right;
                apexIndex = rightIndex;
                addCorner(apex, apexIndex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    // A path keeps at least two corners, even when start and end coincide. Otherwise a last corner
    // practically at the end is replaced, so the path finishes exactly on it.
    if (corners.size() == 1 || (end - corners.back()).sqrMagnitude() > 1e-10f)
        corners.push_back(end);
    else
        corners.back() = end;
}

bool NavMeshData::Contains(int poly, float x, float z, float eps) const {
    const Poly& p = _polys[static_cast<size_t>(poly)];
    return x >= p.minX - eps && x <= p.maxX + eps && z >= p.minZ - eps && z <= p.maxZ + eps;
}

// The height test tells stacked surfaces apart, such as a floor and the table over it, which can
// cover the same x and z. A difference of one step is still accepted.
bool NavMeshData::OnSurface(int poly, const Vector3& p) const {
    return Contains(poly, p.x, p.z, 1e-4f) &&
           std::fabs(HeightAt(poly, p.x, p.z) - p.y) <= _settings.stepHeight + 1e-3f;
}

// Tells how far along a + t * d the segment leaves the rectangle, with t = 1 at its far end. For
// maxX = 3, a.x = 1 and dx = 4 it is 0.5, unless the z side comes sooner. A direction of 0 never
// meets its sides and gives infinity; a rectangle left behind gives a small or negative t.
float NavMeshData::ExitParam(int poly, const Vector3& a, float dx, float dz) const {
    const Poly& p = _polys[static_cast<size_t>(poly)];
    const float tx = dx > 0 ? (p.maxX - a.x) / dx : (dx < 0 ? (p.minX - a.x) / dx : Mathf::Infinity);
    const float tz = dz > 0 ? (p.maxZ - a.z) / dz : (dz < 0 ? (p.minZ - a.z) / dz : Mathf::Infinity);
    return std::min(tx, tz);
}

// Walks the segment from polygon to polygon through their links, and fails where it meets an edge
// without one. a must lie on poly. Height is tested only at b, since the links already lead over
// the right surfaces.
bool NavMeshData::StraightOnMesh(int poly, const Vector3& a, const Vector3& b) const {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float eps = 1e-4f;
    int current = poly;
    // Every step enters a polygon further along the segment, so this bounds the walk.
    for (size_t step = 0; step <= _polys.size(); ++step) {
        if (Contains(current, b.x, b.z, eps)) return OnSurface(current, b);
        const float t = ExitParam(current, a, dx, dz);
        // b is not in this polygon, so the segment must leave it before t = 1. The negated form
        // also stops on NaN.
        if (!(t < 1.0f)) return false;
        const float ex = a.x + dx * t, ez = a.z + dz * t;
        const Poly& p = _polys[static_cast<size_t>(current)];
        // True when the segment heads for that side and the exit point lies on it. At a corner
        // this can hold for two sides, and both are tried.
        auto crossesAt = [&](int side) {
            if (side < 2)
                return (side == 0 ? dx > 0 : dx < 0) && std::fabs(ex - (side == 0 ? p.maxX : p.minX)) < eps;
            return (side == 2 ? dz > 0 : dz < 0) && std::fabs(ez - (side == 2 ? p.maxZ : p.minZ)) < eps;
        };
        // The neighbour across the exit point that carries the segment further.
        auto advance = [&](int from, float tFrom) {
            const Poly& fp = _polys[static_cast<size_t>(from)];
            for (int l = fp.firstLink; l < fp.firstLink + fp.linkCount; ++l) {
                const Link& link = _links[static_cast<size_t>(l)];
                const float along = link.side < 2 ? ez : ex;
                if (along < link.a - eps || along > link.b + eps) continue;
                if (link.side < 2 ? std::fabs(ex - link.at) >= eps : std::fabs(ez - link.at) >= eps) continue;
                // The neighbour must hold b or let the segment run on past tFrom. Without this the
                // walk could step back into the polygon it came from, or into one that only
                // touches the exit point.
                if (Contains(link.to, b.x, b.z, eps) || ExitParam(link.to, a, dx, dz) > tFrom + 1e-6f)
                    return link.to;
            }
            return -1;
        };
        int next = -1;
        for (int side = 0; side < 4 && next < 0; ++side)
            if (crossesAt(side)) next = advance(current, t);
        if (next < 0) {
            // Through a corner where four polygons meet: over one neighbour to the diagonal one.
            const Poly& cp = _polys[static_cast<size_t>(current)];
            for (int l = cp.firstLink; l < cp.firstLink + cp.linkCount && next < 0; ++l) {
                const Link& link = _links[static_cast<size_t>(l)];
                // Only neighbours touching the exit point can lead to the diagonal polygon; their
                // own links are then searched under the same conditions.
                if (!Contains(link.to, ex, ez, eps)) continue;
                next = advance(link.to, t);
            }
        }
        if (next < 0) return false;
        current = next;
    }
    return false;
}

bool NavMeshData::Visible(const Vector3& a, const Vector3& b) const {
    // Takes the polygons listed in the bucket under a, clamped to the grid for points on its far
    // border.
    const int bx =
        Mathf::Clamp(static_cast<int>(std::floor((a.x - _originX) / _bucketSize)), 0, _bucketsX - 1);
    const int bz =
        Mathf::Clamp(static_cast<int>(std::floor((a.z - _originZ) / _bucketSize)), 0, _bucketsZ - 1);
    const size_t bucket = static_cast<size_t>(bz * _bucketsX + bx);
    // A corner lies on the edges of several polygons; any of them may start the walk.
    for (int k = _bucketStart[bucket]; k < _bucketStart[bucket + 1]; ++k) {
        const int poly = _bucketPolys[static_cast<size_t>(k)];
        if (OnSurface(poly, a) && StraightOnMesh(poly, a, b)) return true;
    }
    return false;
}

void NavMeshData::Shortcut(std::vector<Vector3>& corners) const {
    // The funnel is taut only inside the corridor the search picked, and a
    // corridor can pass a corner on the wrong polygon. Two moves fix that, using
    // sight lines over the mesh: drop a corner whose neighbours see each other,
    // and slide a corner along either of its segments as far as its other
    // neighbour still sees it. A few rounds settle on the taut path.
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        if (corners.size() >= 3) {
            // Compacted in place: corner i jumps to the farthest corner it can see.
            size_t kept = 1, i = 0;
            while (i + 1 < corners.size()) {
                size_t j = corners.size() - 1;
                // The next corner is accepted without a test, so the loop always advances and the
                // last corner is always kept.
                while (j > i + 1 && !Visible(corners[i], corners[j]))
                    --j;
                corners[kept++] = corners[j];
                i = j;
            }
            changed = kept != corners.size();
            corners.resize(kept);
        }
        for (size_t k = 1; k + 1 < corners.size(); ++k)
            for (int side = 0; side < 2; ++side) {
                // Read again for the second side, so that slide starts from wherever the first one
                // left the corner. The two ends of the path are never moved.
                const Vector3 from = corners[k];
                const Vector3 toward = side == 0 ? corners[k + 1] : corners[k - 1];
                const Vector3 other = side == 0 ? corners[k - 1] : corners[k + 1];
                // A taut corner cannot move at all: one look settles that.
                constexpr float kFirstStep = 1.0f / 16384.0f;
                if (!Visible(other, Vector3::LerpUnclamped(from, toward, kFirstStep))) continue;
                // From here on lo is a position the other neighbour sees, while hi is taken as the
                // limit. Fourteen halvings narrow the gap to about 1/16384 of the segment.
                float lo = kFirstStep, hi = 1.0f;
                for (int it = 0; it < 14; ++it) {
                    const float mid = 0.5f * (lo + hi);
                    if (Visible(other, Vector3::LerpUnclamped(from, toward, mid)))
                        lo = mid;
                    else
                        hi = mid;
                }
                // Uses lo, not the middle, because that position has passed the sight test. Its
                // height is interpolated along the segment, and the test has found it within a
                // step of the surface.
                const Vector3 moved = Vector3::LerpUnclamped(from, toward, lo);
                // Moves shorter than 1e-4 do not count as a change, so tiny slides cannot keep the
                // rounds going.
                if ((moved - from).sqrMagnitude() > 1e-8f) {
                    corners[k] = moved;
                    changed = true;
                }
            }
        if (!changed) break;
    }
}
