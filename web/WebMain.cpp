// The browser build's entry point: the game's content on the web front end.
// The page may pick the first scene with ?scene=NAME.
#include "content/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/web/WebApp.h"
#include "engine/platform/web/WebStorage.h"
#include "game/SaveManage/SaveManage.h"
#include <string>

int main() {
    RegisterContent();
    WebAppOptions options;
    options.scene = SceneManager::IsRegistered("Start") ? "Start" : "Sandbox";
    options.onEngineReady = [](Engine&) {
        std::string why;
        if (WebStorage::LoadFailed())
            Save::SaveManage::ReportUnwritable("the browser's stored saves could not be read");
        else
            Save::SaveManage::PrepareDataFolder(why);
    };
    WebApp::Start(options);
    return 0;
}
