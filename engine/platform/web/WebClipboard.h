#pragma once
// The page's clipboard behind Clipboard. Browsers never hand a page the
// clipboard on demand: writing works, but reading is asynchronous and needs
// the player's permission. So the text that Clipboard::GetText returns is the
// newest of what the game copied, what was pasted into the page (Ctrl+V, the
// phone's paste menu in the text box), and what a read started by the
// player's last touch brought back once the browser allows reading.
namespace WebClipboard {
void Install();
// Called inside touch, click and key handlers: the moments a read may start.
void OnUserGesture();
} // namespace WebClipboard
