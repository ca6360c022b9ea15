#pragma once
// Something that can say what a transform's local rotation is to be, asked only
// when the rotation is read: bones that only the renderer looks at (a tail, the
// ears) are then not computed in frames nobody draws. The answer must be what
// the rotation would have been set to when it was deferred, so a drawn frame
// sees exactly the numbers an eager rig would have given it.
//
//   tailBone->SetLocalRotationLater(this, 3); // LocalRotation(3) when read
//
// A source that goes away first settles its transforms (Transform::localRotation()).
struct Quaternion;

class DeferredRotation {
public:
    virtual Quaternion LocalRotation(int key) const = 0;

protected:
    ~DeferredRotation() = default;
};
