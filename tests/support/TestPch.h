#pragma once
// Precompiled header of the test programs: the shared one of the libraries,
// and the test framework, which nearly every test file includes and whose
// parsing cost more than the rest of a typical test file.
#include "framework/pch.h"

#include <gtest/gtest.h>
