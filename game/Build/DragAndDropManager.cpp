/*
 * Runs the builder's editor: palette drags become placed objects, and a tap picks the one that the
 * controls edit. A drag enters through StartDragging as an inactive copy, and Update drops it on
 * button release, which adds a record to placedObjects and calls Select. Select sets the current
 * object and record before it fills the controls, because their change handlers write straight
 * back to both. The export reads position, yaw, tag and physics body from the live objects, but
 * scale factor and interest from the records, so the handlers have to keep those two up to date.
 */
#include "game/Build/DragAndDropManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/Build/Draggable.h"
#include "game/Build/SceneDataWriter.h"
#include <algorithm>

namespace {

Ray PointerRay(const Camera* camera) {
    const Vector2 p = Input::mousePosition();
    return camera->ScreenPointToRay({p.x, p.y, 0});
}

// The row's position in its parent, in canvas units for a UI row.
Vector3 RowPosition(const Transform* row) {
    // A UI row is measured by its anchored position and any other transform by its local one.
    // SetRowPosition has to make the same choice, or the row would jump on the first scroll step.
    if (const auto* rt = dynamic_cast<const RectTransform*>(row)) {
        const Vector2 a = rt->anchoredPosition();
        return {a.x, a.y, row->localPosition().z};
    }
    return row->localPosition();
}

// For a UI row z is not written. That does not disturb MoveToPosition, whose target takes its z
// from RowPosition, so z adds nothing to the remaining distance.
void SetRowPosition(Transform* row, const Vector3& p) {
    if (auto* rt = dynamic_cast<RectTransform*>(row))
        rt->SetAnchoredPosition({p.x, p.y});
    else
        row->SetLocalPosition(p);
}
} // namespace

// Ranges are set before the handlers are attached, so a value clamped by a new limit reaches no
// handler of this class. Each control is optional and is skipped when the scene has not wired it.
void DragAndDropManager::Start() {
    _mainCamera = Camera::main();
    GenerateUIImages();
    if (Slider* s = xSlider.get()) s->SetMinValue(-5), s->SetMaxValue(5);
    if (Slider* s = ySlider.get()) s->SetMinValue(-5), s->SetMaxValue(5);
    if (Slider* s = zSlider.get()) s->SetMinValue(-5), s->SetMaxValue(5);
    if (Slider* s = rotateSlider.get()) s->SetMinValue(0), s->SetMaxValue(360);
    if (Slider* s = scaleSlider.get()) s->SetMinValue(1), s->SetMaxValue(5);

    if (Slider* s = xSlider.get()) s->onValueChanged.AddListener(this, &DragAndDropManager::OnXSliderChanged);
    if (Slider* s = ySlider.get()) s->onValueChanged.AddListener(this, &DragAndDropManager::OnYSliderChanged);
    if (Slider* s = zSlider.get()) s->onValueChanged.AddListener(this, &DragAndDropManager::OnZSliderChanged);
    if (Slider* s = rotateSlider.get())
        s->onValueChanged.AddListener(this, &DragAndDropManager::OnRotateSliderChanged);
    if (Slider* s = scaleSlider.get())
        s->onValueChanged.AddListener(this, &DragAndDropManager::OnScaleSliderChanged);
    if (Dropdown* d = dropdown.get())
        d->onValueChanged.AddListener(this, &DragAndDropManager::OnDropdownValueChanged);
    if (Button* b = deleteButton.get()) b->onClick.AddListener(this, &DragAndDropManager::DeletedBuild);
    if (Button* b = deleteAll.get()) b->onClick.AddListener(this, &DragAndDropManager::DeletedAllBuild);
    if (Toggle* t = toggle.get()) t->onValueChanged.AddListener(this, &DragAndDropManager::OnToggleChange);
    if (Button* b = closeButton.get()) b->onClick.AddListener(this, &DragAndDropManager::ClickCloseBtn);
    if (Button* b = left.get()) b->onClick.AddListener(this, &DragAndDropManager::ClickLeft);
    if (Button* b = right.get()) b->onClick.AddListener(this, &DragAndDropManager::ClickRight);
}

