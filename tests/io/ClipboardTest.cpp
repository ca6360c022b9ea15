#include "engine/io/Clipboard.h"
#include <gtest/gtest.h>

TEST(ClipboardTest, KeepsTextInMemoryUntilAFrontEndInstallsItsClipboard) {
    Clipboard::ResetBackend();
    Clipboard::SetText("Room:喵喵");
    EXPECT_EQ(Clipboard::GetText(), "Room:喵喵");

    std::string system = "from another app";
    Clipboard::InstallBackend({[&](const std::string& t) { system = t; }, [&] { return system; }});
    EXPECT_EQ(Clipboard::GetText(), "from another app"); // paste reads the system clipboard
    Clipboard::SetText("copied");
    EXPECT_EQ(system, "copied");
    Clipboard::ResetBackend();
    EXPECT_EQ(Clipboard::GetText(), "copied"); // the last copy stays for headless pastes
}
