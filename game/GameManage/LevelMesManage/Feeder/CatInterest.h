#pragma once
// What the feeder levels ask of the cat: the name of what it is interested in,
// and how far it stands from a thing.
#include "engine/core/Ref.h"
#include <string>

class GameObject;
namespace Cat {
class CatAttention;
}

namespace FeederRules {
// The name of the cat's current interest, empty when it has none.
std::string InterestName(const Cat::CatAttention* attention);
// Straight-line distance between two objects' positions; infinite if one is missing.
float Distance(const GameObject* a, const GameObject* b);
} // namespace FeederRules
