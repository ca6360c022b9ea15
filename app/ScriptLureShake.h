#pragma once
// How a player catches the cat's eye with the laser: the dot on the floor just
// before its face, the way its eyes look (or nearer where they look down at the
// floor nearer than that, or short of a wall or piece of furniture), shaken from
// side to side. Where no camera can put the dot there, a little to either side
// still inside the cat's view, first with the active camera, then with any.
// The "lure" step does only this; the "lead" step does it for a cat that has
// stopped watching the dot.
//
//   LureShake shake(0.8f);
//   shake.Start(c.elapsed);
//   if (!shake.Spot(cat, c.elapsed, goal)) ...; // no camera reaches: goal is straight ahead
#include "engine/math/Vector3.h"

struct CatView;

class LureShake {
public:
    explicit LureShake(float ahead) : _ahead(ahead) {}
    // The shake starts from the middle at `now`.
    void Start(double now) { _begun = now; }
    // Where the dot goes at `now`. False (with the spot straight ahead of the eyes in
    // `goal`) when no camera can hold the dot on the whole shake anywhere tried.
    bool Spot(const CatView& cat, double now, Vector3& goal) const;

private:
    float _ahead;
    double _begun = 0.0;
};
