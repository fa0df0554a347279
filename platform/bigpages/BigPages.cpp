// The programs' operator new: long blocks (a result of millions of digits, the limbs and
// transforms of a long product) are backed by huge pages where the system lets a program ask for
// them. The first write to new memory is most of the cost of a long pass, and on 4 KiB pages it
// is paid once per page: 2 MiB pages take a fraction of that. Blocks come from malloc as before,
// so every operator delete, the library's own, frees them.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a block spans too few whole huge pages to be worth the call.
constexpr std::size_t kLongBlock = std::size_t{4} << 20;

void AdviseHugePages(void* block, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
    // Only the whole huge pages inside the block: memory beside it is none of its business. A
    // system without them refuses, and the block stays on small pages.
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void* operator new(std::size_t size) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* block = std::malloc(size)) {
            if (size >= kLongBlock) AdviseHugePages(block, size);
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
