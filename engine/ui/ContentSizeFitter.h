#pragma once
// Sizes its own rectangle to what its content asks for: a scroll view's content
// to its layout group, a tag label to its text.
#include "engine/core/Component.h"

class LayoutInputs;

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout();
    // Every value SetLayout reads (see LayoutInputs).
    void AppendLayoutInputs(LayoutInputs& inputs) const;
    void OnEnable() override;
    void OnDisable() override;
};
