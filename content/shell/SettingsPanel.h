#pragma once
// The settings panel with its two confirmation panels, as both menu screens
// show it. Build it before the scene's PlayerManage: on a very first start the
// panel must find no "userMes.os" yet and write its own first values.
class Button;
class GameObject;

// `canvas` is the screen's canvas, `opener` the button that slides the panel in
// (it hops out of the way while the panel is shown).
GameObject* BuildSettingsPanel(GameObject* canvas, Button* opener);
