/*
 * Captures the placed object's local scale at construction, or Vector3::one() when there is no
 * object.
 */
#include "game/Build/ObjectProperties.h"

ObjectProperties::ObjectProperties(GameObject* sceneObject, float scaleFactor, int index, bool isInterested)
    : ScaleFactor(scaleFactor), isInterested(isInterested), _sceneObject(sceneObject), _index(index),
      _originalScale(sceneObject ? sceneObject->transform()->localScale() : Vector3::one()) {}
