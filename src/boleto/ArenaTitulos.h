// Memory of slips and of their parts, kept in blocks of 2 MiB that the kernel may back
// with huge pages.
//
// A return or remittance of 100,000 slips makes 100,000 slips and as many accounts and
// addresses, a few hundred megabytes of small objects. On the general heap each new 4 KiB
// page costs a page fault, and on a virtual machine a fault can cost tens of microseconds:
// the faults then take longer than the reading itself. Here every class of the same size
// shares a pool of blocks aligned to 2 MiB, advised for huge pages; a block's header names
// its pool, so an object is given back to the pool that made it whatever code frees it.
// A block whose objects are all freed goes back to the system (each pool keeps one empty
// block for the next slips).
//
// Under AddressSanitizer the objects stay on the general heap, where the sanitizer checks
// their bounds and finds leaks.
#pragma once

#include <cstddef>

namespace korvo::arena {

// An object of `tamanho` bytes from the pool of that size; throws std::bad_alloc when the
// system has no memory for a new block.
void* Aloca(std::size_t tamanho);
// Gives an object back to its pool. `p` comes from Aloca (or is null).
void Libera(void* p) noexcept;

struct TUsoArena {
    std::size_t EmUso = 0;     // bytes of the objects alive
    std::size_t Reservados = 0; // bytes of the blocks taken from the system
};
TUsoArena Uso();

} // namespace korvo::arena

#if defined(__SANITIZE_ADDRESS__)
#define KORVO_ARENA_DESLIGADA 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVO_ARENA_DESLIGADA 1
#endif
#endif

#ifdef KORVO_ARENA_DESLIGADA
#define KORVO_OBJETOS_NA_ARENA
#else
// In a class: its objects (and those of classes derived from it) are made in the arena.
#define KORVO_OBJETOS_NA_ARENA                                                          \
    static void* operator new(std::size_t tamanho) { return ::korvo::arena::Aloca(tamanho); } \
    static void operator delete(void* p) noexcept { ::korvo::arena::Libera(p); }
#endif
