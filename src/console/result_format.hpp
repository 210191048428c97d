// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2027 The KORVAN developers

// The number format of every result line comes from the library.
#pragma once

#include "korvan/result_text.hpp"
