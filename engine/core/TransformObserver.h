#pragma once
// Something told whenever a transform's world pose may have changed (its own
// change or one up the chain), such as a collider queueing itself with the
// physics world, so servers update only what moved instead of checking all.
class TransformObserver {
public:
    virtual void OnTransformMoved() = 0;

protected:
    ~TransformObserver() = default;
};
