// allocationCount: how many allocations the program has made, for tests that pin a steady
// state allocating nothing. Linking this library replaces the global operator new.
#pragma once

namespace fm::test {

/// Allocations made so far through any form of operator new.
long allocationCount();

}  // namespace fm::test