void DragAndDropManager::GenerateUIImages() {
    if (objectList.size() > static_cast<size_t>(PALETTE_CAPACITY))
        Log::Error(Str("The palette holds ", objectList.size(), " templates; only the first ",
                       PALETTE_CAPACITY, " can be written to a level and are shown."));
    // An icon's number is its template's position in objectList, so the cap cuts off the end of
    // the list and leaves the numbering of the rest unchanged.
    const int n = static_cast<int>(std::min(objectList.size(), static_cast<size_t>(PALETTE_CAPACITY)));
    float templateWidth = 0.0f;
    for (int i = 0; i < n; ++i) {
        GameObject* icon = Instantiate(imageTemplate, imageContainer.get());
        if (!icon) return;
        icon->name = Str("icon", i);
        // With fewer sprites than templates, the remaining icons keep the sprite of imageTemplate.
        if (Image* image = icon->GetComponent<Image>(); image && i < static_cast<int>(images.size()))
            image->sprite = images[static_cast<size_t>(i)];
        if (auto* rt = dynamic_cast<RectTransform*>(icon->transform())) {
            const float width = rt->size().x;
            if (i == 0) templateWidth = width;
            // Centres the row on the anchor, taking the first icon's width as the common one. With
            // three icons 100 wide and a spacing of 10, the offset is 110 * -2 * 0.5 = -110, which
            // puts the icons at -110, 0 and 110.
            const float x = (templateWidth + imageSpacing) * static_cast<float>(1 - n) * 0.5f +
                            (width + imageSpacing) * static_cast<float>(i);
            rt->SetAnchoredPosition({x, 0});
        }
        if (Draggable* draggable = icon->GetComponent<Draggable>())
            draggable->Initialize(objectList[static_cast<size_t>(i)]);
        _icons.emplace_back(icon);
    }
}

// Release is tested first, and the else keeps a frame that drops an object from also picking one.
// Display runs every frame while something is selected, so the delete button follows both camera
// and object.
void DragAndDropManager::Update() {
    if (_draggedObject && Input::GetMouseButtonUp(0)) {
        PlaceObjectInScene();
        // Only the reference is dropped here; a copy that found a place lives on through its
        // record in placedObjects.
        _draggedObject = nullptr;
        isBuild = false;
    } else if (Input::GetMouseButtonDown(0)) {
        DetectAndSelectObject();
    }
    if (_selectedObject) Display();
}

void DragAndDropManager::StartDragging(const Prefab& obj) {
    // At most one copy waits to be placed: one left over from an earlier drag is destroyed before
    // the new one is made.
    if (_draggedObject) Destroy(_draggedObject.get());
    _index = 0;
    // The first template of the same name supplies the index that the placed record later carries
    // into the export, so template names have to be distinct for the index to identify the right
    // one.
    for (size_t i = 0; i < objectList.size(); ++i)
        if (objectList[i].name == obj.name) {
            _index = static_cast<int>(i);
            break;
        }
    GameObject* copy = Instantiate(obj);
    if (!copy) return;
    copy->SetActive(false);
    _draggedObject = copy;
}

void DragAndDropManager::PlaceObjectInScene() {
    GameObject* copy = _draggedObject.get();
    const Camera* camera = _mainCamera.get();
    RaycastHit hit;
    if (!copy) return;
    // The ray is cast while the copy is still inactive, so that it meets the room and not the copy
    // itself. Without a hit the copy is destroyed and no record is made.
    if (!camera || !Physics::Raycast(PointerRay(camera), hit)) {
        Destroy(copy);
        return;
    }
    copy->transform()->SetPosition(hit.point);
    copy->SetActive(true);
    auto record = std::make_shared<ObjectProperties>(copy, 1.0f, _index, false);
    placedObjects.push_back(record);
    // The new object is selected completely: the controls and the delete button
    // then all work on what the player has just put down.
    Select(record);
}

