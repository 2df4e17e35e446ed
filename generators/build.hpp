// The build settings of a generator deliverable: which symmetry file, banner and Spin value
// this build has (the build generates build_settings.hpp for each deliverable).
#pragma once

#include "build_settings.hpp"
#include "common/generator.hpp"

namespace ql::gen {
inline constexpr Build this_build{QL_SYMMETRY_FILE, QL_BANNER, QL_SPIN};
inline constexpr bool spin_build = QL_SPIN == 1;
}  // namespace ql::gen
