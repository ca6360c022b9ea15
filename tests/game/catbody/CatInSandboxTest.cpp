// The cat's brain and its real body together: what a player sees the cat do.
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/game/catbody/SandboxCat.h"
#include <cmath>
#include <map>

using namespace SandboxTest;

namespace {

float Flat(const Vector3& a, const Vector3& b) {
    return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

// Where the waiting cat stands: 0.2 to 0.3 from a dot on the floor, whether the
// dot was put under its nose (it steps back) or ahead of it (it walks up and stops).
TEST_F(SandboxCatTest, WaitingCatStandsAFewPawsFromTheDot) {
    cat->activityLevel = -1.0f; // no wandering of its own
    for (float ahead : {0.17f, 0.6f}) {
        Seconds(1);
        const Vector3 spot = AheadOfBody(ahead);
        PutDot(spot);
        float closest = 1e9f;
        for (int frame = 0; frame < 150; ++frame) {
            Seconds(kFrame);
            if (state() == "Waiting" && frame > 30) closest = std::min(closest, Flat(catPosition(), spot));
        }
        EXPECT_EQ(state(), "Waiting") << ahead;
        EXPECT_GE(closest, 0.19f) << "dot put " << ahead << " ahead";
        EXPECT_LE(Flat(catPosition(), spot), 0.3f) << "dot put " << ahead << " ahead";
        DotOff();
        Seconds(3);
    }
}

TEST_F(SandboxCatTest, IdleCatDoesNotWalkOnBackwardsAfterAWaitEndsInMidStep) {
    cat->activityLevel = -1.0f;
    Seconds(1);
    PutDot(AheadOfBody(0.15f));
    Seconds(0.6);
    ASSERT_EQ(state(), "Waiting");
    // The focus budget runs out while the cat steps back.
    attention->interestedObjects.at(0)->currentFocusLevel = 0.01f;
    Seconds(0.1);
    ASSERT_EQ(state(), "Idle");
    const Vector3 idleAt = catPosition();
    Seconds(15);
    EXPECT_LT(Flat(catPosition(), idleAt), 0.03f);
}

// The player's camera behind the cat and the laser aimed at the floor just ahead of
// it: as the cat walks up to the dot its back comes into the beam, so the dot jumps
// between the floor and the cat's fur. However it lands, no state is entered twice
// within a second.
TEST_F(SandboxCatTest, DotPutStillAheadWithTheBeamOverTheCatsBackDoesNotFlickerTheCat) {
    cat->activityLevel = -1.0f;
    Seconds(1);
    laser->joystick = stick; // the laser aims again: the beam meets whatever is in its way
    for (float ahead : {0.45f, 0.6f, 0.8f}) {
        const Vector3 spot = AheadOfBody(ahead);
        Transform* view = laser->cam->transform();
        view->SetPosition(catPosition() - cat->transform()->forward() * 1.2f + Vector3(0, 0.9f, 0));
        view->LookAt(spot);
        laser->SetDot(false);
        laser->SetDot(true); // the aim restarts along the camera's axis: onto the spot
        switches.clear();
        std::map<std::string, double> lastEntered;
        int reentries = 0;
        size_t seen = 0;
        for (int frame = 0; frame < 6 * 60; ++frame) {
            Seconds(kFrame);
            for (; seen < switches.size(); ++seen) {
                const Switch& s = switches[seen];
                if (lastEntered.count(s.to) && s.t - lastEntered[s.to] < 1.0) ++reentries;
                lastEntered[s.to] = s.t;
            }
        }
        std::string trail;
        for (const Switch& s : switches)
            trail += Str(" ", s.from, ">", s.to, "@", s.t);
        EXPECT_EQ(reentries, 0) << "dot " << ahead << " ahead:" << trail;
        EXPECT_LE(switches.size(), 4u) << "dot " << ahead << " ahead";
        laser->SetDot(false);
        Seconds(4);
    }
}

// Half an hour of play in the Sandbox, fast: chases after a dot that wanders the
// room, the laser off for a while, and again and again the dot put still half a
// metre in front of the cat on the floor, in clear view of its eyes. Whenever the
// cat stands idle on the floor looking ahead, it notices the dot within 2 s,
// at 15 minutes as at the start.
TEST_F(SandboxCatTest, CatNoticesADotPutInFrontOfItAtAnyTimeOfALongRun) {
    Random::InitState(11);
    auto somewhere = [] { return Vector3(Random::Float(-2.5f, 2.5f), 0, Random::Float(-2.5f, 2.5f)); };
    Animator* pose = cat->GetComponent<Animator>();
    int trials = 0;
    std::vector<std::string> missed;
    while (time < 1800.0) {
        // A chase: the dot wanders, and is switched off somewhere.
        Vector3 goal = somewhere();
        PutDot(goal);
        const int chaseFrames = static_cast<int>(Random::Float(3, 12) * 60);
        for (int frame = 0; frame < chaseFrames; ++frame) {
            if (frame % 90 == 0) goal = somewhere();
            dot->transform()->SetPosition(
                Vector3::MoveTowards(dot->transform()->position(), goal, 0.8f * kFrame));
            Seconds(kFrame);
        }
        DotOff();
        Seconds(Random::Float(5, 60));

        // The trial, when the cat stands idle on the floor with its head up.
        const bool lookingAhead = pose->GetInteger("is_sit") == 0 && pose->GetInteger("is_lying") == 0;
        const bool onTheFloor = catPosition().y < 0.05f;
        if (state() != "Idle" || !lookingAhead || !onTheFloor ||
            attention->interestedObjects.at(0)->isRecharging)
            continue;
        const Vector3 spot = AheadOfBody(0.55f);
        const Vector3 eye = attention->transform()->position();
        RaycastHit hit;
        const Vector3 toSpot = spot - eye;
        const bool blocked = Physics::Raycast(eye, toSpot.normalized(), hit, toSpot.magnitude() - 0.02f,
                                              ~LayerMask::GetMask({"Cat", "Dot"}));
        if (blocked) continue; // a wall or a piece of furniture: not in clear view
        PutDot(spot);
        ++trials;
        const double putAt = time;
        while (attention->CurrentMostInterestedObject.get() != dot->transform() && time - putAt < 2.0)
            Seconds(kFrame);
        if (attention->CurrentMostInterestedObject.get() != dot->transform())
            missed.push_back(Str("at ", static_cast<int>(putAt), " s"));
        Seconds(3);
        DotOff();
        Seconds(5);
    }
    EXPECT_GE(trials, 10);
    EXPECT_TRUE(missed.empty()) << missed.size() << " of " << trials << " dots not noticed, the first "
                                << missed[0];
}

} // namespace
