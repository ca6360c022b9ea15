#pragma once
// Position, rotation and scale of an object relative to its parent, and the
// ordered list of its children (sibling order is also the UI's drawing order).
// World values are cached and recomputed lazily after a change up the chain.
#include "engine/core/Component.h"
#include "engine/core/DeferredRotation.h"
#include "engine/core/TransformObserver.h"
#include "engine/math/Matrix4x4.h"
#include <cstdint>
#include <vector>

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    // --- hierarchy
    Transform* parent() const { return _parent; }
    // worldPositionStays keeps the world pose (as when an object is dragged
    // under another); false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Child by name, or by a path of names separated by '/'. Inactive children count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const; // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- local pose
    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const {
        if (_deferred) SettleRotation();
        return _localRotation;
    }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    // Sets the local rotation to source->LocalRotation(key), computed the first
    // time anything reads this transform's pose or one below it. Any other
    // write of the rotation cancels it.
    void SetLocalRotationLater(const DeferredRotation* source, int key);
    // Whether the rotation still waits for source->LocalRotation(key): nothing
    // read this transform's pose or wrote its rotation since it was deferred.
    bool RotationDeferredTo(const DeferredRotation* source, int key) const {
        return _deferred == source && _deferredKey == key;
    }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // --- world pose
    Vector3 position() const {
        if (_state & kStalePosition) RefreshPosition();
        return _localToWorld.GetPosition();
    }
    Quaternion rotation() const {
        if (_state & kStaleRotation) RefreshRotation();
        return _worldRotation;
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f, Vector3::up())); }
    void SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }

    const Matrix4x4& localToWorldMatrix() const {
        if (_state & kStaleMatrix) RefreshMatrix();
        return _localToWorld;
    }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // --- conversions
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    // --- motion helpers
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    // Bumped whenever this transform's world pose may have changed (its own
    // change or one up the chain); servers compare it to skip unmoved objects.
    // The newest stamp along the chain up to the root, so a change need not
    // visit every object below it.
    uint64_t changeStamp() const;
    // Bumped whenever any transform anywhere changes its parent; lets servers
    // keep answers that depend on the ancestry (which body owns a collider).
    static uint64_t HierarchyStamp();

    // Observers hear of every change of this transform's world pose; an
    // observer must remove itself before it goes away.
    void AddObserver(TransformObserver* observer);
    void RemoveObserver(TransformObserver* observer);
    // For a reader that takes a moved stamp to mean "moved" (a body that was
    // placed by hand): a write of the values already held then still moves
    // this stamp and the ones below. Without any reader of that kind or
    // observer at or below it, such a write changes nothing anyone can tell,
    // and is skipped.
    void WatchStamp() { MarkHearerBelow(); }

protected:
    // For a subclass that reacts in OnTransformChanged.
    struct ReactsToChanges {};
    explicit Transform(ReactsToChanges) : _state(kStaleAll | kReactsToChanges | kHearerBelow) {}
    // Called on this transform after its parent changed or its own or a parent's
    // pose changed; RectTransform re-lays itself out from here.
    virtual void OnTransformChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    void MarkChanged();
    void RemoveChild(Transform* child);
    // Each part of the world pose is worked out when first read after a change:
    // the position alone needs only the parent's matrix, and the rotation only
    // the parent's rotation, so a bone whose position is all anyone reads
    // between two moves costs no rotation maths.
    void RefreshMatrix() const;
    void RefreshPosition() const;
    void RefreshRotation() const;
    // Computes a deferred local rotation now.
    void SettleRotation() const;
    // Marks this transform and its parents as having a hearer at or below them.
    void MarkHearerBelow();
    // Whether a write that leaves the local values as they were may skip the
    // change walk: nobody at or below hears changes or reads the stamp as news.
    bool Unheard() const { return !(_state & kHearerBelow); }

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::vector<TransformObserver*> _observers;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    // Set while the local rotation is deferred; such a transform is always dirty.
    mutable const DeferredRotation* _deferred = nullptr;
    int _deferredKey = 0;
    uint64_t _changeStamp = 1;

    // Which cached world values are out of date. A part is refreshed only after
    // the same or a fuller part of the parent, so a transform with every part
    // stale has only such transforms below it.
    //
    // Beside them, in the same byte so that the change walk tests a child with
    // one compare: whether something at or below this transform hears changes
    // (an observer, a subclass that reacts, a watched stamp). Set when a hearer
    // joins and never cleared (a stale flag only costs a longer walk), so a
    // change may skip a subtree without one once that subtree is already dirty.
    enum : uint8_t {
        kStaleAxes = 1,     // the matrix's first three columns
        kStalePosition = 2, // its last column, the world position
        kStaleRotation = 4,
        kStaleMatrix = kStaleAxes | kStalePosition,
        kStaleAll = kStaleMatrix | kStaleRotation,
        kHearerBelow = 8,
        kReactsToChanges = 16, // OnTransformChanged is overridden
    };
    mutable uint8_t _state = kStaleAll;
    mutable Matrix4x4 _localToWorld;
    mutable Quaternion _worldRotation;
};
