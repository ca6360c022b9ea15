#include "engine/core/Transform.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include <algorithm>

namespace {
uint64_t gHierarchyStamp = 1;
// The objects a change still has to visit once a walk's own room is full (see
// MarkChanged).
std::vector<Transform*> gMarkSpill;
uint64_t NextChangeStamp() {
    static uint64_t counter = 1;
    return ++counter;
}
} // namespace

uint64_t Transform::HierarchyStamp() {
    return gHierarchyStamp;
}

uint64_t Transform::changeStamp() const {
    uint64_t stamp = _changeStamp;
    for (const Transform* t = _parent; t; t = t->_parent)
        stamp = std::max(stamp, t->_changeStamp);
    return stamp;
}

void Transform::MarkHearerBelow() {
    _state |= kHearerBelow;
    for (Transform* t = _parent; t && !(t->_state & kHearerBelow); t = t->_parent)
        t->_state |= kHearerBelow;
}

void Transform::AddObserver(TransformObserver* observer) {
    _observers.push_back(observer);
    MarkHearerBelow();
}

void Transform::RemoveObserver(TransformObserver* observer) {
    auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it != _observers.end()) _observers.erase(it);
}

void Transform::MarkChanged() {
    const uint64_t stamp = NextChangeStamp();
    // Already dirty with nobody at or below it to tell (a tail bone between two
    // frames drawn): only the stamp moves on. Kept apart from the walk, so that
    // this test is all a setter pays for such a move.
    if (_state == kStaleAll) {
        _changeStamp = stamp;
        return;
    }
    const auto walk = [](Transform * from, uint64_t newStamp) __attribute__((noinline)) {
        // Iterative walk: a deep hierarchy must not cost stack. The objects still
        // to visit wait in a small room of the walk's own; past that, in one spill
        // stack that serves every walk, so that even a wide tree's moves allocate
        // nothing once it has grown; a walk started from a callback of another
        // works above that one's entries. Entries go to the spill only while the
        // room is full and come back from it first, so the two are one stack and
        // the order of visits is plain last-in-first-out. The object in hand is
        // not pushed, so a move whose children need no visit stores nothing.
        //
        // A child that is already dirty has only dirty objects below it (an object
        // is refreshed only after its parent), and the stamp below it is read up
        // the chain, so such a child is skipped unless something below it hears
        // changes. Bones only the renderer reads are then not walked at every move.
        constexpr size_t kRoom = 32;
        Transform* room[kRoom];
        size_t inRoom = 0;
        size_t spilled = 0;
        std::vector<Transform*>& spill = gMarkSpill;
        Transform* t = from;
        for (;;) {
            t->_state |= kStaleAll;
            t->_changeStamp = newStamp;
            if (t->_state & kHearerBelow) {
                for (TransformObserver* o : t->_observers)
                    o->OnTransformMoved();
                if (t->_state & kReactsToChanges) t->OnTransformChanged();
            }
            for (Transform* c : t->_children)
                if (c->_state != kStaleAll) {
                    if (inRoom < kRoom) {
                        room[inRoom++] = c;
                    } else {
                        spill.push_back(c);
                        ++spilled;
                    }
                }
            if (spilled) {
                --spilled;
                t = spill.back();
                spill.pop_back();
            } else if (inRoom) {
                t = room[--inRoom];
            } else {
                return;
            }
        }
    };
    walk(this, stamp);
}

// The world matrix is the parent's times TRS(local), column by column; a
// column already worked out for the position is kept.
void Transform::RefreshMatrix() const {
    if (_deferred) SettleRotation();
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    const bool position = _state & kStalePosition;
    if (_parent) {
        // Worked out aside first: the compiler cannot tell this matrix from
        // the parent's, and would otherwise reread the parent after each write.
        const Matrix4x4& parentMatrix = _parent->localToWorldMatrix();
        float world[4][4];
        for (int c = 0; c < 3; ++c)
            parentMatrix.MultiplyColumn(local.m[c], world[c]);
        if (position) parentMatrix.MultiplyColumn(local.m[3], world[3]);
        for (int c = 0; c < (position ? 4 : 3); ++c)
            for (int r = 0; r < 4; ++r)
                _localToWorld.m[c][r] = world[c][r];
    } else {
        for (int c = 0; c < (position ? 4 : 3); ++c)
            for (int r = 0; r < 4; ++r)
                _localToWorld.m[c][r] = local.m[c][r];
    }
    _state &= static_cast<uint8_t>(~kStaleMatrix);
}

