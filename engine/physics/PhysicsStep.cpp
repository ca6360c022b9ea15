// One physics step: integrate, find contacts, solve them, move the bodies,
// put still islands to sleep, then tell the behaviours what happened.
#include "engine/core/Behaviour.h"
#include "engine/core/FilterField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldState.h"
#include <algorithm>
#include <cmath>
#include <numeric>

using namespace PhysicsGeometry;
using namespace PhysicsInternal;

namespace {
// Seconds a whole island has to stay below its sleep thresholds before UpdateSleep puts it to
// sleep, about 25 steps of 0.02 s.
constexpr float kTimeToSleep = 0.5f;
// Penetration left alone, so resting contacts stay warm instead of flickering.
constexpr float kLinearSlop = 0.005f;
// Share of the penetration beyond the slop that one step tries to undo. A smaller share sinks back
// more slowly, a larger one risks overshooting when several contacts push the same body.
constexpr float kPseudoBeta = 0.4f;
// Cap on the separating speed, so deeply overlapping bodies slide apart over several steps instead
// of being thrown clear in one.
constexpr float kMaxPseudoSpeed = 3.0f;
// Passes of the penetration solve; this count is independent of solverIterations, which governs
// the real velocities.
constexpr int kPseudoIterations = 4;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 Mul(const Vector3& a, const Vector3& b) {
    return Vector3::Scale(a, b);
}

struct BodyView {
    BodyEntry* body = nullptr; // null for static colliders
    Vector3 invMass;
    Mat3 invInertia;
    Vector3 com;
};

// Picks the real velocity or the pseudo velocity, so that Apply and PointVelocity can serve both
// the contact solve and the penetration solve with the same arithmetic.
Vector3& LinearOf(BodyEntry* b, bool pseudo) {
    return pseudo ? b->pv : b->v;
}
Vector3& AngularOf(BodyEntry* b, bool pseudo) {
    return pseudo ? b->pw : b->w;
}

// An impulse of `lambda` along constraint direction k (0 normal, 1 and 2 the
// tangents); the spin it causes was worked out once per step.
void Apply(BodyEntry* a, BodyEntry* b, const SolverPoint& p, const Vector3& dir, int k, float lambda,
           bool pseudo) {
    // The direction runs from A to B, so A is pushed against it and B along it, by equal and
    // opposite impulses. Static and kinematic bodies take no impulse: they act as if infinitely
    // heavy.
    if (a && a->IsDynamic()) {
        LinearOf(a, pseudo) -= Mul(a->invMass, dir) * lambda;
        AngularOf(a, pseudo) -= p.spinA[k] * lambda;
    }
    if (b && b->IsDynamic()) {
        LinearOf(b, pseudo) += Mul(b->invMass, dir) * lambda;
        AngularOf(b, pseudo) += p.spinB[k] * lambda;
    }
}

// Velocity of the body's material at offset r from its centre of mass, the linear part plus w x r.
// A null body is static and gives zero, while a kinematic body gives its own motion, which is how
// a moving platform carries what rests on it.
Vector3 PointVelocity(BodyEntry* b, const Vector3& r, bool pseudo) {
    if (!b) return {};
    return LinearOf(b, pseudo) + Vector3::Cross(AngularOf(b, pseudo), r);
}

// The impulse needed to change the relative speed along dir by one unit. It sums how readily each
// dynamic body yields, by shifting and by turning about its centre, and inverts the sum. A body of
// mass 2 hit straight through its centre against a static one has k = 0.5, so the result is 2.
float EffectiveMass(BodyEntry* a, BodyEntry* b, const SolverPoint& p, const Vector3& dir) {
    float k = 0.0f;
    if (a && a->IsDynamic()) {
        k += Vector3::Dot(dir, Mul(a->invMass, dir));
        k += Vector3::Dot(Vector3::Cross(a->invInertia * Vector3::Cross(p.rA, dir), p.rA), dir);
    }
    if (b && b->IsDynamic()) {
        k += Vector3::Dot(dir, Mul(b->invMass, dir));
        k += Vector3::Dot(Vector3::Cross(b->invInertia * Vector3::Cross(p.rB, dir), p.rB), dir);
    }
    // When neither body can yield along dir, for instance because its axes are frozen, the result
    // is zero, which turns the impulses computed from it into zero instead of dividing by nothing.
    return k > 1e-12f ? 1.0f / k : 0.0f;
}

// Mass, centre of mass and world inertia from the solid colliders' volumes.
void ComputeMass(BodyEntry& b, const std::vector<ColliderEntry>& colliders) {
    Rigidbody* rb = b.rb;
    // A NaN or infinite mass counts as 1, and zero or negative ones are raised to 1e-4, so the
    // divisions by mass below stay finite.
    float mass = std::isfinite(rb->mass) ? Mathf::Clamp(rb->mass, 1e-4f, 1e7f) : 1.0f;
    b.mass = mass;
    float total = 0.0f;
    Vector3 weighted;
    Bounds extent;
    bool first = true;
    for (int slot : b.colliders) {
        const WorldShape& s = colliders[static_cast<size_t>(slot)].shape;
        // The floor gives flat or degenerate colliders a tiny weight, so total is above zero as
        // soon as the body has one collider.
        float vol = std::max(s.volume(), 1e-9f);
        total += vol;
        weighted += s.center * vol;
        if (first)
            extent = s.aabb(), first = false;
        else
            extent.Encapsulate(s.aabb());
    }
    Mat3 inertia;
    // Reached when the body has no solid collider in the tree. It still needs a finite inertia to
    // be turned by torques, so it is treated as a ball around its own position.
    if (total <= 0.0f) {
        b.com = b.transform->position();
        float i = 0.4f * mass * 0.25f; // a ball of half a metre
        inertia = Mat3::Diagonal({i, i, i});
        b.extent = 0.5f;
    } else {
        b.com = weighted / total;
        // Half the longest side of the box around the colliders. Multiplied by the spin it
        // estimates how fast the outer parts move, for contact reach and sleep energy.
        b.extent = std::max(0.01f, std::max(extent.extents.x, std::max(extent.extents.y, extent.extents.z)));
        // One density for the whole body, so mass is shared out by volume: with mass 10 and
        // volumes 1 and 4, the colliders weigh 2 and 8.
        float density = mass / total;
        for (int slot : b.colliders) {
            const WorldShape& s = colliders[static_cast<size_t>(slot)].shape;
            float m = density * std::max(s.volume(), 1e-9f);
            Mat3 own;
            if (s.isBox()) {
                const Vector3& h = s.halfExtents;
                // A solid box in terms of half extents, turned into world axes. Half extents (1,
                // 2, 3) and m = 3 give 13, 10 and 5 about the box's own axes.
                own = Mat3::Rotated(
                    s.axis, Vector3(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y) *
                                (m / 3.0f));
            } else {
                float r = s.radius;
                float len = Vector3::Distance(s.p0, s.p1);
                // A segment this short has no usable direction, so dividing by len below would
                // fail; the shape is taken as a solid ball of radius r.
                if (len < 1e-6f) {
                    float i = 0.4f * m * r * r;
                    own = Mat3::Diagonal({i, i, i});
                } else {
                    Vector3 axes[3];
                    axes[1] = (s.p1 - s.p0) / len;
                    axes[0] = AnyPerpendicular(axes[1]);
                    axes[2] = Vector3::Cross(axes[0], axes[1]);
                    float along = 0.5f * m * r * r;
                    float l = len + r; // the caps lengthen the lever a little
                    // The capsule is approximated as a cylinder of length len + r. With r = 0.5
                    // and len = 1, l is 1.5, so across is 0.25 m while along is 0.125 m: it rolls
                    // about its axis more easily than it tumbles.
                    float across = m * (3.0f * r * r + l * l) / 12.0f;
                    own = Mat3::Rotated(axes, {across, along, across});
                }
            }
            Vector3 d = s.center - b.com;
            Mat3 shift;
            float dd = d.sqrMagnitude();
            // Parallel axis term: moves the shape's inertia from its own centre to the body's. An
            // offset of (2, 0, 0) with m = 1 adds 0, 4 and 4 on the diagonal, since mass set off
            // along x resists turning about y and z but not about x.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    shift.m[i][j] = m * ((i == j ? dd : 0.0f) - d[i] * d[j]);
            inertia = inertia + own + shift;
        }
    }
    b.invInertia = inertia.Inverse();
    float inv = 1.0f / mass;
    // Kept per axis so that a frozen axis can have zero inverse mass: impulses then cannot move
    // the body along it, while the other axes respond as usual.
    b.invMass = {inv, inv, inv};
    RigidbodyConstraints c = rb->constraints;
    if (HasAny(c, RigidbodyConstraints::FreezePositionX)) b.invMass.x = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezePositionY)) b.invMass.y = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezePositionZ)) b.invMass.z = 0.0f;
    const RigidbodyConstraints rot[3] = {RigidbodyConstraints::FreezeRotationX,
                                         RigidbodyConstraints::FreezeRotationY,
                                         RigidbodyConstraints::FreezeRotationZ};
    // Clearing both the row and the column keeps the matrix symmetric. A torque about a frozen
    // world axis then spins nothing, and torques about the other axes cannot leak into it.
    for (int k = 0; k < 3; ++k)
        if (HasAny(c, rot[k]))
            for (int i = 0; i < 3; ++i)
                b.invInertia.m[k][i] = b.invInertia.m[i][k] = 0.0f;
}

