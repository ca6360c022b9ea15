#pragma once
// The loading overlay's own life: once shown it survives the scene load it
// covers, stays until the new scene has drawn a frame and the tip had time to
// be read, then slides away and removes itself.
//
// Put it on the overlay's root object (the GameManage field firstGame), inactive
// in the scene; the first child carries the StartAnimation that slides the tip
// panel in and out.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class StartAnimation;

class LoadingOverlay : public Behaviour {
public:
    // Real seconds the tip stays up at least, counted from when it was shown.
    float minimumSeconds = 1.2f;

    void OnEnable() override;
    void Update() override;

    bool hiding() const { return _hiding; }

private:
    Routine HideAndRemove();
    StartAnimation* Slide() const;

    Ref<GameObject> _sceneMarker; // a root of the scene being left; null once it is gone
    double _shownAt = 0.0;
    int _framesInNewScene = 0;
    bool _hiding = false;
};
