#pragma once
// The paste box of the list screen: the paste button fills it from the system
// clipboard, the confirm button hands its text over to the list screen, which
// stores it. The text is handed from scene to scene through inputString.
//
//   InputLevel::inputString = sharedText;        // what the next scene picks up
//   SceneManager::LoadScene("BuildSelect");
//
// A browser hands a page the clipboard only after the player allows it, and the
// answer comes later: a text that arrives within a few seconds of a press on the
// paste button still lands in the box.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <optional>
#include <string>

class Button;
class InputField;

class InputLevel : public Behaviour {
public:
    // How long after a press a late clipboard answer still fills the box, real seconds.
    static constexpr double kLatePasteSeconds = 5.0;

    Ref<Button> pasteButton;
    Ref<InputField> inputText; // the paste box
    // The shared level text being handed to the next scene; none when there is none.
    static inline std::optional<std::string> inputString;

    void Start() override;
    void Update() override;

    void PasteFromClipboard();
    void LoadScence();

private:
    void Show(const std::string& text);

    double _lateUntil = -1.0; // real time until which a late clipboard answer is taken
    std::string _pasted;      // what the last paste put in the box
};
