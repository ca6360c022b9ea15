#pragma once
// Tells the player, in a banner across the top of the screen, when progress is
// not being saved: the data folder could not be written at start, or a save
// failed later. Each problem is told once (the save layer hands its sentence out
// once); the banner stays for a few seconds of real time, also while the game
// is paused. One instance survives scene loads.
//
// Put it on a canvas object with the banner as `panel` and its label as `message`.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Text;

class SaveNotice : public Behaviour {
public:
    static Ref<SaveNotice> Instance;

    Ref<GameObject> panel; // hidden until there is something to say
    Ref<Text> message;
    float seconds = 6.0f; // real seconds the banner stays

    void Awake() override;
    void Update() override;

    bool showing() const { return _shownAt >= 0.0; }

private:
    double _shownAt = -1.0;
};