// Clears real and pseudo velocity on frozen axes. The zeroed inverse masses stop solver impulses
// there, but gravity, forces and velocities set by game code do not pass through them, so this has
// to be run as well.
void ApplyConstraints(BodyEntry& b) {
    RigidbodyConstraints c = b.rb->constraints;
    if (HasAny(c, RigidbodyConstraints::FreezePositionX)) b.v.x = b.pv.x = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezePositionY)) b.v.y = b.pv.y = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezePositionZ)) b.v.z = b.pv.z = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezeRotationX)) b.w.x = b.pw.x = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezeRotationY)) b.w.y = b.pw.y = 0.0f;
    if (HasAny(c, RigidbodyConstraints::FreezeRotationZ)) b.w.z = b.pw.z = 0.0f;
}

// Finds the root of i's island and shortens the path on the way by pointing visited nodes at their
// grandparents. A chain 3 > 2 > 1 > 0 walked from 3 leaves 3 pointing at 1, so later lookups take
// fewer hops. A root is its own parent.
int Find(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}
} // namespace

// The phases depend on their order. PrepareBodies loads the velocities that GenerateContacts needs
// for its reach, SolveContacts changes them, and IntegratePositions turns them into movement and
// writes them back to the rigidbodies. UpdateSleep then judges the solved velocities, and triggers
// are looked for where the bodies ended up.
void PhysicsWorld::FixedStep() {
    float dt = Time::deltaTime;
    // Written as a negated test so that a NaN dt is turned away together with zero and negative
    // ones; later phases divide by dt.
    if (!(dt > 0.0f)) return;
    PhysicsWorldState& s = *_state;
    s.unloadingScene = nullptr;
    // Raised before any phase runs, because pairs are stamped with it: seenStep or touchStep equal
    // to s.step means found or touching in this very step.
    ++s.step;
    // Pairs that end while the step runs owe their exits to the callback
    // phase, so no game code runs in the middle of the solver.
    ++s.delivering;
    SyncAll();
    PrepareBodies(dt);
    GenerateContacts(dt);
    SolveContacts(dt);
    IntegratePositions(dt);
    // The bodies have just moved, so the shapes and the tree have to catch up before triggers are
    // tested; otherwise overlaps would lag one step behind the transforms.
    SyncAll();
    UpdateSleep(dt);
    FindTriggerPairs();
    DeliverStepEvents();
    // Lowered before the flush, so that exits held back during the step are handled once it no
    // longer counts as delivering.
    --s.delivering;
    FlushPendingExits();
}