void DragAndDropManager::DetectAndSelectObject() {
    const Camera* camera = _mainCamera.get();
    if (!camera) return;
    if (EventSystem::Get().IsPointerOverUI(Input::primaryPointerId())) return;
    RaycastHit hit;
    if (!Physics::Raycast(PointerRay(camera), hit) || !hit.collider) return;
    // The collider may belong to a child of a placed object, so the search below goes by ancestry
    // and takes the first record whose object contains the hit one.
    GameObject* hitObject = hit.collider->gameObject();
    if (hitObject->layer == LayerMask::NameToLayer("UI")) return;
    std::shared_ptr<ObjectProperties> found;
    for (const auto& record : placedObjects)
        if (record->SceneObject() && hitObject->transform()->IsChildOf(record->SceneObject()->transform())) {
            found = record;
            break;
        }
    // A tap on the bare room finds no record and keeps the previous selection, which is then
    // selected again and so has its controls refreshed.
    if (found) _selectedProperties = found;
    if (!_selectedProperties) return;
    Select(_selectedProperties);
}

// Gives every highlighted renderer the material list saved by Select, skipping renderers that no
// longer exist. Clearing the list afterwards makes a second call harmless.
void DragAndDropManager::RestoreMaterials() {
    for (auto& [renderer, own] : _originalMaterials)
        if (Renderer* r = renderer.get()) r->materials = own;
    _originalMaterials.clear();
}

void DragAndDropManager::Select(const std::shared_ptr<ObjectProperties>& record) {
    // Has to come before the materials are saved below. When the same object is selected again,
    // the highlight would otherwise be saved as one of its own materials and never come off.
    RestoreMaterials();
    _selectedProperties = record;
    GameObject* object = record->SceneObject();
    _selectedObject = object;
    if (!object) return;
    for (Renderer* r : object->GetComponentsInChildren<Renderer>(true)) {
        _originalMaterials.emplace_back(r, r->materials);
        if (highlightMaterial) r->materials.push_back(highlightMaterial);
    }
    // Every control tells its handler when it changes, so a coordinate beyond a
    // slider's range moves the object onto the limit.
    const Vector3 p = object->transform()->position();
    // The position was read once before any slider moved, so a handler that shifts the object on
    // one axis does not affect the values given to the other sliders.
    if (Slider* s = xSlider.get()) s->SetValue(p.x);
    if (Slider* s = ySlider.get()) s->SetValue(p.y);
    if (Slider* s = zSlider.get()) s->SetValue(p.z);
    if (Slider* s = rotateSlider.get()) s->SetValue(object->transform()->eulerAngles().y);
    if (Toggle* t = toggle.get()) t->SetIsOn(record->isInterested);
    // Set directly because the slider's handler only runs when its value changes, and two objects
    // can share a factor. An original scale of 2 with a factor of 1.5 gives 3.
    object->transform()->SetLocalScale(record->OriginalScale() * record->ScaleFactor);
    if (Slider* s = scaleSlider.get()) s->SetValue(record->ScaleFactor);
    // The "High" tag is tested before the physics body, so an object that has both shows option 2.
    if (Dropdown* d = dropdown.get())
        d->SetValue(object->CompareTag("High") ? 2 : object->GetComponent<Rigidbody>() ? 1 : 0);
}

