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

// Writes the running program's folder, with its separator at the end, and `fileName` after it
// into `path`; false if that does not fit. Plain C, so that the entry needs no C++ library.
bool PathBesideProgram(const char* fileName, char* path, std::size_t size) {
#ifdef _WIN32
    const DWORD length = GetModuleFileNameA(nullptr, path, static_cast<DWORD>(size));
    if (length == 0 || length >= size) return false;
    std::size_t folder = length;
    while (folder > 0 && !std::strchr("\\/:", path[folder - 1])) --folder;
#else
    const ssize_t length = readlink("/proc/self/exe", path, size);
    if (length <= 0 || static_cast<std::size_t>(length) >= size) return false;
    std::size_t folder = static_cast<std::size_t>(length);
    while (folder > 0 && path[folder - 1] != '/') --folder;
#endif
    if (folder + std::strlen(fileName) >= size) return false;
    std::strcpy(path + folder, fileName);
    return true;
}

// The same for the folder of the binary that holds this function.
bool PathBesideThisCode(const char* fileName, char* path, std::size_t size) {
#ifdef _WIN32
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&PathBesideThisCode), &self))
        return false;
    const DWORD length = GetModuleFileNameA(self, path, static_cast<DWORD>(size));
    if (length == 0 || length >= size) return false;
    std::size_t folder = length;
    while (folder > 0 && !std::strchr("\\/:", path[folder - 1])) --folder;
#else
    Dl_info info{};
    link_map* map = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(&PathBesideThisCode), &info,
                 reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) ||
        !map)
        return false;
    // The program itself has no name in the loader's list: its path comes from the system.
    if (!map->l_name || !*map->l_name) return PathBesideProgram(fileName, path, size);
    const std::size_t length = std::strlen(map->l_name);
    if (length >= size) return false;
    std::strcpy(path, map->l_name);
    std::size_t folder = length;
    while (folder > 0 && path[folder - 1] != '/') --folder;
#endif
    if (folder + std::strlen(fileName) >= size) return false;
    std::strcpy(path + folder, fileName);
    return true;
}

}  // namespace

void* LoadBesideThisCode(const char* fileName, const char* symbol) {
    char path[4096];
    if (!PathBesideThisCode(fileName, path, sizeof path)) {
        std::fprintf(stderr, "cannot find the folder of %s\n", fileName);
        return nullptr;
    }
#ifdef _WIN32
    HMODULE library = LoadLibraryA(path);
    void* function = library ? reinterpret_cast<void*>(GetProcAddress(library, symbol)) : nullptr;
    if (!function) std::fprintf(stderr, "cannot load %s (error %lu)\n", path, GetLastError());
#else
    void* library = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    void* function = library ? dlsym(library, symbol) : nullptr;
    if (!function) std::fprintf(stderr, "%s\n", dlerror());
#endif
    return function;
}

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

}  // namespace platform