void PhysicsWorld::PrepareBodies(float dt) {
    PhysicsWorldState& s = *_state;
    for (BodyEntry& b : s.bodies) {
        // Per-step state starts empty: inStep is granted again further down, the solid collider
        // lists are rebuilt, and pseudo velocities must be zero or last step's push out of
        // penetration would be repeated.
        b.inStep = false;
        b.colliders.clear();
        b.pv = b.pw = Vector3::zero();
    }
    // Without a body no collider has one (a body's colliders let go of it when it goes).
    if (bodyCount() > 0)
        for (size_t i = 0; i < s.colliders.size(); ++i) {
            const ColliderEntry& e = s.colliders[i];
            if (e.collider && e.body >= 0 && !e.collider->isTrigger && e.proxy != DynamicTree::Null)
                s.bodies[static_cast<size_t>(e.body)].colliders.push_back(static_cast<int>(i));
        }
    for (BodyEntry& b : s.bodies) {
        Rigidbody* rb = b.rb;
        if (!rb) continue;
        // IntegratePositions records the transform stamp and the velocities it left behind, so any
        // difference now means something outside the step changed them. That is how a sleeping
        // body notices being moved, given a velocity or pushed.
        bool teleported = b.transform->changeStamp() != b.stamp;
        bool written = rb->velocity != b.leftVelocity || rb->angularVelocity != b.leftAngular;
        bool pushed = rb->_force != Vector3::zero() || rb->_torque != Vector3::zero() ||
                      rb->_impulse != Vector3::zero() || rb->_angularImpulse != Vector3::zero() ||
                      rb->_hasMovePosition || rb->_hasMoveRotation;
        if (teleported || written || pushed) {
            if (rb->_sleeping) WakeSlot(rb->_slot);
            if (teleported) b.sleepTime = 0.0f;
        }
        // Recomputed each step, since the inertia is in world axes and turns with the body, and
        // since mass, constraints or colliders may have changed. The force handling below needs
        // the result.
        ComputeMass(b, s.colliders);
        if (rb->isKinematic) {
            b.v = b.w = Vector3::zero();
            // A kinematic body has no forces; its velocity is whatever reaches the requested spot
            // in one step, so contacts feel the motion. Moving 0.1 in 0.02 s gives a speed of 5.
            if (rb->_hasMovePosition) b.v = (rb->_movePosition - b.transform->position()) / dt;
            if (rb->_hasMoveRotation) {
                Quaternion delta = rb->_moveRotation * Quaternion::Inverse(b.transform->rotation());
                float angle;
                Vector3 axis;
                delta.ToAngleAxis(angle, axis);
                // Takes the short way round: a turn of 350 degrees becomes one of -10, which
                // otherwise would reach the contacts as a very fast spin in the wrong direction.
                if (angle > 180.0f) angle -= 360.0f;
                b.w = axis.normalized() * (angle * Mathf::Deg2Rad / dt);
            }
            if (!Finite(b.v)) b.v = Vector3::zero();
            if (!Finite(b.w)) b.w = Vector3::zero();
            // Forces do not act on a kinematic body. They are dropped here so that they do not
            // pile up and fire at once if it becomes dynamic later.
            rb->_force = rb->_torque = rb->_impulse = rb->_angularImpulse = Vector3::zero();
            b.inStep = true;
            continue;
        }
        b.v = rb->velocity;
        b.w = rb->angularVelocity;
        // A sleeper stays out of the step, with inStep false, unless joinStep brings it in.
        // Leaving here also keeps gravity from building up speed in it.
        if (rb->_sleeping) continue;
        float invMass = 1.0f / b.mass;
        if (rb->useGravity) b.v += gravity * dt;
        // A force acts for the length of the step, an impulse all at once. With mass 2 and dt
        // 0.02, a force of 10 adds 0.1 to the speed, and an impulse of 4 adds 2.
        b.v += rb->_force * (invMass * dt) + rb->_impulse * invMass;
        b.w += b.invInertia * (rb->_torque * dt + rb->_angularImpulse);
        rb->_force = rb->_torque = rb->_impulse = rb->_angularImpulse = Vector3::zero();
        // Dividing by 1 + dt * drag can slow a body but not reverse it, however large the drag.
        // With drag 5 and dt 0.02 the factor is about 0.909. Negative drag counts as none, so it
        // cannot add speed.
        b.v *= 1.0f / (1.0f + dt * std::max(0.0f, rb->drag));
        b.w *= 1.0f / (1.0f + dt * std::max(0.0f, rb->angularDrag));
        float wmax = std::max(0.0f, rb->maxAngularVelocity);
        if (b.w.sqrMagnitude() > wmax * wmax) b.w = b.w.normalized() * wmax;
        // A NaN written by game code would otherwise end up in the transform.
        if (!Finite(b.v)) b.v = Vector3::zero();
        if (!Finite(b.w)) b.w = Vector3::zero();
        // Gravity and forces were added on all axes using the plain inverse mass, so the frozen
        // ones have to be cleared before contacts see the velocity.
        ApplyConstraints(b);
        b.inStep = true;
    }
}

