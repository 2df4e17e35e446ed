// The limits that several programs share: the sizes of their fixed data arrays.
#pragma once

#include <cstdint>
#include <string_view>

namespace ql {

// Atoms of a model or of a result file's coordinate block.
inline constexpr std::int32_t MaxAtoms = 1000;
// The message of the model programs that refuse a larger model.
inline constexpr std::string_view TooManyAtoms = "*** Too Many Atoms (at most 1000) ***";
// Rows of an orbital table or of a transition list.
inline constexpr std::int32_t MaxRows = 10000;

}  // namespace ql
