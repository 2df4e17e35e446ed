// The record layer in one include: layouts, reads and writes, channels, program end.
#pragma once

#include "common/channel.hpp"
#include "common/layout.hpp"
#include "common/program.hpp"
#include "common/record.hpp"