void PhysicsWorld::GenerateContacts(float dt) {
    PhysicsWorldState& s = *_state;
    // Cleared before the early return, because SolveContacts and UpdateSleep read this list and
    // would otherwise follow last step's pairs.
    s.solve.clear();
    // Contacts come only from bodies that take part in the step.
    if (bodyCount() == 0) return;
    std::vector<int> work;
    for (size_t i = 0; i < s.bodies.size(); ++i)
        if (s.bodies[i].inStep && s.bodies[i].IsDynamic()) work.push_back(static_cast<int>(i));

    // Brings a sleeping body into the step and queues it in work, so its own neighbours are
    // examined too and waking spreads through a pile. Bodies already taking part, and kinematic
    // ones, are left as they are. It takes up the rigidbody's stored velocity without this step's
    // gravity.
    auto joinStep = [&](int slot) {
        BodyEntry& b = s.bodies[static_cast<size_t>(slot)];
        if (b.inStep || !b.IsDynamic()) return;
        WakeSlot(slot);
        b.v = b.rb->velocity;
        b.w = b.rb->angularVelocity;
        b.inStep = true;
        work.push_back(slot);
    };
    // Moving kinematic bodies wake the sleepers they reach.
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        BodyEntry& k = s.bodies[i];
        if (!k.rb || !k.rb->isKinematic || (k.v == Vector3::zero() && k.w == Vector3::zero())) continue;
        for (int c : k.colliders) {
            Aabb box = Fatten(s.colliders[static_cast<size_t>(c)].aabb, k.v.magnitude() * dt + contactOffset);
            s.tree.Query(box, [&](int other) {
                int body = s.colliders[static_cast<size_t>(other)].body;
                if (body >= 0 && body != static_cast<int>(i)) joinStep(body);
            });
        }
    }

    // Loops by index because joinStep may append to work during the loop; iterators would be
    // invalidated, and the added bodies must be visited too.
    for (size_t w = 0; w < work.size(); ++w) {
        int bi = work[w];
        // Copy: joinStep may grow the body table's per-step lists.
        std::vector<int> own = s.bodies[static_cast<size_t>(bi)].colliders;
        for (int ca : own) {
            const BodyEntry& body = s.bodies[static_cast<size_t>(bi)];
            // How far the collider could get this step, plus the contact margin. At speed 10, spin
            // 5, extent 0.5 and dt 0.02 it is 0.25 beyond contactOffset. This lets a fast body
            // find a surface before passing through it.
            float reach = contactOffset + (body.v.magnitude() + body.w.magnitude() * body.extent) * dt;
            Aabb box = Fatten(s.colliders[static_cast<size_t>(ca)].aabb, reach);
            std::vector<int> candidates;
            s.tree.Query(box, [&](int cb) { candidates.push_back(cb); });
            for (int cb : candidates) {
                if (cb == ca) continue;
                const ColliderEntry& E = s.colliders[static_cast<size_t>(cb)];
                if (!E.collider || E.proxy == DynamicTree::Null || E.collider->isTrigger) continue;
                // Colliders of one body do not collide with each other.
                if (E.body == bi) continue;
                const ColliderEntry& A = s.colliders[static_cast<size_t>(ca)];
                if (!LayersCollide(s, A.collider->gameObject()->layer, E.collider->gameObject()->layer))
                    continue;
                // The tree stores enlarged boxes, so a candidate may still be out of reach; the
                // colliders' own boxes settle it cheaply before pair lookup and shape tests.
                if (!A.aabb.Overlaps(Fatten(E.aabb, reach))) continue;
                uint64_t key = PairTable::Key(ca, cb);
                Pair* found = s.pairs.Find(key);
                // When both bodies are in the work list the pair comes up from either side. Once
                // handled it is skipped, or it would be put in the solve list twice.
                if (found && !found->trigger && found->seenStep == s.step) continue;
                // The neighbour is woken before the exact shape test, so being within reach is
                // enough to wake it.
                if (E.body >= 0) joinStep(E.body);
                // The lower slot is A whichever body found the pair, so the normal, the anchors
                // and the stored impulses keep the same meaning from step to step.
                int a = std::min(ca, cb), b = std::max(ca, cb);
                const ColliderEntry& EA = s.colliders[static_cast<size_t>(a)];
                const ColliderEntry& EB = s.colliders[static_cast<size_t>(b)];
                BodyEntry* ba = EA.body >= 0 ? &s.bodies[static_cast<size_t>(EA.body)] : nullptr;
                BodyEntry* bb = EB.body >= 0 ? &s.bodies[static_cast<size_t>(EB.body)] : nullptr;
                float speed = (ba ? ba->v.magnitude() + ba->w.magnitude() * ba->extent : 0.0f) +
                              (bb ? bb->v.magnitude() + bb->w.magnitude() * bb->extent : 0.0f);
                Manifold m;
                // The margin includes both bodies' speeds, so shapes that are still apart but
                // could meet within the step already give contact points, with a positive
                // separation.
                if (!Collide(EA.shape, EB.shape, contactOffset + speed * dt, m) || m.count == 0) continue;
                if (found && found->trigger) {
                    // The collider stopped being a trigger: that pair has ended.
                    EndPair(key);
                    found = nullptr;
                }
                Pair* pair = found;
                if (!pair) {
                    Pair fresh;
                    fresh.a = a;
                    fresh.b = b;
                    fresh.refA = EA.collider;
                    fresh.refB = EB.collider;
                    fresh.seq = s.nextSeq++;
                    // The pointer goes into s.solve and is used until UpdateSleep is done, so
                    // adding or ending other pairs in the meantime must not move this one in
                    // memory.
                    pair = s.pairs.Add(key, fresh);
                }
                // Anchors in A's frame recognise last step's points, whose
                // impulses start this step's solve.
                Quaternion invRot = Quaternion::Inverse(EA.transform->rotation());
                Vector3 origin = EA.transform->position();
                // Built aside because matching still reads last step's points from the pair;
                // writing in place would overwrite impulses that later points may need. It holds
                // four, so a manifold must not have more.
                SolverPoint fresh[4];
                float minSep = Mathf::Infinity;
                // Old impulses are reused while the normal has turned by less than about 26
                // degrees (cosine 0.9). Beyond that they would push in a direction that no longer
                // fits the contact.
                bool sameNormal = pair->count > 0 && Vector3::Dot(pair->normal, m.normal) > 0.9f;
                for (int i = 0; i < m.count; ++i) {
                    SolverPoint& p = fresh[i];
                    p.point = m.points[i].point;
                    p.separation = m.points[i].separation;
                    p.anchorA = invRot * (p.point - origin);
                    minSep = std::min(minSep, p.separation);
                    if (!sameNormal) continue;
                    for (int j = 0; j < pair->count; ++j)
                        if ((pair->points[j].anchorA - p.anchorA).sqrMagnitude() < 0.02f * 0.02f) {
                            p.normalImpulse = pair->points[j].normalImpulse;
                            p.tangentImpulse[0] = pair->points[j].tangentImpulse[0];
                            p.tangentImpulse[1] = pair->points[j].tangentImpulse[1];
                            break;
                        }
                }
                pair->count = m.count;
                for (int i = 0; i < m.count; ++i)
                    pair->points[i] = fresh[i];
                pair->normal = m.normal;
                pair->bodyA = EA.body;
                pair->bodyB = EB.body;
                pair->seenStep = s.step;
                // Speculative points further off than contactOffset are solved but do not count as
                // touching, so a near miss does not tie two bodies into one sleep island.
                if (minSep <= contactOffset) pair->touchStep = s.step;
                s.solve.push_back(pair);
            }
        }
    }
    // The solver works through pairs one after another, so their order affects the result. Sorting
    // by creation number makes it independent of the order in which the tree and the work list
    // delivered them.
    std::sort(s.solve.begin(), s.solve.end(), [](const Pair* x, const Pair* y) { return x->seq < y->seq; });
}

