#pragma once

namespace bc {

// Keeps the C library's allocator from holding on to freed memory: call first thing in main.
void tuneMalloc();

}  // namespace bc
