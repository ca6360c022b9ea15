#pragma once
// The UI toolkit: canvases of rectangles laid out for the 2640 x 1200 reference,
// images and texts, controls (button, slider, toggle, drop-down, text field, stick),
// layout groups, a scrolling view, and the event system that routes pointers.
//
//   GameObject* root = GameObject::Create<RectTransform>("UICanvas");
//   root->AddComponent<Canvas>();
//   GameObject* go = GameObject::Create<RectTransform>("openDot", root->transform());
//   auto* rt = RectTransformOf(go);
//   rt->SetAnchors({1, 0}, {1, 0});
//   rt->SetAnchoredPosition({-200, 200});
//   rt->SetSizeDelta({160, 160});
//   go->AddComponent<Image>()->sprite = laserIcon;
//   go->AddComponent<Button>()->onClick.AddListener([] { ... });
//
// Pointer handlers: derive a component from IPointerDownHandler and friends
// (EventInterfaces.h). Screen pixels have their origin at the bottom left.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
