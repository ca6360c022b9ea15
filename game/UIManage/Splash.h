#pragma once
// One loading tip, drawn at random when the overlay that carries it first shows.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

class Text;

class Splash : public Behaviour {
public:
    Splash();

    Ref<Text> tipText;
    std::vector<std::string> splashTexts;

    void Start() override;
};
