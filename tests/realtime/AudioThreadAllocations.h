#pragma once

#include <cstddef>

/**
    Counts the calls to the global allocation functions (operator new and
    delete in every form, and malloc, calloc, realloc and free where no
    sanitizer owns them) that the calling thread makes while a Scope of it is
    alive. Other threads are not counted, so a test can let its message thread
    allocate freely while it watches the audio thread.
*/
namespace AudioThreadAllocations
{
struct Counts
{
    std::size_t allocations = 0;
    std::size_t frees = 0;
    std::size_t bytes = 0;
};

/** Counting is on for this thread while a scope lives; scopes do not nest. */
class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

/** What this thread's scopes have counted so far. */
Counts counted();
void clear();

/** False when a sanitizer owns malloc and free, so only operator new and delete are seen. */
bool seesMalloc();
} // namespace AudioThreadAllocations