void PhysicsWorld::SolveContacts(float dt) {
    PhysicsWorldState& s = *_state;
    if (s.solve.empty()) {
        s.lastContactCount = 0;
        return;
    }
    float invDt = 1.0f / dt;
    int points = 0;
    // A negative slot means the collider has no body; the null result is treated as immovable by
    // the helpers.
    auto bodyOf = [&](int slot) -> BodyEntry* {
        return slot >= 0 ? &s.bodies[static_cast<size_t>(slot)] : nullptr;
    };
    for (Pair* pair : s.solve) {
        BodyEntry* a = bodyOf(pair->bodyA);
        BodyEntry* b = bodyOf(pair->bodyB);
        const Collider* ca = s.colliders[static_cast<size_t>(pair->a)].collider;
        const Collider* cb = s.colliders[static_cast<size_t>(pair->b)].collider;
        pair->friction = PhysicMaterial::Combine(ca->material.dynamicFriction, cb->material.dynamicFriction,
                                                 ca->material.frictionCombine, cb->material.frictionCombine);
        pair->restitution = PhysicMaterial::Combine(ca->material.bounciness, cb->material.bounciness,
                                                    ca->material.bounceCombine, cb->material.bounceCombine);
        // Two directions at right angles to the normal and to each other span the contact plane,
        // so friction can be solved as two separate one-dimensional constraints.
        pair->tangent[0] = AnyPerpendicular(pair->normal);
        pair->tangent[1] = Vector3::Cross(pair->normal, pair->tangent[0]);
        pair->impulse = Vector3::zero();
        for (int i = 0; i < pair->count; ++i) {
            SolverPoint& p = pair->points[i];
            // Lever arms run from the centre of mass, not the transform's origin, because impulses
            // turn a free body about that centre.
            p.rA = a ? p.point - a->com : Vector3::zero();
            p.rB = b ? p.point - b->com : Vector3::zero();
            p.normalMass = EffectiveMass(a, b, p, pair->normal);
            p.tangentMass[0] = EffectiveMass(a, b, p, pair->tangent[0]);
            p.tangentMass[1] = EffectiveMass(a, b, p, pair->tangent[1]);
            const Vector3 dirs[3] = {pair->normal, pair->tangent[0], pair->tangent[1]};
            for (int k = 0; k < 3; ++k) {
                p.spinA[k] =
                    a && a->IsDynamic() ? a->invInertia * Vector3::Cross(p.rA, dirs[k]) : Vector3::zero();
                p.spinB[k] =
                    b && b->IsDynamic() ? b->invInertia * Vector3::Cross(p.rB, dirs[k]) : Vector3::zero();
            }
            Vector3 rel = PointVelocity(b, p.rB, false) - PointVelocity(a, p.rA, false);
            // Speed along the normal before this point's kept impulse goes in, negative while the
            // bodies close. The bounce pass needs it, as the iterations below remove that speed.
            p.approach = Vector3::Dot(rel, pair->normal);
            if (i == 0) pair->relativeVelocity = rel;
            p.maxNormalImpulse = 0.0f;
            p.pseudoImpulse = 0.0f;
            // Gives the bodies the impulses kept from last step. The iterations apply just the
            // change in these totals, so without this the velocities would not match the totals,
            // and resting stacks would have to be solved from nothing again.
            Apply(a, b, p, pair->normal, 0, p.normalImpulse, false);
            Apply(a, b, p, pair->tangent[0], 1, p.tangentImpulse[0], false);
            Apply(a, b, p, pair->tangent[1], 2, p.tangentImpulse[1], false);
            ++points;
        }
    }
    s.lastContactCount = points;

    for (int iteration = 0; iteration < std::max(1, solverIterations); ++iteration) {
        for (Pair* pair : s.solve) {
            BodyEntry* a = bodyOf(pair->bodyA);
            BodyEntry* b = bodyOf(pair->bodyB);
            for (int i = 0; i < pair->count; ++i) {
                SolverPoint& p = pair->points[i];
                // Friction first, bounded by last iteration's normal impulse.
                for (int t = 0; t < 2; ++t) {
                    Vector3 rel = PointVelocity(b, p.rB, false) - PointVelocity(a, p.rA, false);
                    float lambda = -p.tangentMass[t] * Vector3::Dot(rel, pair->tangent[t]);
                    float limit = pair->friction * p.normalImpulse;
                    // The running total is clamped, not the single correction, so later passes can
                    // take back part of an earlier one. With friction 0.5 and a normal impulse of
                    // 4 the limit is 2: a total of 1.5 and a correction of 1 end at 2, and 0.5 is
                    // applied.
                    float next = Mathf::Clamp(p.tangentImpulse[t] + lambda, -limit, limit);
                    lambda = next - p.tangentImpulse[t];
                    p.tangentImpulse[t] = next;
                    Apply(a, b, p, pair->tangent[t], t + 1, lambda, false);
                }
                Vector3 rel = PointVelocity(b, p.rB, false) - PointVelocity(a, p.rA, false);
                float vn = Vector3::Dot(rel, pair->normal);
                // A speculative point lets the bodies close the gap this step, no more.
                float lambda = -p.normalMass * (vn + std::max(p.separation, 0.0f) * invDt);
                // The total may not go below zero, since a contact can push but not pull. A single
                // correction may still be negative, taking back an earlier push that proved too
                // strong.
                float next = std::max(p.normalImpulse + lambda, 0.0f);
                lambda = next - p.normalImpulse;
                p.normalImpulse = next;
                // Remembers whether the point carried any load in these passes, even if the final
                // total fell back to zero; the bounce pass uses this to pass over speculative
                // points that never met.
                p.maxNormalImpulse = std::max(p.maxNormalImpulse, next);
                Apply(a, b, p, pair->normal, 0, lambda, false);
            }
        }
    }

    // Bounce only where the surfaces really met, from the speed they met at.
    for (Pair* pair : s.solve) {
        if (pair->restitution <= 0.0f) continue;
        BodyEntry* a = bodyOf(pair->bodyA);
        BodyEntry* b = bodyOf(pair->bodyB);
        for (int i = 0; i < pair->count; ++i) {
            SolverPoint& p = pair->points[i];
            // Slow contacts do not bounce, which lets resting bodies settle instead of jittering
            // on the small speed gravity adds each step.
            if (p.approach > -bounceThreshold || p.maxNormalImpulse <= 0.0f) continue;
            Vector3 rel = PointVelocity(b, p.rB, false) - PointVelocity(a, p.rA, false);
            float vn = Vector3::Dot(rel, pair->normal);
            // Aims for a separating speed of restitution times the closing speed. Closing at 4
            // (approach -4) with restitution 0.5 gives a target of 2 apart. It runs once, after
            // the iterations, so they cannot cancel the bounce.
            float lambda = -p.normalMass * (vn + pair->restitution * p.approach);
            float next = std::max(p.normalImpulse + lambda, 0.0f);
            lambda = next - p.normalImpulse;
            p.normalImpulse = next;
            Apply(a, b, p, pair->normal, 0, lambda, false);
        }
    }

    // Penetration is undone with pseudo velocities that move the bodies but
    // are forgotten afterwards, so pushing apart adds no bounce.
    for (int iteration = 0; iteration < kPseudoIterations; ++iteration) {
        for (Pair* pair : s.solve) {
            BodyEntry* a = bodyOf(pair->bodyA);
            BodyEntry* b = bodyOf(pair->bodyB);
            for (int i = 0; i < pair->count; ++i) {
                SolverPoint& p = pair->points[i];
                if (p.separation >= -kLinearSlop) continue;
                Vector3 rel = PointVelocity(b, p.rB, true) - PointVelocity(a, p.rA, true);
                // With dt 0.02, a penetration of 0.055 has 0.05 beyond the slop, and 0.4 of that
                // in one step asks for a speed of 1. From a penetration of 0.155 on, the cap of 3
                // applies.
                float target = std::min(kPseudoBeta * invDt * (-p.separation - kLinearSlop), kMaxPseudoSpeed);
                float lambda = p.normalMass * (target - Vector3::Dot(rel, pair->normal));
                // Clamped as a total like the normal impulse, but starting from zero each step, so
                // this pass does not pull bodies together either.
                float next = std::max(p.pseudoImpulse + lambda, 0.0f);
                lambda = next - p.pseudoImpulse;
                p.pseudoImpulse = next;
                Apply(a, b, p, pair->normal, 0, lambda, true);
            }
        }
    }

    for (Pair* pair : s.solve)
        for (int i = 0; i < pair->count; ++i) {
            const SolverPoint& p = pair->points[i];
            // Sums what B received from A over the points, friction included; A received the
            // opposite. The totals already contain the impulses kept from last step, so the sum
            // covers the whole step.
            pair->impulse += pair->normal * p.normalImpulse + pair->tangent[0] * p.tangentImpulse[0] +
                             pair->tangent[1] * p.tangentImpulse[1];
        }
}

