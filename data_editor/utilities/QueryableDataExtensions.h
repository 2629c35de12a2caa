#pragma once
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "data_editor/queryable_data/IQueryableData.h"
#include "engine/Log.h"

// Queries by id over any sequence of queryable data: a range whose elements are pointers (raw or
// shared) to IQueryableData or to a type derived from it. Ids match by exact, case-sensitive
// equality; empty slots (null elements) never match. The results do not own what they point at:
// the sequence does.
class QueryableDataExtensions {
  public:
    static constexpr const char* kQueryFailed =
        "Query result is null. Maybe the id is duplicate, or the result is null.";

    // The one element whose id equals `id`, as a T. None, or more than one: logs kQueryFailed as
    // an error and gives nullptr. Throws std::bad_cast when the one match is not a T.
    template <class T, class Range>
    static T* QueryByID(const Range& sequence, const std::string& id) {
        IQueryableData* found = nullptr;
        int matches = 0;
        for (const auto& element : sequence) {
            IQueryableData* data = AsQueryable(element);
            if (data && data->GetID() == id) {
                if (++matches == 1) found = data;
            }
        }
        if (matches != 1) {
            engine::Log::Error(kQueryFailed);
            return nullptr;
        }
        return Cast<T>(found);
    }

    // The first element whose id equals `id`, as a T, into `value`, and true; later elements are
    // not looked at. No match: nullptr and false, nothing logged. Throws std::bad_cast when the
    // match is not a T.
    template <class T, class Range>
    static bool TryQueryByID(const Range& sequence, const std::string& id, T*& value) {
        for (const auto& element : sequence) {
            IQueryableData* data = AsQueryable(element);
            if (data && data->GetID() == id) {
                value = Cast<T>(data);
                return true;
            }
        }
        value = nullptr;
        return false;
    }

    // The element at `position` (from 0, in the sequence's order), as a T; an empty slot gives
    // nullptr. Throws std::out_of_range outside the sequence, std::bad_cast when the element is
    // not a T.
    template <class T, class Range>
    [[deprecated("use the standard element-at query of sequences instead")]] static T* GetDataAt(
        const Range& sequence, int position) {
        if (position >= 0) {
            int index = 0;
            for (const auto& element : sequence) {
                if (index++ == position) {
                    IQueryableData* data = AsQueryable(element);
                    return data ? Cast<T>(data) : nullptr;
                }
            }
        }
        throw std::out_of_range("position " + std::to_string(position) +
                                " is outside the sequence");
    }

  private:
    template <class P>
    static IQueryableData* AsQueryable(const P& element) {
        if constexpr (std::is_pointer_v<P>) {
            return element;
        } else {
            return element.get();
        }
    }

    template <class T>
    static T* Cast(IQueryableData* data) {
        static_assert(std::is_base_of_v<IQueryableData, T>, "queries give types of queryable data");
        auto* typed = dynamic_cast<T*>(data);
        if (!typed) throw std::bad_cast();
        return typed;
    }
};
