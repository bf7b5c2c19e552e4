/*
 * Counts heap allocations, frees and bytes for a thread while an AudioThreadAllocations::Scope
 * lives on it. It replaces global operator new and delete, and also malloc, calloc, realloc and
 * free when no sanitizer owns malloc. A Scope sets a thread-local flag, and every hook adds to
 * thread-local Counts only while that flag is set, so other threads pass uncounted. counted and
 * clear work on the calling thread's totals, so they must run on the watched thread. When malloc
 * is hooked, operator new and delete leave counting to malloc and free, so each allocation is
 * counted once.
 */
#include "realtime/AudioThreadAllocations.h"

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// Sanitizers put their own malloc in place, so hooking it here would clash; both the __has_feature
// checks and the GCC macros lead to the same switch.
#define TESSARO_SANITIZER_OWNS_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSARO_SANITIZER_OWNS_MALLOC 1
#endif

namespace
{
#ifdef TESSARO_SANITIZER_OWNS_MALLOC
// Without malloc hooks only operator new and delete count, and seesMalloc reports this so the
// malloc checks can be skipped.
constexpr bool mallocHooked = false;
#else
constexpr bool mallocHooked = true;
#endif

// Plain thread-locals of an executable live in its static TLS block: reading
// them never allocates, which matters inside malloc.
thread_local bool counting = false;
thread_local AudioThreadAllocations::Counts counts;

void noteAllocation(std::size_t size)
{
    // Checked inside every malloc, so it must do nothing that allocates.
    if (counting)
    {
        ++counts.allocations;
        counts.bytes += size;
    }
}

void noteFree(void* pointer)
{
    // free(nullptr) releases nothing, so it is not counted; deleting a null pointer reaches here
    // too.
    if (counting && pointer != nullptr)
        ++counts.frees;
}

// With malloc and free hooked they count for operator new and delete.
void* allocate(std::size_t size)
{
    if (! mallocHooked)
        noteAllocation(size);
    // Size 0 becomes 1 so a unique non-null pointer comes back, as operator new requires, instead
    // of a possible null that would throw.
    if (void* pointer = std::malloc(size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

// posix_memalign is not hooked, so aligned allocations always count here.
void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    noteAllocation(size);
    const auto align = static_cast<std::size_t>(alignment);
    void* pointer = nullptr;
    // posix_memalign needs an alignment that is a multiple of sizeof(void*), so smaller requests
    // are raised to it; a nonzero result means failure.
    if (::posix_memalign(&pointer, align < sizeof(void*) ? sizeof(void*) : align, size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();
    return pointer;
}

void release(void* pointer) noexcept
{
    // The free hook counts this itself when malloc is hooked.
    if (! mallocHooked)
        noteFree(pointer);
    std::free(pointer);
}
} // namespace

namespace AudioThreadAllocations
{
// Scopes do not nest: an inner one's destructor stops counting for the outer.
Scope::Scope() { counting = true; }
Scope::~Scope() { counting = false; }

// A copy of the calling thread's totals; other threads' counts are not included.
Counts counted() { return counts; }
void clear() { counts = {}; }

bool seesMalloc() { return mallocHooked; }
} // namespace AudioThreadAllocations

// The project compiles with hidden visibility; the replacements must be seen
// by the shared libraries too (libstdc++ frees what it allocates through them,
// and a sanitizer's runtime would otherwise pair its delete with our new).
#define TESSARO_REPLACEMENT __attribute__((visibility("default")))

#ifndef TESSARO_SANITIZER_OWNS_MALLOC
extern "C"
{
// glibc's internal allocator entry points, so the hooks reach the real allocator without calling
// themselves.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

TESSARO_REPLACEMENT void* malloc(std::size_t size)
{
    noteAllocation(size);
    return __libc_malloc(size);
}

TESSARO_REPLACEMENT void* calloc(std::size_t count, std::size_t size)
{
    noteAllocation(count * size);
    return __libc_calloc(count, size);
}

TESSARO_REPLACEMENT void* realloc(void* pointer, std::size_t size)
{
    // A resize is counted as one allocation of the new size, whether or not the block moves, and
    // the old block is not counted as freed.
    noteAllocation(size);
    return __libc_realloc(pointer, size);
}

TESSARO_REPLACEMENT void free(void* pointer)
{
    noteFree(pointer);
    __libc_free(pointer);
}
}
#endif

// Memory from allocate is freed through release, which calls std::free, so new and delete stay
// paired.
TESSARO_REPLACEMENT void* operator new(std::size_t size) { return allocate(size); }
TESSARO_REPLACEMENT void* operator new[](std::size_t size) { return allocate(size); }
TESSARO_REPLACEMENT void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow forms turn bad_alloc into a null return.
    try { return allocate(size); } catch (...) { return nullptr; }
}
TESSARO_REPLACEMENT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}
TESSARO_REPLACEMENT void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
TESSARO_REPLACEMENT void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAligned(size, alignment); }
TESSARO_REPLACEMENT void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAligned(size, alignment); } catch (...) { return nullptr; }
}
TESSARO_REPLACEMENT void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAligned(size, alignment); } catch (...) { return nullptr; }
}

// Every form of delete ignores size and alignment, because both allocation paths return memory
// that std::free releases.
TESSARO_REPLACEMENT void operator delete(void* pointer) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete[](void* pointer) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete(void* pointer, const std::nothrow_t&) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete[](void* pointer, const std::nothrow_t&) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete(void* pointer, std::align_val_t) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete[](void* pointer, std::align_val_t) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { release(pointer); }
TESSARO_REPLACEMENT void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { release(pointer); }
