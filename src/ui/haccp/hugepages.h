#pragma once

// An allocator for the large arrays the HACCP graph reads in scattered places while drawing (a
// few records and summaries per pixel column out of millions): blocks of 2 MiB and more are
// taken in whole huge pages where the system offers them, which spares the processor most of
// the address translations such reads cost. Smaller blocks, and systems without huge pages,
// get ordinary memory.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

template <class T> class THugePageAllocator {
public:
    using value_type = T;

    THugePageAllocator() = default;
    template <class U> THugePageAllocator(const THugePageAllocator<U>&) {}

    T* allocate(size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (Huge(n)) {
            const size_t bytes = Rounded(n);
            void* memory = std::aligned_alloc(kHugeBytes, bytes);
            if (memory == nullptr) {
                throw std::bad_alloc();
            }
            madvise(memory, bytes, MADV_HUGEPAGE);
            return static_cast<T*>(memory);
        }
#endif
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* memory, size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (Huge(n)) {
            std::free(memory);
            return;
        }
#endif
        std::allocator<T>().deallocate(memory, n);
    }

    template <class U> bool operator==(const THugePageAllocator<U>&) const {
        return true;
    }

private:
    static constexpr size_t kHugeBytes = size_t{2} << 20;
    static bool Huge(size_t n) {
        return n >= kHugeBytes / sizeof(T) && n <= (SIZE_MAX - kHugeBytes) / sizeof(T);
    }
    static size_t Rounded(size_t n) {
        return (n * sizeof(T) + kHugeBytes - 1) / kHugeBytes * kHugeBytes;
    }
};

template <class T> using THugeVector = std::vector<T, THugePageAllocator<T>>;
