#pragma once
// Surface response of a collider: friction and bounce, combined per contact
// from both sides. Held by value on each collider; the defaults give the
// grippy, dead surface most furniture wants.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f; // 0 keeps no speed after an impact, 1 keeps all of it
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The stronger combine mode of the two sides wins, in the order above.
    static float Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB);
};
