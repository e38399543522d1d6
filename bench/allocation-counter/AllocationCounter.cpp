// Loaded with LD_PRELOAD into the program a benchmark runs: counts every heap
// allocation the process makes (ours, the C++ library's, SDL's, Mesa's) and hands
// the running count to the program through stackpop_allocation_count, which the
// window looks up when it reports its frame figures.
//
// stackpop_allocation_count_by_program counts, from its first call on, only the
// allocations asked for by the program's own code or through the C++ library
// (operator new, strings, containers): what the game makes, apart from what the
// graphics driver, the X client libraries and SDL make inside their own calls.
// The caller is told by malloc's return address alone, so nothing is unwound in
// the allocator. The driver's compiler (LLVM) allocates through the C++ library
// too, but only while it builds shaders, which a steady frame does not.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <link.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<uint64_t> g_allocations{0};
std::atomic<uint64_t> g_byProgram{0};

// Code ranges counted as the program's: the executable's and the C++ library's.
// Written once, before the first read of the count, from outside the allocator.
struct Range {
    std::atomic<uintptr_t> begin{0}, end{0};
};
Range g_ranges[2];
std::atomic<bool> g_rangesKnown{false};

bool InProgram(const void* caller) {
    const auto at = reinterpret_cast<uintptr_t>(caller);
    for (const Range& r : g_ranges)
        if (at >= r.begin.load(std::memory_order_relaxed) && at < r.end.load(std::memory_order_relaxed)) return true;
    return false;
}

void Count(const void* caller) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_rangesKnown.load(std::memory_order_acquire) && InProgram(caller)) g_byProgram.fetch_add(1, std::memory_order_relaxed);
}

// The executable segments of the program (the loader's first object) and of the C++ library.
int FindCode(dl_phdr_info* info, size_t, void* first) {
    const bool program = *static_cast<bool*>(first);
    *static_cast<bool*>(first) = false;
    const bool cxxLibrary = info->dlpi_name && std::strstr(info->dlpi_name, "/libstdc++.so");
    if (!program && !cxxLibrary) return 0;
    Range& range = g_ranges[program ? 0 : 1];
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_LOAD || !(p.p_flags & PF_X)) continue;
        const uintptr_t begin = info->dlpi_addr + p.p_vaddr;
        range.begin.store(begin, std::memory_order_relaxed);
        range.end.store(begin + p.p_memsz, std::memory_order_relaxed);
        break;
    }
    return 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) uint64_t stackpop_allocation_count() { return g_allocations.load(std::memory_order_relaxed); }

__attribute__((visibility("default"))) uint64_t stackpop_allocation_count_by_program() {
    if (!g_rangesKnown.load(std::memory_order_acquire)) {
        bool first = true;
        dl_iterate_phdr(FindCode, &first);
        g_rangesKnown.store(true, std::memory_order_release);
    }
    return g_byProgram.load(std::memory_order_relaxed);
}

__attribute__((visibility("default"))) void* malloc(size_t size) {
    Count(__builtin_return_address(0));
    return __libc_malloc(size);
}

__attribute__((visibility("default"))) void* calloc(size_t count, size_t size) {
    Count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

__attribute__((visibility("default"))) void* realloc(void* block, size_t size) {
    Count(__builtin_return_address(0));
    return __libc_realloc(block, size);
}

__attribute__((visibility("default"))) void* aligned_alloc(size_t alignment, size_t size) {
    Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

__attribute__((visibility("default"))) void* memalign(size_t alignment, size_t size) {
    Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

__attribute__((visibility("default"))) int posix_memalign(void** out, size_t alignment, size_t size) {
    Count(__builtin_return_address(0));
    void* block = __libc_memalign(alignment, size);
    if (!block) return 12; // ENOMEM
    *out = block;
    return 0;
}
}
