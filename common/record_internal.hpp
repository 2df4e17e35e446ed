// Internal to the record layer: what the record writer and the two readers share. The
// element cursor hands out values or variables one element at a time; a read's faults are
// resolved against the caller's branches in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/channel.hpp"
#include "common/edits.hpp"
#include "common/record.hpp"

namespace ql::detail {

inline constexpr std::size_t RecordLimit = InputChannel::MaxRecord;

// Hands out the items of a write (values) or of a read (variables) one element at a time,
// arrays element by element.
template <class Item>
class ElementCursor {
public:
    explicit ElementCursor(std::span<const Item> items) : items_(items) { skip_empty(); }
    bool more() const { return index_ < items_.size(); }
    const Item& current() const { return items_[index_]; }
    std::size_t element() const { return element_; }
    void advance() { advance_to(element_ + 1); }
    // Past the elements of the current item up to element k (at most its count).
    void advance_to(std::size_t k) {
        element_ = k;
        if (element_ >= items_[index_].count) {
            ++index_;
            element_ = 0;
            skip_empty();
        }
    }

private:
    void skip_empty() {
        while (index_ < items_.size() && items_[index_].count == 0) ++index_;
    }
    std::span<const Item> items_;
    std::size_t index_ = 0;
    std::size_t element_ = 0;
};

// ---- Reading ----

// The failures a read can meet, before the caller's branches decide what becomes of them.
enum class Fault : std::uint8_t { none, end, io07, io11, io16, io37, io38, truncated, system };

Fault fault_of(edit::Status s);
Fault fault_of(InputChannel::Line line);

// Turns a fault into the outcome the caller's branches allow, or the fatal line.
Outcome resolve(const InputChannel& channel, Fault fault, Branches branches);

using VariableCursor = ElementCursor<Variable>;

// Stores a number read from `text` (d digits implied) into the current variable element.
Fault store_number(const Variable& var, std::size_t k, std::string_view text, int d);

}  // namespace ql::detail
