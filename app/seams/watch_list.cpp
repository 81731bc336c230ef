/*
 * Keeps the installed watch list in a slot of the current client context, so each context has its
 * own.
 */
#include "app/seams/watch_list.h"

#include <utility>

#include "platform/context/client_context.h"

namespace ORV::Project {
namespace {

struct WatchListSlot {
    std::shared_ptr<IWatchList> List;
};

}  // namespace

IWatchList* IWatchList::Installed() {
    auto* slot = ::Platform::ClientContext::Current().Find<WatchListSlot>();
    // The pointer is borrowed: the slot keeps its share of the ownership.
    return slot == nullptr ? nullptr : slot->List.get();
}

void IWatchList::Install(std::shared_ptr<IWatchList> watchList) {
    ::Platform::ClientContext::Current().Get<WatchListSlot>().List = std::move(watchList);
}

}  // namespace ORV::Project