void PhysicsWorld::IntegratePositions(float dt) {
    PhysicsWorldState& s = *_state;
    for (BodyEntry& b : s.bodies) {
        Rigidbody* rb = b.rb;
        if (!rb) continue;
        if (rb->isKinematic) {
            if (rb->_hasMovePosition || rb->_hasMoveRotation) {
                // The body is placed exactly on the requested pose, not moved by b.v, so rounding
                // cannot make it drift from its path. A part that was not requested keeps its
                // current value.
                Vector3 p = rb->_hasMovePosition ? rb->_movePosition : b.transform->position();
                Quaternion q = rb->_hasMoveRotation ? rb->_moveRotation : b.transform->rotation();
                if (Finite(p)) b.transform->SetPositionAndRotation(p, q.normalized());
            }
            rb->_hasMovePosition = rb->_hasMoveRotation = false;
            // The stamp is read after the move, so that PrepareBodies does not mistake the step's
            // own movement for a teleport.
            b.stamp = b.transform->changeStamp();
            continue;
        }
        // Bodies outside the step are not moved, but their stamp and velocities are still
        // recorded, so a later write by game code stands out and wakes them.
        if (!b.inStep || rb->_sleeping) {
            b.stamp = b.transform->changeStamp();
            b.leftVelocity = rb->velocity;
            b.leftAngular = rb->angularVelocity;
            continue;
        }
        // Run again because bodies brought in by joinStep took their velocity straight from the
        // rigidbody and have not been through this yet.
        ApplyConstraints(b);
        Vector3 pos = b.transform->position();
        Quaternion rot = b.transform->rotation();
        // A dynamic body asked to be somewhere goes there and carries on.
        if (rb->_hasMovePosition && Finite(rb->_movePosition)) {
            // The centre of mass moves along with the position; otherwise the rotation below would
            // swing the body around the place it has just left.
            b.com += rb->_movePosition - pos;
            pos = rb->_movePosition;
        }
        if (rb->_hasMoveRotation) rot = rb->_moveRotation.normalized();
        rb->_hasMovePosition = rb->_hasMoveRotation = false;
        // Pseudo velocities take part in the movement here and nowhere after: b.v and b.w alone
        // are handed back to the rigidbody below.
        Vector3 linear = b.v + b.pv;
        Vector3 angular = b.w + b.pw;
        Vector3 com = b.com + linear * dt;
        Quaternion spin = Quaternion::identity();
        float speed = angular.magnitude();
        // AngleAxis takes degrees, so a spin of pi per second over 0.02 s becomes 3.6. Below the
        // threshold the turn is skipped, which also avoids dividing by a zero speed.
        if (speed * dt > 1e-9f) spin = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, angular / speed);
        // A body turns about its centre of mass, so the transform's origin is swung around that
        // centre. When the two differ, turning about the origin would move the centre sideways.
        Vector3 newPos = com + spin * (pos - b.com);
        Quaternion newRot = (spin * rot).normalized();
        // A position that is not finite is dropped and the body stays where it was, keeping bad
        // numbers out of the transform and the tree.
        if (Finite(newPos)) b.transform->SetPositionAndRotation(newPos, newRot);
        b.stamp = b.transform->changeStamp();
        rb->velocity = b.v;
        rb->angularVelocity = b.w;
        b.leftVelocity = b.v;
        b.leftAngular = b.w;
    }
}

