/*
 * Fills a text box with the exported level and copies that box to the clipboard; copying reads the
 * box as it stands and does not export again.
 */
#include "game/Build/OutputLevel.h"
#include "engine/core/Log.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Build/DragAndDropManager.h"

void OutputLevel::Start() {
    if (Button* b = copyButton.get()) b->onClick.AddListener(this, &OutputLevel::CopyTextToClipboard);
}

void OutputLevel::ReturnText() {
    Text* box = outputText.get();
    DragAndDropManager* manager = dragAndDropManager.get();
    if (!box || !manager) return;
    // The name field is optional: without it the export runs with an empty name.
    const InputField* name = levelName.get();
    box->text = manager->ExportSceneDataToConsole(name ? name->text() : std::string());
}

void OutputLevel::CopyTextToClipboard() {
    const Text* box = outputText.get();
    if (!box) return;
    Clipboard::SetText(box->text);
    Log::Info("Text copied to clipboard: " + box->text);
}
