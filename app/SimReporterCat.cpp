// What the simulator says about the cat: the state it ends in and every switch of
// its state machine, with the scaled time of the physics step that made it.
#include "app/SimCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Cat/CatController.h"
#include <cmath>
#include <memory>

namespace {
struct Switch {
    std::string from;
    std::string to;
    double t = 0.0;
};

struct CatLog {
    std::vector<Switch> switches;
    size_t printed = 0;
};

double Millis(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}
} // namespace

void RegisterCatReporter() {
    auto log = std::make_shared<CatLog>();
    SimReporter reporter;
    reporter.reset = [log] {
        log->switches.clear();
        log->printed = 0;
        // The first switch of a cat is its creation, not a transition between states.
        Cat::CatController::onStateSwitched = [log](const Cat::CatController&, const std::string& from,
                                                    const std::string& to) {
            if (!from.empty()) log->switches.push_back({from, to, Millis(Time::time)});
        };
    };
    reporter.afterFrame = [log](std::ostream& out, const std::set<std::string>& channels) {
        if (!channels.count("states")) {
            log->printed = log->switches.size();
            return;
        }
        for (; log->printed < log->switches.size(); ++log->printed) {
            const Switch& s = log->switches[log->printed];
            out << "[state] t=" << s.t << " " << s.from << " -> " << s.to << "\n";
        }
    };
    reporter.summarise = [log](Json& summary) {
        if (Engine::CurrentOrNull())
            if (Cat::CatController* cat = FindObjectOfType<Cat::CatController>())
                summary["cat_state"] = cat->currentStateKey();
        Json transitions = Json::array();
        for (const Switch& s : log->switches)
            transitions.push_back(Json::array({s.from, s.to, s.t}));
        summary["transitions"] = transitions;
    };
    SimReporters::Register(std::move(reporter));
}
