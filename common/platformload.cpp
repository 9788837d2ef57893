#include "platformload.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

using Entry = int (*)(int, char**);

// Replaces the file name at the end of `path` (a binary's full path, `length` characters) with
// `fileName`; false if that does not fit in `size`. Plain C, so that the entry needs no C++
// library.
bool ReplaceFileName(char* path, std::size_t length, const char* fileName, std::size_t size) {
    std::size_t folder = length;
#ifdef _WIN32
    while (folder > 0 && !std::strchr("\\/:", path[folder - 1])) --folder;
#else
    while (folder > 0 && path[folder - 1] != '/') --folder;
#endif
    if (folder + std::strlen(fileName) >= size) return false;
    std::strcpy(path + folder, fileName);
    return true;
}

// Writes the running program's folder, with its separator at the end, and `fileName` after it
// into `path`; false if that does not fit.
bool PathBesideProgram(const char* fileName, char* path, std::size_t size) {
#ifdef _WIN32
    const DWORD length = GetModuleFileNameA(nullptr, path, static_cast<DWORD>(size));
    if (length == 0 || length >= size) return false;
#else
    const ssize_t length = readlink("/proc/self/exe", path, size);
    if (length <= 0 || static_cast<std::size_t>(length) >= size) return false;
#endif
    return ReplaceFileName(path, static_cast<std::size_t>(length), fileName, size);
}

// The same beside the binary that holds this function: the program itself, or the library this
// code was linked into statically.
bool PathBesideThisBinary(const char* fileName, char* path, std::size_t size) {
    const void* here = reinterpret_cast<const void*>(&PathBesideThisBinary);
#ifdef _WIN32
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(here), &module))
        return false;
    const DWORD length = GetModuleFileNameA(module, path, static_cast<DWORD>(size));
    if (length == 0 || length >= size) return false;
    return ReplaceFileName(path, length, fileName, size);
#else
    Dl_info info;
    link_map* map = nullptr;
    if (!dladdr1(here, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map)
        return false;
    // The program itself has no name in the loader's list.
    if (!map->l_name || !*map->l_name) return PathBesideProgram(fileName, path, size);
    const std::size_t length = std::strlen(map->l_name);
    if (length >= size) return false;
    std::strcpy(path, map->l_name);
    return ReplaceFileName(path, length, fileName, size);
#endif
}

}  // namespace

bool CallLibraryEntry(const char* fileName, const char* entry, int argc, char** argv, int& result) {
    char path[4096];
    if (!PathBesideProgram(fileName, path, sizeof path)) {
        std::fprintf(stderr, "%s: cannot find the program's own folder\n", argv[0]);
        return false;
    }
#ifdef _WIN32
    HMODULE library = LoadLibraryA(path);
    Entry function = library ? reinterpret_cast<Entry>(GetProcAddress(library, entry)) : nullptr;
    if (!function) {
        std::fprintf(stderr, "%s: cannot load %s (error %lu)\n", argv[0], path, GetLastError());
        return false;
    }
#else
    void* library = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    Entry function = library ? reinterpret_cast<Entry>(dlsym(library, entry)) : nullptr;
    if (!function) {
        std::fprintf(stderr, "%s: %s\n", argv[0], dlerror());
        return false;
    }
#endif
    result = function(argc, argv);
    return true;
}

void* LoadSymbolBesideThisBinary(const char* fileName, const char* name) {
    char path[4096];
    if (!PathBesideThisBinary(fileName, path, sizeof path)) {
        std::fprintf(stderr, "cannot find the folder for %s\n", fileName);
        return nullptr;
    }
#ifdef _WIN32
    HMODULE library = LoadLibraryA(path);
    void* symbol = library ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr;
    if (!symbol) std::fprintf(stderr, "cannot load %s (error %lu)\n", path, GetLastError());
#else
    // Bound now, so that a library that does not fit fails here rather than at a later call.
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    void* symbol = library ? dlsym(library, name) : nullptr;
    if (!symbol) std::fprintf(stderr, "%s\n", dlerror());
#endif
    return symbol;
}

}  // namespace platform
