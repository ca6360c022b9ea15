#pragma once
// The settings panel with its two confirmation panels, as both menu screens
// show it. Build it before the scene's PlayerManage: on a very first start the
// panel must find no "userMes.os" yet and write its own first values.
class Button;
class GameObject;

// `canvas` is the screen's canvas, `opener` the button that slides the panel in.
// The opener stays where it is: the slide's button hop ends at an anchored height
// of -300, out of sight only for a button anchored to the bottom edge, and the
// menus keep their settings button in the top corner.
GameObject* BuildSettingsPanel(GameObject* canvas, Button* opener);
