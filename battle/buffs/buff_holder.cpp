/*
 * Queues the buffs joining and leaving a unit and carries the changes out at one point. Add and
 * Remove only note a buff; Tick runs the activated ones and queues those that died. ApplyChanges
 * then moves waiting buffs in, takes queued ones out and keeps the effect containers in step,
 * while Clear bypasses the queues and empties everything at once. A leaving buff is released
 * before it goes to the pool, which may reuse it from then on.
 */
#include "battle/buffs/buff_holder.h"

#include <algorithm>

#include "battle/buffs/buff_pool.h"

namespace ORV::Battle::Talents::Effects {
namespace {

bool Contains(const std::vector<IBuff*>& list, const IBuff* buff) {
    return std::find(list.begin(), list.end(), buff) != list.end();
}

void Erase(std::vector<IBuff*>& list, const IBuff* buff) {
    auto it = std::find(list.begin(), list.end(), buff);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void BuffHolder::Add(Logic::IBuff& buff) {
    if (auto* own = dynamic_cast<IBuff*>(&buff)) _newBuffsCache.push_back(own);
}

void BuffHolder::Remove(Logic::IBuff& buff) {
    if (auto* own = dynamic_cast<IBuff*>(&buff)) Queue(*own);
}

void BuffHolder::Queue(IBuff& buff) {
    if (!Contains(_deactivatedBuffsCache, &buff)) _deactivatedBuffsCache.push_back(&buff);
}

void BuffHolder::ApplyChanges(std::int32_t frame) {
    // Indexes, not iterators: activation may append further buffs to the same list.
    for (std::size_t i = 0; i < _newBuffsCache.size(); ++i) {
        IBuff* buff = _newBuffsCache[i];
        _buffs.push_back(buff);
        buff->Activate(frame);
        for (IEffectContainer* container : _containers) container->TryAdd(*buff);
    }
    // Cleared before the leaving loop, so a buff added while another is deactivated waits for the
    // next call. One added and removed between two calls is activated above and deactivated below
    // in the same call.
    _newBuffsCache.clear();
    for (std::size_t i = 0; i < _deactivatedBuffsCache.size(); ++i) {
        IBuff* buff = _deactivatedBuffsCache[i];
        if (buff->Activated()) buff->Deactivate(false);
        Erase(_buffs, buff);
        Erase(_newBuffsCache, buff);
        for (IEffectContainer* container : _containers) container->Remove(*buff);
        buff->Release();
        Free(*buff);
    }
    _deactivatedBuffsCache.clear();
}

void BuffHolder::Tick(std::int32_t frame) {
    for (std::size_t i = 0; i < _buffs.size(); ++i) {
        IBuff* buff = _buffs[i];
        if (!buff->Activated()) continue;
        buff->Tick(frame);
        // A buff an effect already removed this frame is listed once, so it leaves once.
        if (!buff->Alive()) Queue(*buff);
    }
}

void BuffHolder::Clear() {
    std::vector<IBuff*> buffs;
    // Emptied first, so code run by Deactivate no longer finds these buffs in the holder.
    buffs.swap(_buffs);
    for (IBuff* buff : buffs) {
        if (buff->Activated()) buff->Deactivate(true);
    }
    for (IEffectContainer* container : _containers) container->Clear();
    std::vector<IBuff*> waiting;
    // Taken only after the deactivations, so buffs they added are released here as well.
    waiting.swap(_newBuffsCache);
    _deactivatedBuffsCache.clear();
    for (IBuff* buff : buffs) {
        buff->Release();
        Free(*buff);
    }
    for (IBuff* buff : waiting) {
        // During its activation a buff is in both lists; one already freed above must not be
        // released a second time.
        if (Contains(buffs, buff)) continue;
        buff->Release();
        Free(*buff);
    }
}

void BuffHolder::ForeachBuffNumber(void (*each)(void*, std::uint32_t), void* context) const {
    for (const IBuff* buff : _buffs) each(context, buff->CreationNumber());
}

bool BuffHolder::ForeachBuffs(const std::function<bool(IBuff&)>& callback) const {
    for (IBuff* buff : _buffs) {
        if (callback(*buff)) return true;
    }
    for (IBuff* buff : _newBuffsCache) {
        if (callback(*buff)) return true;
    }
    return false;
}

bool BuffHolder::ForeachBuffs(bool (*each)(void*, const ServerData::CardBuff&), void* context) const {
    for (const IBuff* buff : _buffs) {
        if (each(context, buff->Card())) return true;
    }
    for (const IBuff* buff : _newBuffsCache) {
        if (each(context, buff->Card())) return true;
    }
    return false;
}

// Without a pool the holder just drops its pointer and the buff is not destroyed here.
void BuffHolder::Free(IBuff& buff) {
    if (_pool != nullptr) _pool->Free(buff);
}

}  // namespace ORV::Battle::Talents::Effects
