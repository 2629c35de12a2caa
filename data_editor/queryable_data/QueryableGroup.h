#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data_editor/queryable_data/QueryableData.h"

namespace BrindleCollections::DataEditor {

// A data asset that is a sequence of queryable data, found by id. Its id is its title.
class QueryableGroup : public QueryableData {
  public:
    static constexpr const char* kMenuName = "Brindle Data Editor/Queryable Group";
    static constexpr const char* kFileName = "QueryableGroup";

    std::string title;
    std::string description;
    // The group's elements; a slot may be empty.
    std::vector<std::shared_ptr<QueryableData>> data;

    std::string GetID() const override { return title; }

    // Walks `data` in order, each element as IQueryableData (an empty slot as nullptr).
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = IQueryableData*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = IQueryableData*;

        const_iterator() = default;
        explicit const_iterator(std::vector<std::shared_ptr<QueryableData>>::const_iterator it)
            : m_it(it) {}
        IQueryableData* operator*() const { return m_it->get(); }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++m_it;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

      private:
        std::vector<std::shared_ptr<QueryableData>>::const_iterator m_it;
    };

    const_iterator begin() const { return const_iterator(data.begin()); }
    const_iterator end() const { return const_iterator(data.end()); }

    // The one element with this id, or nullptr (the query failure is logged).
    QueryableData* QueryByID(const std::string& id) const;
    QueryableData* operator[](const std::string& id) const { return QueryByID(id); }
};

}  // namespace BrindleCollections::DataEditor
