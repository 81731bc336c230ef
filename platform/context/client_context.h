#pragma once
// Everything one client keeps that its code reaches through static names: the event hub, the
// current frame driver, the shared random generator, the preferences store, the facts database,
// the payload pools... Each piece is a slot made on first use by whoever owns the type (platform
// knows nothing of core's slots) and destroyed with the context, last made first.
//
// Each thread has a current context: the one a Scope made current there, else the process
// default, so a process with one client needs no set-up. A test, or a second client in the same
// process, makes its own context and a Scope on its thread. A context is used by one thread at a
// time (its client's main thread); worker threads never reach it.
//
//   Platform::ClientContext context;
//   Platform::ClientContext::Scope current(context);
//   auto& generator = Platform::ClientContext::Current().Get<MySlot>();

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

class ClientContext {
public:
    ClientContext();
    // Destroys the slots, last made first; then every Scope that made this context current,
    // on any thread, stops naming it (its thread falls back to the context current before).
    ~ClientContext();
    ClientContext(const ClientContext&) = delete;
    ClientContext& operator=(const ClientContext&) = delete;

    // This thread's current context.
    static ClientContext& Current();
    // The context of threads without a Scope; made on first use and never destroyed, since
    // state held by other statics may reach it during exit.
    static ClientContext& ProcessDefault();

    // The slot of type T, default-constructed on first use.
    template <class T>
    T& Get() {
        const std::size_t id = SlotId<T>();
        if (id < _byId.size() && _byId[id] != nullptr) return *static_cast<T*>(_byId[id]);
        auto slot = std::make_shared<T>();
        T* value = slot.get();
        Store(id, value, std::move(slot));
        return *value;
    }
    // The slot of type T when it was made, else nullptr.
    template <class T>
    T* Find() const {
        const std::size_t id = SlotId<T>();
        return id < _byId.size() ? static_cast<T*>(_byId[id]) : nullptr;
    }
    // The slot as a shared handle, for holders that may outlive the context: they keep it weak
    // and find it gone once the context is.
    template <class T>
    std::shared_ptr<T> Share() {
        Get<T>();
        return std::static_pointer_cast<T>(Owned(SlotId<T>()));
    }

    // Makes a context current on this thread until destroyed; then the one before is current
    // again. Scopes on one thread nest; one destroyed out of order just leaves the chain.
    class Scope {
    public:
        explicit Scope(ClientContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        friend class ClientContext;
        // Cleared by the context's destructor, possibly from another thread.
        std::atomic<ClientContext*> _context;
        Scope* _below;
        Scope* _above = nullptr;
    };

private:
    template <class T>
    static std::size_t SlotId() {
        static const std::size_t id = NextSlotId();
        return id;
    }
    static std::size_t NextSlotId();
    void Store(std::size_t id, void* raw, std::shared_ptr<void> owned);
    const std::shared_ptr<void>& Owned(std::size_t id) const;

    struct Slot {
        std::size_t Id;
        std::shared_ptr<void> Value;
    };
    // By slot id, for the lookup; nullptr where not made.
    std::vector<void*> _byId;
    // In creation order, for the destruction.
    std::vector<Slot> _slots;
    // The scopes that name this context, on every thread (guarded by the scopes' lock).
    std::vector<Scope*> _scopes;
};

}  // namespace Platform