void PhysicsWorld::UpdateSleep(float dt) {
    PhysicsWorldState& s = *_state;
    // Only bodies sleep.
    if (bodyCount() == 0) return;
    // Each body begins as an island of its own; touching dynamic bodies are merged below, so that
    // a stack falls asleep together or not at all.
    std::vector<int> parent(s.bodies.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (Pair* pair : s.solve) {
        if (pair->touchStep != s.step) continue;
        int a = pair->bodyA, b = pair->bodyB;
        BodyEntry* ba = a >= 0 ? &s.bodies[static_cast<size_t>(a)] : nullptr;
        BodyEntry* bb = b >= 0 ? &s.bodies[static_cast<size_t>(b)] : nullptr;
        // Something moving under a body keeps it awake.
        bool kinA = ba && !ba->IsDynamic() && (ba->v != Vector3::zero() || ba->w != Vector3::zero());
        bool kinB = bb && !bb->IsDynamic() && (bb->v != Vector3::zero() || bb->w != Vector3::zero());
        if (kinA && bb) bb->sleepTime = 0.0f;
        if (kinB && ba) ba->sleepTime = 0.0f;
        // Kinematic and static bodies do not join islands. Otherwise everything standing on one
        // floor body would be a single island, kept awake by any one restless member.
        if (ba && bb && ba->IsDynamic() && bb->IsDynamic())
            parent[static_cast<size_t>(Find(parent, a))] = Find(parent, b);
    }
    std::vector<float> islandRest(s.bodies.size(), Mathf::Infinity);
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        BodyEntry& b = s.bodies[i];
        if (!b.rb || !b.IsDynamic() || !b.inStep || b.rb->_sleeping) continue;
        // Kinetic energy per unit of mass, with the spin turned into a speed at the body's extent,
        // so one threshold suits light and heavy bodies. At speed 0.1 without spin it is 0.005.
        float energy = 0.5f * (b.v.sqrMagnitude() + b.w.sqrMagnitude() * b.extent * b.extent);
        if (energy < b.rb->sleepThreshold)
            b.sleepTime += dt;
        else
            b.sleepTime = 0.0f;
        size_t root = static_cast<size_t>(Find(parent, static_cast<int>(i)));
        // The least rested member decides for the island: with rest times of 0.6 and 0.1 the
        // island counts 0.1 and stays awake.
        islandRest[root] = std::min(islandRest[root], b.sleepTime);
    }
    // A second pass is needed because an island's minimum is known only after its last member has
    // been counted.
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        BodyEntry& b = s.bodies[i];
        if (!b.rb || !b.IsDynamic() || !b.inStep || b.rb->_sleeping) continue;
        if (islandRest[static_cast<size_t>(Find(parent, static_cast<int>(i)))] >= kTimeToSleep) Sleep(b.rb);
    }
}

namespace {
// Worlds of up to this many collider slots find a trigger's overlaps by going
// through every slot, which costs less than a walk of the tree.
constexpr size_t kScannedColliders = 64;

// Whether the collider in `other` may set off the trigger `trigger`: all of
// SetsOff but the shapes' overlap test.
bool MaySetOff(const ColliderEntry& trigger, const ColliderEntry& other) {
    if (!other.collider || other.proxy == DynamicTree::Null || !other.aabb.Overlaps(trigger.aabb))
        return false;
    // A thing does not trigger itself.
    if (other.collider->gameObject() == trigger.collider->gameObject()) return false;
    // Also covers colliders on different objects that belong to the same body. Slots below zero
    // are excluded, as two colliders without a body would otherwise count as sharing one.
    return !(other.body >= 0 && other.body == trigger.body);
}

// Whether the collider in `other` sets off the trigger `trigger`; a pure test
// of the two entries, so the order they are met in does not matter.
bool SetsOff(const ColliderEntry& trigger, const ColliderEntry& other) {
    return MaySetOff(trigger, other) && Overlap(trigger.shape, other.shape);
}

// Brings the lists of the colliders and triggers in the tree up to date.
void RefreshInTree(PhysicsWorldState& s) {
    // The lists are reused until one of the two stamps changes, so whatever puts a collider in the
    // tree, takes it out or flips its trigger flag has to change one of them.
    if (s.inTreeSerial == s.treeSerial && s.inTreeFilterStamp == FilterStamp::Now()) return;
    s.inTreeSerial = s.treeSerial;
    s.inTreeFilterStamp = FilterStamp::Now();
    s.inTree.clear();
    s.triggersInTree.clear();
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        const ColliderEntry& e = s.colliders[i];
        if (!e.collider || e.proxy == DynamicTree::Null) continue;
        s.inTree.push_back({static_cast<int>(i), e.collider->gameObject()});
        if (e.collider->isTrigger) s.triggersInTree.push_back(static_cast<int>(i));
    }
}

