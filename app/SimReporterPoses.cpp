// The "poses" trace: a fingerprint of every object's placement, so that work on
// the engine's speed can show that a run computes exactly what it did before.
// Every frame the local position, rotation and scale of every transform in the
// scene, bit for bit, go into a running hash; once a simulated second (and in the
// summary, as `poses_digest`) it is printed with the cat's world position. Only the numbers a run sets
// are read: world matrices are left to be worked out when the game needs them.
#include "app/SimCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatBits.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Cat/CatController.h"
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
struct PoseLog {
    uint64_t hash = 1469598103934665603ull;
    double nextPrint = 1.0;
    bool traced = false;
    std::vector<const Transform*> stack;
};

void Mix(uint64_t& hash, uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
        hash ^= (bits >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

void MixFloats(uint64_t& hash, std::initializer_list<float> values) {
    for (float v : values)
        Mix(hash, FloatBits(v));
}

void MixScene(PoseLog& log) {
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        if (root) log.stack.push_back(root->transform());
    while (!log.stack.empty()) {
        const Transform* t = log.stack.back();
        log.stack.pop_back();
        const Vector3& p = t->localPosition();
        const Quaternion& r = t->localRotation();
        const Vector3& s = t->localScale();
        MixFloats(log.hash, {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z});
        for (const Transform* c : t->children())
            log.stack.push_back(c);
    }
}

void Print(std::ostream& out, const PoseLog& log) {
    char line[160];
    std::snprintf(line, sizeof line, "[poses] t=%.3f digest=%016" PRIx64, Time::time, log.hash);
    out << line;
    if (Cat::CatController* cat = FindObjectOfType<Cat::CatController>()) {
        const Vector3 p = cat->transform()->position();
        std::snprintf(line, sizeof line, " cat=(%.9g, %.9g, %.9g)", p.x, p.y, p.z);
        out << line;
    }
    out << "\n";
}
} // namespace

void RegisterPoseReporter() {
    auto log = std::make_shared<PoseLog>();
    SimReporter reporter;
    reporter.reset = [log] { *log = PoseLog{}; };
    reporter.afterFrame = [log](std::ostream& out, const std::set<std::string>& channels) {
        if (!channels.count("poses") || !Engine::CurrentOrNull()) return;
        log->traced = true;
        MixScene(*log);
        if (Time::time + 1e-9 < log->nextPrint) return;
        Print(out, *log);
        while (log->nextPrint <= Time::time + 1e-9)
            log->nextPrint += 1.0;
    };
    reporter.summarise = [log](Json& summary) {
        if (!log->traced) return;
        char digest[20];
        std::snprintf(digest, sizeof digest, "%016" PRIx64, log->hash);
        summary["poses_digest"] = digest;
    };
    SimReporters::Register(std::move(reporter));
}
