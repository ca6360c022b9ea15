#pragma once
// The builder's screen: the palette panel along the bottom (icons "icon{i}" in a
// row that the "left" and "right" buttons scroll, folded by "closeButton"), the
// editing panel on the right ("xSlider", "ySlider", "zSlider", "rotateSlider",
// "scaleSlider", "dropdown", "toggle", "deleteAll"), the export strip at the top
// ("levelName", "ReturnText", "copyButton", "outputText"), the fly stick
// ("joystick") with "up" and "down" in the left quarter, the floating
// "deleteButton" and the "back" button. Every control carries the name of the
// field that references it.
//
//   BuilderControls::Build(canvas, manager, output, body);
class GameObject;
class DragAndDropManager;
class FirstPersonController;
class OutputLevel;

namespace BuilderControls {
// Fills `canvas` with the controls and wires them into the editor, the export box
// and the fly camera.
void Build(GameObject* canvas, DragAndDropManager* manager, OutputLevel* output, FirstPersonController* body);
} // namespace BuilderControls
