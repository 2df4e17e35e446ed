// Which build of its family a generator deliverable is: the build system defines
// QL_GENERATOR_BUILD as plain, nonspin or spin.
#pragma once

#include <string_view>

#include "common/generator.hpp"

#ifndef QL_GENERATOR_BUILD
#error "QL_GENERATOR_BUILD, the build of the family (plain, nonspin or spin), is not set"
#endif

namespace ql::gen {

inline constexpr BuildKind ThisBuildKind = BuildKind::QL_GENERATOR_BUILD;
inline constexpr bool SpinBuild = ThisBuildKind == BuildKind::spin;

// This deliverable's build of `family`, with the banner line of its build; a build without a
// banner line does not compile.
consteval Build this_build(std::string_view family, const Banners& banners) {
    const std::string_view banner = ThisBuildKind == BuildKind::plain     ? banners.plain
                                    : ThisBuildKind == BuildKind::nonspin ? banners.nonspin
                                                                          : banners.spin;
    if (banner.empty()) throw "the family has no banner line for this build";
    return {family, ThisBuildKind, banner};
}

}  // namespace ql::gen
