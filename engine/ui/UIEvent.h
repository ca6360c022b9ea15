#pragma once
// Listener lists of the UI controls: a button's onClick, a slider's onValueChanged.
//
//   int id = button->onClick.AddListener([] { Log::Info("clicked"); });
//   button->onClick.AddListener(this, &LevelManage::Save);   // skipped once `this` is destroyed
//   slider->onValueChanged.AddListener(this, &Settings::Refresh); // a method may ignore the value
//   button->onClick.RemoveListener(id);
//   button->onClick.RemoveListener(this, &LevelManage::Save);
//   button->onClick.RemoveAllListeners();
//
// Listeners run in the order they were added. A listener added while the event
// runs waits for the next Invoke; one removed while it runs is not called after.
#include "engine/core/Ref.h"
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

template <typename... Args> class UIEvent {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = int;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    ListenerId AddListener(Handler handler) { return Add(std::move(handler), nullptr); }

    // Binds a method of an object; a method without parameters is called without the value.
    template <typename T, typename Method> ListenerId AddListener(T* target, Method method) {
        return Add(Bind(target, method), std::make_unique<Key<T, Method>>(target, method));
    }

    bool RemoveListener(ListenerId id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                _listeners.erase(it);
                return true;
            }
        return false;
    }

    // Removes every listener bound to this object and method; returns how many.
    template <typename T, typename Method> int RemoveListener(T* target, Method method) {
        Key<T, Method> key(target, method);
        int removed = 0;
        for (auto it = _listeners.begin(); it != _listeners.end();) {
            if ((*it)->key && (*it)->key->Equals(key)) {
                (*it)->removed = true;
                it = _listeners.erase(it);
                ++removed;
            } else {
                ++it;
            }
        }
        return removed;
    }

    void RemoveAllListeners() {
        for (auto& l : _listeners)
            l->removed = true;
        _listeners.clear();
    }

    int GetListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) {
        // A copy: listeners may add or remove listeners, or destroy the control.
        std::vector<std::shared_ptr<Listener>> snapshot = _listeners;
        for (auto& l : snapshot)
            if (!l->removed) l->handler(args...);
    }

private:
    struct KeyBase {
        virtual ~KeyBase() = default;
        virtual bool Equals(const KeyBase& other) const = 0;
    };
    template <typename T, typename Method> struct Key : KeyBase {
        Key(T* t, Method m) : target(t), method(m) {}
        bool Equals(const KeyBase& other) const override {
            auto* o = dynamic_cast<const Key*>(&other);
            return o && o->target == target && o->method == method;
        }
        T* target;
        Method method;
    };
    struct Listener {
        ListenerId id;
        Handler handler;
        std::unique_ptr<KeyBase> key;
        bool removed = false;
    };

    template <typename T, typename Method> static Handler Bind(T* target, Method method) {
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> ref(target);
            return [ref, method](Args... args) {
                if (T* t = ref.get()) Call(t, method, args...);
            };
        } else {
            return [target, method](Args... args) { Call(target, method, args...); };
        }
    }
    template <typename T, typename Method> static void Call(T* t, Method method, Args... args) {
        if constexpr (std::is_invocable_v<Method, T*, Args...>)
            std::invoke(method, t, args...);
        else
            std::invoke(method, t);
    }

    ListenerId Add(Handler handler, std::unique_ptr<KeyBase> key) {
        auto l = std::make_shared<Listener>();
        l->id = ++_nextId;
        l->handler = std::move(handler);
        l->key = std::move(key);
        _listeners.push_back(l);
        return l->id;
    }

    std::vector<std::shared_ptr<Listener>> _listeners;
    ListenerId _nextId = 0;
};
