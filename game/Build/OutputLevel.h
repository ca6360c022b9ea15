#pragma once
// The builder's export box: the export button shows the shared level text of the
// build under the name the player typed, and the copy button puts that text on the
// system clipboard (in the browser, the page's clipboard, on that tap).
//
//   exportButton->onClick.AddListener(output, &OutputLevel::ReturnText);
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Button;
class DragAndDropManager;
class InputField;
class Text;

class OutputLevel : public Behaviour {
public:
    Ref<Text> outputText;
    Ref<InputField> levelName; // the name the player types
    Ref<Button> copyButton;
    Ref<DragAndDropManager> dragAndDropManager;

    void Start() override;
    void ReturnText();

private:
    void CopyTextToClipboard();
};