// A steady step's shortcut: when everything the trigger in `slot` overlaps
// already has its trigger pair with it, marks those pairs seen and returns
// true. Every collider in the tree near a trigger (s.placed) is looked at, with
// MaySetOff's tests on the copies beside it: a tree query finds the same
// overlaps (a collider's own box lies within the fat one in the tree), and the
// order the tree would meet them in matters only for a pair that begins or
// ends, which returns false so that the caller goes through them in that order.
bool MarkKnownTriggerPairs(PhysicsWorldState& s, int slot) {
    const ColliderEntry& trigger = s.colliders[static_cast<size_t>(slot)];
    const PhysicsGeometry::Aabb box = trigger.aabb;
    const GameObject* object = trigger.collider->gameObject();
    for (const PhysicsWorldState::Placed& placed : s.placed) {
        // Most are far off: their boxes alone rule them out.
        if (!placed.box.Overlaps(box) || placed.slot == slot) continue;
        // A thing does not trigger itself.
        if (placed.object == object || (placed.body >= 0 && placed.body == trigger.body)) continue;
        const ColliderEntry& other = s.colliders[static_cast<size_t>(placed.slot)];
        Pair* found = s.pairs.Find(PairTable::Key(slot, placed.slot));
        const bool known = found && found->trigger;
        // Two triggers: seen this step from the other side, nothing this side
        // finds can change the pair.
        if (known && found->seenStep == s.step) continue;
        // Shapes change only with their serial: two that overlapped and have
        // not changed since still do (a zone resting on a table, step after step).
        const size_t side = slot < placed.slot ? 0 : 1;
        // If the overlap was confirmed at serial 40 and the shapes last changed at 38 and 40, it
        // still holds and the shape test is skipped. A change at 41 forces a new test.
        if (known && found->overlapSeen[side] >= std::max(trigger.changedAt, other.changedAt)) {
            found->seenStep = s.step;
            continue;
        }
        if (!Overlap(trigger.shape, other.shape)) continue;
        // A new overlap needs a pair created, which is left to inTreeOrder. Pairs marked before
        // this point stay marked, and it stamps them again with the same step number.
        if (!known) return false;
        found->seenStep = s.step;
        found->overlapSeen[side] = s.changeSerial;
    }
    return true;
}
} // namespace

void PhysicsWorld::FindTriggerPairs() {
    PhysicsWorldState& s = *_state;
    // The trigger in slot i and what sets it off, in the order the tree meets them.
    auto inTreeOrder = [&](int i) {
        std::vector<int>& candidates = s.candidates;
        candidates.clear();
        s.tree.Query(s.colliders[static_cast<size_t>(i)].aabb,
                     [&](int other) { candidates.push_back(other); });
        for (int o : candidates) {
            if (o == i || !SetsOff(s.colliders[static_cast<size_t>(i)], s.colliders[static_cast<size_t>(o)]))
                continue;
            uint64_t key = PairTable::Key(i, o);
            Pair* found = s.pairs.Find(key);
            // A key holds one pair, so a contact pair left from when neither collider was a
            // trigger has to end before a trigger pair can take its place.
            if (found && !found->trigger) {
                EndPair(key);
                found = nullptr;
            }
            if (!found) {
                Pair fresh;
                fresh.a = std::min(i, o);
                fresh.b = std::max(i, o);
                fresh.refA = s.colliders[static_cast<size_t>(fresh.a)].collider;
                fresh.refB = s.colliders[static_cast<size_t>(fresh.b)].collider;
                fresh.trigger = true;
                fresh.seq = s.nextSeq++;
                found = s.pairs.Add(key, fresh);
            }
            found->seenStep = s.step;
        }
    };
    // Both paths end in the same pairs. Larger worlds ask the tree for every trigger; smaller ones
    // first try to confirm known pairs from a short list and ask the tree just for triggers that
    // have something new.
    if (s.colliders.size() > kScannedColliders) {
        for (size_t i = 0; i < s.colliders.size(); ++i) {
            const ColliderEntry& T = s.colliders[i];
            if (T.collider && T.collider->isTrigger && T.proxy != DynamicTree::Null)
                inTreeOrder(static_cast<int>(i));
        }
        return;
    }
    // Nothing below moves a collider, takes one out of the tree or changes a
    // trigger flag. Only those within the box around every trigger can
    // overlap one (a cat's triggers lie close together, most of the room away
    // from them).
    RefreshInTree(s);
    if (s.triggersInTree.empty()) return;
    // Seeded with the first trigger's own box; starting from an empty box at the origin could
    // stretch the union and let in colliders far from any trigger.
    Aabb triggers = s.colliders[static_cast<size_t>(s.triggersInTree[0])].aabb;
    for (size_t t = 1; t < s.triggersInTree.size(); ++t)
        triggers = Aabb::Union(triggers, s.colliders[static_cast<size_t>(s.triggersInTree[t])].aabb);
    s.placed.clear();
    for (const PhysicsWorldState::InTree& member : s.inTree) {
        const ColliderEntry& e = s.colliders[static_cast<size_t>(member.slot)];
        if (e.aabb.Overlaps(triggers)) s.placed.push_back({e.aabb, member.slot, e.body, member.object});
    }
    for (int i : s.triggersInTree)
        if (!MarkKnownTriggerPairs(s, i)) inTreeOrder(i);
}

// Usable between steps: it syncs the shapes first, then repeats the collider selection of
// PrepareBodies and runs ComputeMass on a copy of the entry, so the stored mass data and lists
// stay untouched. A body that is not in this world gets its transform's position.
Vector3 PhysicsWorld::CenterOfMass(const Rigidbody* body) {
    if (body->_world != this) return body->transform()->position();
    PhysicsWorldState& s = *_state;
    SyncAll();
    BodyEntry b = s.bodies[static_cast<size_t>(body->_slot)];
    b.colliders.clear();
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        const ColliderEntry& e = s.colliders[i];
        if (e.collider && e.body == body->_slot && !e.collider->isTrigger && e.proxy != DynamicTree::Null)
            b.colliders.push_back(static_cast<int>(i));
    }
    ComputeMass(b, s.colliders);
    return b.com;
}
