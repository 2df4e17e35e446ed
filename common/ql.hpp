// The record layer in one include: layouts, reads and writes, channels, program end, and the
// checked mathematical functions.
#pragma once

#include "common/channel.hpp"
#include "common/checked_math.hpp"
#include "common/layout.hpp"
#include "common/program.hpp"
#include "common/record.hpp"
