// Deliberately without <fcntl.h>: its declarations would clash with the definitions here.
#include "OpenCounter.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <sys/types.h>

namespace {
// Atomic because files may be opened from several threads at once.
std::atomic<std::uint64_t> opens{0};

// The flags that carry a mode argument (O_CREAT and O_TMPFILE on Linux).
constexpr int kCreate = 0100;
// This value has two bits, one of them shared with O_DIRECTORY, so ModeOf compares the whole
// value: opening a plain directory carries no mode.
constexpr int kTmpFile = 020200000;

// RTLD_NEXT finds the definition after this one in the search order; calling the function by name
// would come straight back here.
template <class Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// The mode is read only when the flags promise one, since reading an argument that was not passed
// is undefined. It is read as the unsigned int the caller passes.
mode_t ModeOf(int flags, va_list ap) {
    return (flags & kCreate) || (flags & kTmpFile) == kTmpFile ? static_cast<mode_t>(va_arg(ap, unsigned int)) : 0;
}
}  // namespace

namespace bench_tallixp {
// A running total that is never reset: callers subtract two readings.
std::uint64_t FileOpens() { return opens.load(); }
}  // namespace bench_tallixp

extern "C" {

// Counted before the real call, so a failed open counts too. The real function is looked up once,
// at the first call.
int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    ++opens;
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    ++opens;
    static auto real = Next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    ++opens;
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
    return real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    ++opens;
    static auto real = Next<int (*)(int, const char*, int, ...)>("openat64");
    return real(dir, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode) {
    ++opens;
    static auto real = Next<FILE* (*)(const char*, const char*)>("fopen");
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    ++opens;
    static auto real = Next<FILE* (*)(const char*, const char*)>("fopen64");
    return real(path, mode);
}

}  // extern "C"
