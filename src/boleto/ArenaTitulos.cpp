#include "ArenaTitulos.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace korvo::arena {

namespace {

constexpr std::size_t kBloco = std::size_t(2) << 20;
constexpr std::size_t kCabecalho = 128;
constexpr std::size_t kMaiorPeca = 64 * 1024;
constexpr std::size_t kPagina = 4096;
constexpr int kMaximoPools = 64;

struct TPool;

// Header at the start of every block (the block is aligned to kBloco, so an object finds
// its header by clearing the low bits of its address).
struct TBloco {
    TPool* Pool;              // null: a block of one large object
    std::size_t TamanhoMapa;  // bytes mapped for this block
    void* Livres;             // freed pieces, each holding the next
    char* Proximo;            // pieces never used start here
    char* Fim;
    std::size_t Vivos;        // objects alive (a large object's block: its bytes)
    TBloco* Anterior;         // in the pool's list of blocks with room
    TBloco* Seguinte;
    bool NaLista;
};
static_assert(sizeof(TBloco) <= kCabecalho);

struct TPool {
    explicit TPool(std::size_t peca) : Peca(peca) {}
    const std::size_t Peca;
    std::mutex Mutex;
    TBloco* ComEspaco = nullptr; // blocks with a free piece; the kept empty block last
    TBloco* Ultimo = nullptr;
    TBloco* Vazio = nullptr;     // the one empty block kept for the next objects
    std::size_t Blocos = 0;
    std::size_t Vivos = 0;
};

// The pools live as long as the process: objects may be freed by static destructors.
std::mutex g_mutexPools;
TPool* g_pools[kMaximoPools] = {};
std::atomic<std::size_t> g_grandesEmUso{0};
std::atomic<std::size_t> g_grandesReservados{0};

char* MapaAlinhado(std::size_t tamanho) {
    const std::size_t total = tamanho + kBloco;
    void* m = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    char* inicio = static_cast<char*>(m);
    char* alinhado = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(inicio) + kBloco - 1) & ~(kBloco - 1));
    if (alinhado > inicio) munmap(inicio, std::size_t(alinhado - inicio));
    char* fimUsado = alinhado + tamanho;
    char* fimMapa = inicio + total;
    if (fimMapa > fimUsado) munmap(fimUsado, std::size_t(fimMapa - fimUsado));
    // Without transparent huge pages the advice fails and the block is of small pages.
    if (tamanho >= kBloco) madvise(alinhado, tamanho, MADV_HUGEPAGE);
    return alinhado;
}

TBloco* BlocoDe(void* p) {
    return reinterpret_cast<TBloco*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBloco - 1));
}

TPool& PoolDe(std::size_t peca) {
    std::lock_guard<std::mutex> trava(g_mutexPools);
    for (TPool*& pool : g_pools) {
        if (!pool) {
            pool = new TPool(peca);
            return *pool;
        }
        if (pool->Peca == peca) return *pool;
    }
    throw std::bad_alloc(); // more sizes than any set of slip classes has
}

void Insere(TPool& pool, TBloco* b, bool noFim) {
    b->NaLista = true;
    if (noFim) {
        b->Anterior = pool.Ultimo;
        b->Seguinte = nullptr;
        if (pool.Ultimo) pool.Ultimo->Seguinte = b;
        else pool.ComEspaco = b;
        pool.Ultimo = b;
    } else {
        b->Anterior = nullptr;
        b->Seguinte = pool.ComEspaco;
        if (pool.ComEspaco) pool.ComEspaco->Anterior = b;
        else pool.Ultimo = b;
        pool.ComEspaco = b;
    }
}

void Retira(TPool& pool, TBloco* b) {
    if (b->Anterior) b->Anterior->Seguinte = b->Seguinte;
    else pool.ComEspaco = b->Seguinte;
    if (b->Seguinte) b->Seguinte->Anterior = b->Anterior;
    else pool.Ultimo = b->Anterior;
    b->Anterior = b->Seguinte = nullptr;
    b->NaLista = false;
}

void* AlocaGrande(std::size_t tamanho) {
    const std::size_t mapa = (kCabecalho + tamanho + kPagina - 1) / kPagina * kPagina;
    // A large object's block counts the object's bytes in Vivos.
    TBloco* b = new (MapaAlinhado(mapa)) TBloco{nullptr, mapa, nullptr, nullptr, nullptr, tamanho, nullptr, nullptr, false};
    g_grandesEmUso += tamanho;
    g_grandesReservados += mapa;
    return reinterpret_cast<char*>(b) + kCabecalho;
}

} // namespace

void* Aloca(std::size_t tamanho) {
    const std::size_t peca = tamanho == 0 ? 16 : (tamanho + 15) / 16 * 16;
    if (peca > kMaiorPeca) return AlocaGrande(peca);
    thread_local TPool* ultimoPool = nullptr;
    TPool& pool = ultimoPool && ultimoPool->Peca == peca ? *ultimoPool : PoolDe(peca);
    ultimoPool = &pool;

    std::lock_guard<std::mutex> trava(pool.Mutex);
    TBloco* b = pool.ComEspaco;
    if (!b) {
        b = new (MapaAlinhado(kBloco)) TBloco{&pool, kBloco, nullptr, nullptr, nullptr, 0, nullptr, nullptr, false};
        b->Proximo = reinterpret_cast<char*>(b) + kCabecalho;
        b->Fim = reinterpret_cast<char*>(b) + kBloco;
        ++pool.Blocos;
        Insere(pool, b, false);
    }
    void* p;
    if (b->Livres) {
        p = b->Livres;
        b->Livres = *static_cast<void**>(p);
    } else {
        p = b->Proximo;
        b->Proximo += peca;
    }
    if (b == pool.Vazio) pool.Vazio = nullptr;
    ++b->Vivos;
    ++pool.Vivos;
    if (!b->Livres && std::size_t(b->Fim - b->Proximo) < peca) Retira(pool, b);
    return p;
}

void Libera(void* p) noexcept {
    if (!p) return;
    TBloco* b = BlocoDe(p);
    TPool* pool = b->Pool;
    if (!pool) {
        g_grandesEmUso -= b->Vivos;
        g_grandesReservados -= b->TamanhoMapa;
        munmap(b, b->TamanhoMapa);
        return;
    }
    std::lock_guard<std::mutex> trava(pool->Mutex);
    *static_cast<void**>(p) = b->Livres;
    b->Livres = p;
    --b->Vivos;
    --pool->Vivos;
    if (!b->NaLista) Insere(*pool, b, false);
    if (b->Vivos == 0) {
        if (pool->Vazio && pool->Vazio != b) {
            Retira(*pool, b);
            --pool->Blocos;
            munmap(b, kBloco);
        } else {
            // Kept for the next objects, behind the blocks still in use so those fill first.
            pool->Vazio = b;
            Retira(*pool, b);
            Insere(*pool, b, true);
        }
    }
}

TUsoArena Uso() {
    TUsoArena uso;
    std::lock_guard<std::mutex> trava(g_mutexPools);
    for (TPool* pool : g_pools) {
        if (!pool) break;
        std::lock_guard<std::mutex> travaPool(pool->Mutex);
        uso.EmUso += pool->Vivos * pool->Peca;
        uso.Reservados += pool->Blocos * kBloco;
    }
    uso.EmUso += g_grandesEmUso;
    uso.Reservados += g_grandesReservados;
    return uso;
}

} // namespace korvo::arena
