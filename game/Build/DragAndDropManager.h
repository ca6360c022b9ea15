#pragma once
// The builder's editor. A row of palette icons, one per template; dragging an icon
// into the room and letting go places a copy where the pointer ray meets the room
// (nothing over empty sky). A tap on a placed object selects it: it shows the
// highlight material, the five sliders (x, y, z from -5 to 5, yaw 0 to 360, scale
// 1 to 5), the physics drop-down (none, physics body, high platform) and the
// interest toggle show and edit it, and the delete button floats beside it.
//
//   manager->objectList = BuildPalette::Templates();   // the scene wires the rest
//   std::string text = manager->ExportSceneDataToConsole("Room"); // "Room:喵..."
//
// `isBuild` is raised while the pointer works on the palette or a panel: the fly
// camera stands still meanwhile. Taps that begin on the user interface never reach
// the room, so a tap on a control never selects what lies behind it.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/Build/ObjectProperties.h"
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Animator;
class Button;
class Camera;
class Canvas;
class Dropdown;
class GameObject;
class Renderer;
class Slider;
class Toggle;
class Transform;

class DragAndDropManager : public Behaviour {
public:
    std::vector<Prefab> objectList; // the palette; a record's index is a position here (at most 16)
    std::vector<SpritePtr> images;  // one icon per palette entry, same order
    Ref<Canvas> canvas;
    Ref<Transform> imageContainer; // parent of the icons
    Prefab imageTemplate;          // one icon: an image with a Draggable
    float imageSpacing = 10.0f;
    Ref<Slider> xSlider, ySlider, zSlider;
    Ref<Slider> rotateSlider;
    Ref<Slider> scaleSlider;
    Ref<Dropdown> dropdown; // 0 none, 1 physics body, 2 high platform
    Ref<Button> deleteButton;
    Ref<Button> deleteAll;
    Ref<Toggle> toggle;
    Ref<Button> closeButton;
    Ref<Animator> animator; // the palette panel's; bool "isopen"
    Ref<Button> right, left;
    Ref<Transform> content; // the palette row that scrolls
    MaterialPtr highlightMaterial;

    std::vector<std::shared_ptr<ObjectProperties>> placedObjects; // in order of placement
    bool isBuild = false;

    // The row scrolls by this many canvas units per click, and its local x stays in the window.
    static constexpr float kScrollStep = 200.0f;
    static constexpr float kScrollMinX = -600.0f;
    static constexpr float kScrollMaxX = -50.0f;

    void Start() override;
    void Update() override;

    // Keeps the delete button beside the selected object on screen.
    void Display();
    // A hidden copy of `obj` follows the drag until the pointer is released.
    void StartDragging(const Prefab& obj);
    void SwitchScence(const std::string& sceneName);
    // The shared level text of the objects placed so far: name, ':', cat-speech text.
    std::string ExportSceneDataToConsole(const std::string& levelName);

    GameObject* draggedObject() const { return _draggedObject.get(); }
    GameObject* selectedObject() const { return _selectedObject.get(); }
    const std::shared_ptr<ObjectProperties>& selectedObjectProperties() const { return _selectedProperties; }
    bool isScrolling() const { return !_moveSequence.finished(); }
    // The palette icons, in palette order.
    const std::vector<Ref<GameObject>>& icons() const { return _icons; }

private:
    void GenerateUIImages();
    void PlaceObjectInScene();
    void DetectAndSelectObject();
    void Select(const std::shared_ptr<ObjectProperties>& record);
    void RestoreMaterials();

    // The selected object's world coordinate `axis` (0 x, 1 y, 2 z) becomes `value`.
    void SetCoordinate(int axis, float value);
    void OnXSliderChanged(float value);
    void OnYSliderChanged(float value);
    void OnZSliderChanged(float value);
    void OnRotateSliderChanged(float value);
    void OnScaleSliderChanged(float value);
    void OnDropdownValueChanged(int index);
    void OnToggleChange(bool t);
    void DeletedBuild();
    void DeletedAllBuild();
    void ClickCloseBtn();
    void ClickLeft();
    void ClickRight();
    void Scroll(float dx);
    Routine MoveToPosition(Vector3 targetPosition);

    std::vector<std::pair<Ref<Renderer>, std::vector<MaterialPtr>>> _originalMaterials;
    Ref<GameObject> _draggedObject;
    Ref<Camera> _mainCamera;
    Ref<GameObject> _selectedObject;
    std::shared_ptr<ObjectProperties> _selectedProperties;
    int _index = 0;
    RoutineHandle _moveSequence;
    std::vector<Ref<GameObject>> _icons;
};
