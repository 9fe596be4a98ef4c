#pragma once

// A program that links allocation_counter.cpp counts every allocation made
// through operator new, so that a test can prove a stretch of code allocates
// nothing.
long AllocationCount();
