/*
 * Checks the listener list behind UIEvent: the order of calls, removal by id or by target and
 * method, changes made while an invoke is running, and targets that have died. Listeners append to
 * a log or a list of numbers owned by the test, so one comparison shows both who was called and in
 * which order.
 */
#include "engine/ui/UIEvent.h"
#include "tests/support/EngineFixture.h"
#include <string>
#include <vector>

namespace {
// Both handlers write through log without owning it, so a test must set it before the first Invoke
// and keep the vector alive until the last.
class Listener : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnValue(float v) { log->push_back("value " + std::to_string(static_cast<int>(v))); }
    void OnAny() { log->push_back("any"); }
};
} // namespace

class UIEventTest : public EngineTest {};

TEST_F(UIEventTest, ListenersAreAddedAndRemovedOneByOneOrAllAtOnce) {
    std::vector<std::string> log;
    UIEvent<float> event;
    auto* target = GameObject::Create("target")->AddComponent<Listener>();
    target->log = &log;
    int first =
        event.AddListener([&](float v) { log.push_back("lambda " + std::to_string(static_cast<int>(v))); });
    event.AddListener(target, &Listener::OnValue);
    event.AddListener(target, &Listener::OnAny); // a method may ignore the value
    event.AddListener(target, &Listener::OnAny);
    event.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"lambda 3", "value 3", "any", "any"}));

    log.clear();
    EXPECT_TRUE(event.RemoveListener(first));
    EXPECT_FALSE(event.RemoveListener(first));
    // Removing by target and method takes out both duplicates at once and returns their number;
    // OnValue on the same target stays.
    EXPECT_EQ(event.RemoveListener(target, &Listener::OnAny), 2);
    event.Invoke(4);
    EXPECT_EQ(log, (std::vector<std::string>{"value 4"}));

    event.RemoveAllListeners();
    log.clear();
    event.Invoke(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(event.GetListenerCount(), 0);
}

TEST_F(UIEventTest, ChangesDuringAnInvokeTakeEffectSafely) {
    UIEvent<> event;
    std::vector<int> calls;
    // The first listener needs this id before it exists, so it captures the variable by reference
    // and reads it when it runs.
    int second = 0;
    event.AddListener([&] {
        calls.push_back(1);
        event.RemoveListener(second);                   // not called after its removal
        event.AddListener([&] { calls.push_back(3); }); // waits for the next invoke
    });
    second = event.AddListener([&] { calls.push_back(2); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    event.Invoke();
    // The listener added by the first invoke now runs. This invoke adds another one, which has to
    // wait again, so there is a single 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    UIEvent<> clearing;
    clearing.AddListener([&] { clearing.RemoveAllListeners(); });
    clearing.AddListener([&] { calls.push_back(99); });
    clearing.Invoke();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 99), 0);
}

TEST_F(UIEventTest, ADestroyedTargetIsSkipped) {
    std::vector<std::string> log;
    UIEvent<float> event;
    auto* target = GameObject::Create("target")->AddComponent<Listener>();
    target->log = &log;
    event.AddListener(target, &Listener::OnValue);
    // The listener is not removed from the event, so Invoke itself has to notice that its target
    // is gone.
    DestroyImmediate(target->gameObject());
    event.Invoke(1);
    EXPECT_TRUE(log.empty());
}
