#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "kestrel/IExecutor.h"

namespace Dunmere::Kestrel {

// A list of resumables, in insertion order, that one Resume steps once each: the entry added last
// first, down to the first added. Entries appended during a pass wait for the next pass; entries
// that are finished after the pass are dropped. The executor only refers to its entries. Not
// thread-safe.
class Executor : public IExecutor {
  public:
    using Entry = std::shared_ptr<IResumable>;
    using const_iterator = std::vector<Entry>::const_iterator;

    Executor() = default;
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;

    // Appends; duplicates are not checked.
    void Add(Entry resumable) override;
    // True when there are no entries.
    bool Finished() const override { return _resumables.empty(); }
    void Resume(float delta) override;
    virtual std::size_t Count() const { return _resumables.size(); }
    virtual bool IsReadOnly() const { return false; }
    virtual void Clear();
    virtual bool Contains(const Entry& resumable) const;
    // Copies the entries, in insertion order, to array from arrayIndex on; throws
    // std::out_of_range when they do not fit.
    virtual void CopyTo(std::span<Entry> array, std::size_t arrayIndex) const;
    // Removes the first equal entry; false when there was none.
    virtual bool Remove(const Entry& resumable);

    bool Empty() const { return _resumables.empty(); }
    const_iterator begin() const { return _resumables.begin(); }
    const_iterator end() const { return _resumables.end(); }

  private:
    void Release(Entry entry);

    std::vector<Entry> _resumables;
    // Entries removed while a pass runs are kept alive here until it is over, so an entry that
    // removes itself or one another is stepping is never destroyed mid-step.
    std::vector<Entry> m_released;
    int m_passDepth = 0;
};

}  // namespace Dunmere::Kestrel