void DragAndDropManager::Display() {
    Button* button = deleteButton.get();
    GameObject* object = _selectedObject.get();
    const Camera* camera = _mainCamera.get();
    if (!button || !object) return;
    button->gameObject()->SetActive(true);
    if (!camera) return;
    const Vector3 v = camera->WorldToViewportPoint(object->transform()->position());
    // A point behind the camera has no meaningful place on screen, so the button stays where it
    // last was.
    if (v.z <= 0.0f) return;
    const Canvas* screen = canvas.get();
    auto* rt = dynamic_cast<RectTransform*>(button->transform());
    const auto* screenRect = screen ? dynamic_cast<const RectTransform*>(screen->transform()) : nullptr;
    if (!screenRect || !rt) return;
    const Vector2 size = screenRect->size();
    // Viewport coordinates run from 0 to 1, so subtracting 0.5 measures from the canvas centre;
    // the 100 units keep the button off the object. On an 800 by 600 canvas, a viewport point of
    // (0.75, 0.5) gives (300, 100).
    rt->SetAnchoredPosition({(v.x - 0.5f) * size.x + 100.0f, (v.y - 0.5f) * size.y + 100.0f});
}

void DragAndDropManager::SetCoordinate(int axis, float value) {
    GameObject* o = _selectedObject.get();
    if (!o) return;
    // Read afresh on each call, so the two axes that are not being changed keep what their own
    // sliders last gave them.
    Vector3 p = o->transform()->position();
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
    o->transform()->SetPosition(p);
}

void DragAndDropManager::OnXSliderChanged(float value) {
    SetCoordinate(0, value);
}

void DragAndDropManager::OnYSliderChanged(float value) {
    SetCoordinate(1, value);
}

void DragAndDropManager::OnZSliderChanged(float value) {
    SetCoordinate(2, value);
}

void DragAndDropManager::OnRotateSliderChanged(float value) {
    if (GameObject* o = _selectedObject.get()) {
        // Only the yaw is replaced; the template's tilt about the other two axes is kept.
        Vector3 e = o->transform()->eulerAngles();
        e.y = value;
        o->transform()->SetEulerAngles(e);
    }
}

void DragAndDropManager::OnScaleSliderChanged(float value) {
    GameObject* o = _selectedObject.get();
    if (!o || !_selectedProperties) return;
    // Always scales from the original, never from the current scale, so slider moves do not
    // compound. With an original of 2, the values 3 and then 1.5 give 6 and then 3, not 9.
    o->transform()->SetLocalScale(_selectedProperties->OriginalScale() * value);
    _selectedProperties->ScaleFactor = value;
}

// Body and tag are alternatives: option 1 gives a body and no "High" tag, option 2 the tag and no
// body, option 0 neither. They are stored on the object itself, where Select and the export look
// for them.
void DragAndDropManager::OnDropdownValueChanged(int index) {
    GameObject* o = _selectedObject.get();
    if (!o) return;
    Rigidbody* body = o->GetComponent<Rigidbody>();
    if (index == 1) {
        if (!body) o->AddComponent<Rigidbody>();
    } else if (body) {
        // Removed at once, so that an export or a new selection in the same frame no longer finds
        // the body.
        DestroyImmediate(body);
    }
    o->tag = index == 2 ? "High" : "Untagged";
    const Dropdown* d = dropdown.get();
    const std::string caption = d && index >= 0 && index < static_cast<int>(d->options.size())
                                    ? d->options[static_cast<size_t>(index)].text
                                    : std::string();
    Log::Info(Str("Physics option ", caption, " (", index, ") for ", o->name));
}

void DragAndDropManager::OnToggleChange(bool t) {
    if (_selectedProperties) _selectedProperties->isInterested = t;
}

void DragAndDropManager::DeletedBuild() {
    if (!_selectedProperties) return;
    // Looked up while _selectedProperties is still set. Nothing below changes placedObjects before
    // the erase, so the iterator stays valid.
    auto it = std::find(placedObjects.begin(), placedObjects.end(), _selectedProperties);
    RestoreMaterials();
    if (GameObject* o = _selectedProperties->SceneObject()) Destroy(o);
    if (it != placedObjects.end()) placedObjects.erase(it);
    _selectedProperties = nullptr;
    _selectedObject = nullptr;
    // Update stops calling Display once nothing is selected, and Display only ever shows the
    // button, so it has to be hidden here.
    if (Button* b = deleteButton.get()) b->gameObject()->SetActive(false);
}

