#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

/// Identifies a listener added as a plain function, for removal.
struct ListenerId {
    uint64_t value = 0;
    friend bool operator==(ListenerId, ListenerId) = default;
};

/// An ordered list of callbacks with zero or one argument: authored entries (target object plus
/// method, with the raised argument or a fixed one) and listeners added by code, kept apart so that
/// removing every code-added listener leaves the authored entries. Entries whose target object is
/// destroyed are skipped.
///
/// Changes during a call: the call reaches only the entries there when it began and not removed before it
/// gets to them; the next call sees exactly the net effect of every change (an entry added and removed in
/// the same call is gone, replacing all entries twice leaves the last set). Event assets follow the same
/// rule.
template <class... Args> class CallbackList {
    static_assert(sizeof...(Args) <= 1, "callback lists carry at most one argument");

public:
    using Fn = std::function<void(Args...)>;

    /// Authored entry: a method of `target` that receives the raised argument (if any).
    template <class T> void AddAuthored(T& target, void (T::*method)(Args...)) {
        Push(authored_, MakeEntry(&target, method));
    }
    /// Authored entry with a fixed argument, whatever is raised.
    template <class T, class A, class V> void AddAuthoredFixed(T& target, void (T::*method)(A), V value) {
        Entry e;
        e.target = TargetOf(&target);
        T* t = &target;
        std::decay_t<A> v = value;
        e.call = std::make_shared<const Fn>([t, method, v](Args...) { (t->*method)(v); });
        Push(authored_, std::move(e));
    }
    /// Authored entry as a function bound to a target's lifetime.
    void AddAuthored(Object* target, Fn fn) {
        Entry e;
        e.target = target ? target->Id() : ObjectId{};
        e.call = std::make_shared<const Fn>(std::move(fn));
        Push(authored_, std::move(e));
    }

    /// Adds a listener; duplicates are allowed and each is called.
    template <class T> void AddListener(T& target, void (T::*method)(Args...)) {
        Push(listeners_, MakeEntry(&target, method));
    }
    ListenerId AddListener(Fn fn) {
        Entry e;
        e.call = std::make_shared<const Fn>(std::move(fn));
        e.id = ++nextId_;
        ListenerId id{e.id};
        Push(listeners_, std::move(e));
        return id;
    }
    /// Removes the first listener equal to (target, method).
    template <class T> void RemoveListener(T& target, void (T::*method)(Args...)) {
        Entry key = MakeEntry(&target, method);
        for (auto& e : listeners_) {
            if (!e.removed && e.hasKey && e.keyObject == key.keyObject && e.keyMethod == key.keyMethod) {
                Drop(e);
                return;
            }
        }
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : listeners_) {
            if (!e.removed && e.id == id.value) {
                Drop(e);
                return;
            }
        }
    }
    /// Removes every listener added by code; authored entries stay.
    void RemoveAllListeners() {
        for (auto& e : listeners_) {
            Drop(e);
        }
    }
    void ClearAuthored() {
        for (auto& e : authored_) {
            Drop(e);
        }
    }

    /// Calls the authored entries, then the listeners, in order. A callback may destroy the list itself:
    /// the call then ends without touching it again.
    void Invoke(Args... args) {
        Frame frame{false, frames_};
        frames_ = &frame;
        ++invoking_;
        struct Done {
            CallbackList* self;
            Frame& frame;
            ~Done() {
                if (frame.destroyed) {
                    return;
                }
                self->frames_ = frame.outer;
                if (--self->invoking_ == 0) {
                    self->Compact();
                }
            }
        } done{this, frame};
        const size_t authored = authored_.size();
        const size_t listeners = listeners_.size();
        if (Run(authored_, authored, frame, args...)) {
            Run(listeners_, listeners, frame, args...);
        }
    }

    ~CallbackList() {
        for (Frame* f = frames_; f; f = f->outer) {
            f->destroyed = true;
        }
    }
    CallbackList() = default;
    CallbackList(const CallbackList& o)
        : authored_(o.authored_), listeners_(o.listeners_), nextId_(o.nextId_) {}
    CallbackList& operator=(const CallbackList& o) {
        authored_ = o.authored_;
        listeners_ = o.listeners_;
        nextId_ = o.nextId_;
        return *this;
    }

    size_t AuthoredCount() const { return Count(authored_); }
    size_t ListenerCount() const { return Count(listeners_); }

private:
    struct Entry {
        ObjectId target;
        // Shared, so a callback that destroys its own list keeps running on a live function.
        std::shared_ptr<const Fn> call;
        bool removed = false;
        bool hasKey = false;
        const void* keyObject = nullptr;
        std::array<unsigned char, 16> keyMethod{};
        uint64_t id = 0;
    };

    template <class T> static ObjectId TargetOf(T* t) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return t->Id();
        } else {
            return {};
        }
    }
    template <class T> static Entry MakeEntry(T* target, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= 16);
        Entry e;
        e.target = TargetOf(target);
        e.call = std::make_shared<const Fn>([target, method](Args... a) { (target->*method)(a...); });
        e.hasKey = true;
        e.keyObject = target;
        std::memcpy(e.keyMethod.data(), &method, sizeof(method));
        return e;
    }
    // Appending during a call is safe: the walk indexes the list and holds its own copy of the running
    // function, and it stops at the length the list had when the call began.
    void Push(std::vector<Entry>& list, Entry e) { list.push_back(std::move(e)); }
    void Drop(Entry& e) {
        if (e.removed) {
            return;
        }
        e.removed = true;
        dirty_ = true;
        if (invoking_ == 0) {
            Compact();
        }
    }
    struct Frame {
        bool destroyed;
        Frame* outer;
    };
    /// False when the list was destroyed by a callback.
    bool Run(std::vector<Entry>& list, size_t n, Frame& frame, Args... args) {
        for (size_t i = 0; i < n && i < list.size(); ++i) {
            const Entry& e = list[i];
            if (e.removed || (!e.target.IsNone() && !IsIdAlive(e.target))) {
                continue;
            }
            std::shared_ptr<const Fn> fn = e.call;
            (*fn)(args...);
            if (frame.destroyed) {
                return false;
            }
        }
        return true;
    }
    void Compact() {
        if (!dirty_) {
            return;
        }
        auto dead = [](const Entry& e) { return e.removed; };
        authored_.erase(std::remove_if(authored_.begin(), authored_.end(), dead), authored_.end());
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), dead), listeners_.end());
        dirty_ = false;
    }
    static size_t Count(const std::vector<Entry>& list) {
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const Entry& e) { return !e.removed; }));
    }

    std::vector<Entry> authored_;
    std::vector<Entry> listeners_;
    uint64_t nextId_ = 0;
    Frame* frames_ = nullptr; // invocations under way, innermost first
    int invoking_ = 0;
    bool dirty_ = false;
};

} // namespace engine
