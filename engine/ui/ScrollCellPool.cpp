/*
 * Hands a scroll view one cell per visible index and copies the template when no existing cell is
 * left to take an index. Claim makes two passes over the entries: the first matches cells to the
 * index they already carry, the second gives leftover cells, or new ones from Make, to the indexes
 * still without one. It then switches the cells' objects on or off to match, and Find relies on
 * that active state.
 */
#include "engine/ui/ScrollCellPool.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

ScrollViewCell* ScrollCellPool::Make(const GameObject* cellTemplate, GameObject* parent,
                                     const std::string& owner) {
    if (!cellTemplate) {
        if (!m_reported)
            Log::Error("Scroll view '" + owner + "' has no cell template; it shows no cells");
        m_reported = true;
        return nullptr;
    }
    if (!cellTemplate->GetComponent<ScrollViewCell>()) {
        if (!m_reported) {
            Log::Error("Scroll view '" + owner + "': the cell template '" +
                       cellTemplate->GetName() + "' has no scroll view cell; it shows no cells");
        }
        m_reported = true;
        return nullptr;
    }
    if (m_copiesLoseTheCell) return nullptr;
    GameObject* made = Engine::Current().Instantiate(*cellTemplate, parent);
    if (!made) return nullptr;
    auto* cell = made->GetComponent<ScrollViewCell>();
    if (!cell) {
        // A copy without its cell would be made again at every layout and never used.
        EngineObject::Destroy(made);
        Log::Error("Scroll view '" + owner + "': copies of the cell template '" +
                   cellTemplate->GetName() +
                   "' come out without their scroll view cell (its type cannot be made); it "
                   "shows no cells");
        m_copiesLoseTheCell = true;
        return nullptr;
    }
    if (!made->activeSelf()) made->SetActive(true);
    return cell;
}

std::vector<ScrollCellPool::Claimed> ScrollCellPool::Claim(const std::vector<int>& visible,
                                                           int version,
                                                           const GameObject* cellTemplate,
                                                           GameObject* parent,
                                                           const std::string& owner) {
    // Dead entries go first because the loops below use e.cell.Get() without a null check.
    std::erase_if(m_entries, [](const Entry& e) { return !e.cell.Get(); });
    for (auto& e : m_entries) e.claimed = false;
    std::vector<Claimed> out(visible.size());
    // First the cells that already show their index, so that none of them is taken away.
    for (size_t k = 0; k < visible.size(); ++k) {
        for (auto& e : m_entries) {
            // With cells on 3, 4 and 5 and visible indexes 4, 5 and 6, the cells on 4 and 5 stay
            // and 6 later takes the cell that showed 3. The claimed test gives a duplicate index a
            // second cell of its own.
            if (e.claimed || e.cell.Get()->m_index != visible[k]) continue;
            e.claimed = true;
            // Compares the stored version before it is overwritten: after a data change the cell
            // keeps its index but is still reported fresh.
            out[k] = {e.cell.Get(), e.version != version};
            e.version = version;
            break;
        }
    }
    for (size_t k = 0; k < visible.size(); ++k) {
        if (out[k].cell) continue;
        Entry* free = nullptr;
        for (auto& e : m_entries) {
            if (!e.claimed) {
                free = &e;
                break;
            }
        }
        if (!free) {
            ScrollViewCell* made = Make(cellTemplate, parent, owner);
            if (!made) continue;
            m_entries.push_back({Handle<ScrollViewCell>(made), -1, false});
            // Taken after push_back, which may move the entries and leave earlier pointers into
            // the vector dangling.
            free = &m_entries.back();
        }
        free->claimed = true;
        free->version = version;
        free->cell.Get()->m_index = visible[k];
        out[k] = {free->cell.Get(), true};
    }
    // SetActive is called just where the state differs, so a cell that stays in view is not
    // toggled by a layout.
    for (auto& e : m_entries) {
        GameObject* go = e.cell.Get()->gameObject();
        if (go && go->activeSelf() != e.claimed) go->SetActive(e.claimed);
    }
    return out;
}

ScrollViewCell* ScrollCellPool::Find(int index) const {
    for (const auto& e : m_entries) {
        ScrollViewCell* c = e.cell.Get();
        // A parked cell still carries its old index, so the index alone does not prove that the
        // item is on show.
        if (c && c->m_index == index && c->gameObject() && c->gameObject()->activeSelf()) return c;
    }
    return nullptr;
}

std::vector<ScrollViewCell*> ScrollCellPool::cells() const {
    std::vector<ScrollViewCell*> out;
    for (const auto& e : m_entries) {
        if (auto* c = e.cell.Get()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
