#include "game/Build/BuildToPlay.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Build/InputLevel.h"
#include "game/Build/LevelImporter.h"
#include "game/GameManage/LevelMesManage/CurrentLevelManage.h"
#include "game/GameManage/LevelMesManage/LevelLayoutManage.h"

namespace {
// How far the cat may stand from the walkable floor and still count as free.
constexpr float kFreeDistance = 0.05f;
// How far it is moved at most to get free; the room is 6 m across.
constexpr float kFreeingReach = 8.5f;

void Hide(GameObject* go) {
    if (go) go->SetActive(false);
}
} // namespace

void BuildToPlay::Start() {
    LevelImporter* importer = levelImporter.get();
    if (!importer) {
        Log::Error("BuildToPlay: the scene has no LevelImporter; nothing is built.");
    } else if (InputLevel::inputString) {
        importer->ImportFromFile(*InputLevel::inputString);
    }
    InputLevel::inputString.reset();
    ShowImport();
    FreeTheCat();
}

std::string BuildToPlay::NoticeFor(const LevelImportReport& report) {
    switch (report.outcome) {
    case LevelImportOutcome::None:
        return "没有收到要玩的关卡。请回到自制关卡列表，选一个关卡再来玩吧。";
    case LevelImportOutcome::Unreadable:
        return "这段关卡文字读不出来，可能复制时少了一部分。请让分享的人重新复制一次吧。";
    case LevelImportOutcome::Partial:
        return Str("这段关卡文字只读出了一部分：搭好了 ", report.built, " 个物品，其余的没能读出来。");
    case LevelImportOutcome::Complete:
        return "";
    }
    return "";
}

void BuildToPlay::ShowImport() {
    LevelImporter* importer = levelImporter.get();
    const LevelImportReport report = importer ? importer->lastImport() : LevelImportReport{};
    if (Text* title = levelTitle.get()) title->text = report.name.empty() ? "自制关卡" : report.name;
    const std::string notice = NoticeFor(report);
    if (Text* label = importNotice.get()) label->text = notice;
    if (GameObject* box = noticeBox.get()) box->SetActive(!notice.empty());
}

void BuildToPlay::FreeTheCat() {
    Transform* root = cat.get();
    if (!root) return;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(root->position(), hit, kFreeDistance, NavMesh::AllAreas)) return;
    // Something was built where the cat stands: it starts on the nearest free floor.
    if (NavMesh::SamplePosition(root->position(), hit, kFreeingReach, NavMesh::AllAreas)) {
        root->SetPosition(hit.position);
        Log::Info(Str("BuildToPlay: the cat starts at ", hit.position, ", clear of the built objects."));
    }
}

void BuildToPlay::ToPlay() {
    if (_run) return; // one level run per visit
    GameObject* run = GameObject::Create("a");
    run->AddComponent<EventCondition::CurrentLevelManage>();
    _run = run;
    Hide(startPanel.get());
    // Read before play; during play the room is what matters.
    Hide(noticeBox.get());
    if (!controls || !canvas) return;
    GameObject* display = Instantiate(controls, canvas.get());
    if (!display) return;
    display->transform()->SetAsFirstSibling();
    if (auto* layout = display->GetComponent<Level::LevelLayoutManage>()) {
        if (auto* goals = layout->goalCloseUi.get()) Hide(goals->gameObject());
        if (Button* reset = layout->resetLevel.get()) Hide(reset->gameObject());
        if (Button* back = layout->backBtn.get()) Hide(back->gameObject());
    }
}