void DragAndDropManager::DeletedAllBuild() {
    RestoreMaterials();
    for (const auto& record : placedObjects)
        if (GameObject* o = record->SceneObject()) Destroy(o);
    placedObjects.clear();
    _selectedProperties = nullptr;
    _selectedObject = nullptr;
    if (Button* b = deleteButton.get()) b->gameObject()->SetActive(false);
}

void DragAndDropManager::ClickCloseBtn() {
    Animator* a = animator.get();
    Button* b = closeButton.get();
    if (!a) return;
    // The animator's flag is the only record of the panel's state. The button's angle is chosen
    // from the old value: -90 when the panel is about to open, 90 when it is about to close.
    const bool open = a->GetBool("isopen");
    if (b) b->transform()->SetLocalEulerAngles({0, 0, open ? 90.0f : -90.0f});
    a->SetBool("isopen", !open);
}

void DragAndDropManager::ClickLeft() {
    Scroll(kScrollStep);
}

void DragAndDropManager::ClickRight() {
    Scroll(-kScrollStep);
}

void DragAndDropManager::Scroll(float dx) {
    Transform* row = content.get();
    // A click during a running move is dropped, not queued, so each target is one full step from a
    // row at rest.
    if (!row || isScrolling()) return;
    const Vector3 from = RowPosition(row);
    _moveSequence = StartCoroutine(MoveToPosition(from + Vector3(dx, 0, 0)));
    Log::Info(Str("Palette row at ", from.x, ", ", from.y));
}

// The row eases toward the target, each frame covering a growing share of what
// remains, and stops where it would leave its window.
Routine DragAndDropManager::MoveToPosition(Vector3 targetPosition) {
    Transform* row = content.get();
    if (!row) co_return;
    const float length = (targetPosition - RowPosition(row)).magnitude();
    const double start = Time::time;
    // The row is fetched again on every pass because it may be destroyed while the routine waits
    // for the next frame.
    while (content && (targetPosition - RowPosition(content.get())).magnitude() > 0.01f) {
        row = content.get();
        // For a step of 200 units the share is 0.025 after 0.1 s and 0.25 after 1 s, and it
        // reaches 1 after 4 s at the latest. A zero length takes 1 and avoids dividing by zero.
        const float f = length > 0.0f
                            ? std::clamp(static_cast<float>(Time::time - start) * 50.0f / length, 0.0f, 1.0f)
                            : 1.0f;
        const Vector3 before = RowPosition(row);
        const Vector3 next = Vector3::Lerp(before, targetPosition, f);
        // From -500 toward -700, the row moves until the next position would fall below -600, and
        // the routine ends there without the final snap to the target.
        if (next.x > kScrollMaxX || next.x < kScrollMinX) co_return; // the row stays where it was
        SetRowPosition(row, next);
        co_await NextFrame();
    }
    // Closes the last 0.01 units, so that rounding leftovers do not build up over many clicks.
    if (content) SetRowPosition(content.get(), targetPosition);
}

void DragAndDropManager::SwitchScence(const std::string& sceneName) {
    SceneManager::LoadScene(sceneName);
}

std::string DragAndDropManager::ExportSceneDataToConsole(const std::string& levelName) {
    std::vector<ObjectRecord> records;
    for (const auto& placed : placedObjects) {
        const GameObject* o = placed->SceneObject();
        if (!o) continue; // destroyed by something else: nothing left to write
        ObjectRecord record;
        record.index = placed->index();
        const Vector3 p = o->transform()->position();
        record.position = {p.x, p.y, p.z};
        record.yaw = o->transform()->eulerAngles().y;
        // The factor is relative to the template's own scale, and the importer multiplies it back
        // onto a fresh copy.
        record.scale = placed->ScaleFactor;
        record.physics = o->GetComponent<Rigidbody>() != nullptr;
        record.high = o->CompareTag("High");
        record.interest = placed->isInterested;
        records.push_back(record);
    }
    return SceneDataWriter::ExportSceneData(levelName, records);
}
