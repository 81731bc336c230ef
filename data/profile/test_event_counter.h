#pragma once
// Test helper: counts every Sync and Ui event raised while it lives, by "SyncEvent.Member", so a test
// states the whole set of events an operation raised ("these and no others").

#include <map>
#include <string>
#include <vector>

#include "core/events/streams.h"

namespace ORV::Data::Testing {

class EventCounter {
public:
    // Counts holds only the events raised at least once.
    explicit EventCounter(std::map<std::string, int>& counts) : _counts(counts) {
        Subscribe<SyncEvent>();
        Subscribe<UiEvent>();
    }

private:
    template <class E>
    void Subscribe() {
        for (const auto& entry : Modules::Streams::Core::EnumNames<E>::Entries) {
            if (entry.Name == "Undefined") continue;
            _subs.push_back(Modules::Streams::Core::Streams::Subscribe(
                entry.Value, [this, name = std::string(Modules::Streams::Core::EnumNames<E>::TypeName) + "." + std::string(entry.Name)] {
                    ++_counts[name];
                }));
        }
    }

    std::map<std::string, int>& _counts;
    std::vector<Platform::Reactive::Disposable> _subs;
};

}  // namespace ORV::Data::Testing
