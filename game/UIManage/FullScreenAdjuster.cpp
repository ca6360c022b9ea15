/*
 * Awake sets both size properties of the material to 1, and the other method sets them to 0.348
 * and 0.428; without a material each only logs a warning.
 */
#include "game/UIManage/FullScreenAdjuster.h"
#include "engine/core/Log.h"

void FullScreenAdjuster::Awake() {
    if (!targetMaterial) {
        Log::Warning("未指定目标材质");
        return;
    }
    targetMaterial->SetFloat("_Width", 1.0f);
    targetMaterial->SetFloat("_Height", 1.0f);
}

void FullScreenAdjuster::SetWidthAndHeightToSpecificValues() {
    if (!targetMaterial) {
        Log::Warning("未指定目标材质");
        return;
    }
    targetMaterial->SetFloat("_Width", 0.348f);
    targetMaterial->SetFloat("_Height", 0.428f);
}