// The last column of TRS(local) is the local position with a 1 below it.
void Transform::RefreshPosition() const {
    // A deferred rotation is settled on every read, as the matrix would.
    if (_deferred) SettleRotation();
    const float column[4] = {_localPosition.x, _localPosition.y, _localPosition.z, 1.0f};
    if (_parent)
        _parent->localToWorldMatrix().MultiplyColumn(column, _localToWorld.m[3]);
    else
        for (int r = 0; r < 4; ++r)
            _localToWorld.m[3][r] = column[r];
    _state &= static_cast<uint8_t>(~kStalePosition);
}

void Transform::RefreshRotation() const {
    if (_deferred) SettleRotation();
    _worldRotation = _parent ? _parent->rotation() * _localRotation : _localRotation;
    _state &= static_cast<uint8_t>(~kStaleRotation);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (Transform* p = _parent; p; p = p->_parent)
        s = Vector3::Scale(s, p->_localScale);
    return s;
}

// A write of the bits already held changes no pose; unless someone at or
// below hears of changes or takes a moved stamp as news, nothing can tell
// whether the walk ran: every kept value, here and below, was worked out from
// these same values, and memos keyed on stamps would work out the same again.
void Transform::SetLocalPosition(const Vector3& p) {
    if (Unheard() && SameBits(p, _localPosition)) return;
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    _deferred = nullptr;
    _localRotation = r.normalized();
    MarkChanged();
}

void Transform::SetLocalRotationLater(const DeferredRotation* source, int key) {
    _deferred = source;
    _deferredKey = key;
    MarkChanged();
}

void Transform::SettleRotation() const {
    const DeferredRotation* source = _deferred;
    _deferred = nullptr;
    // Transforms live on the heap, never as const objects.
    const_cast<Transform*>(this)->_localRotation = source->LocalRotation(_deferredKey).normalized();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (Unheard() && SameBits(s, _localScale)) return;
    _localScale = s;
    MarkChanged();
}

void Transform::SetPosition(const Vector3& p) {
    const Vector3 local = _parent ? _parent->InverseTransformPoint(p) : p;
    if (Unheard() && SameBits(local, _localPosition)) return;
    _localPosition = local;
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& r) {
    _deferred = nullptr;
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * r : r).normalized();
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    _deferred = nullptr;
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * r : r).normalized();
    MarkChanged();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Rotation and scale inverted separately: cheaper and steadier than a 4x4 inverse.
    Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
    Vector3 s = lossyScale();
    // x / 1 is x, bit for bit (a NaN out of the sums above is already quiet).
    if (s == Vector3::one()) return local;
    return {s.x != 0 ? local.x / s.x : 0.0f, s.y != 0 ? local.y / s.y : 0.0f,
            s.z != 0 ? local.z / s.z : 0.0f};
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->gameObject() && c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) {
        GameObject* go = gameObject();
        return go ? go->RootIndex() : 0;
    }
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    _parent->OnTransformChanged();
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->childCount());
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (_parent) _parent->RemoveChild(this);
    _parent = newParent;
    ++gHierarchyStamp;
    if (_parent) {
        _parent->_children.push_back(this);
        if (_state & kHearerBelow) MarkHearerBelow();
    }
    if (worldPositionStays) {
        _deferred = nullptr; // settled by rotation() above
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation =
            (_parent ? Quaternion::Inverse(_parent->rotation()) * worldRot : worldRot).normalized();
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        _localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    MarkChanged();
    if (GameObject* go = gameObject()) go->OnParentChanged();
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self)
        SetLocalRotation(localRotation() * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation() * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}
