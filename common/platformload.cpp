#include "platformload.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "librarystamp.h"
#include "version.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
extern char** environ;
#endif

// Plain C library calls only, no C++ library containers: the program entry links this.
namespace platform {

namespace {

using Entry = int (*)(int, char**);

// Replaces the file name at the end of `path` (a binary's full path, `length` characters) with
// `fileName`; false if that does not fit in `size`.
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

#ifndef _WIN32

// Whether [offset, offset + length) lies inside a file of `size` bytes, without overflow.
bool Inside(unsigned long long offset, unsigned long long length, unsigned long long size) {
    return offset <= size && length <= size - offset;
}

bool ReadAt(int fd, void* to, std::size_t length, unsigned long long offset) {
    auto* bytes = static_cast<char*>(to);
    while (length > 0) {
        const ssize_t got = pread(fd, bytes, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        length -= static_cast<std::size_t>(got);
        offset += static_cast<unsigned long long>(got);
    }
    return true;
}

// The notes of one PT_NOTE segment, `length` bytes at `notes`: whether ours is there, and
// whether it holds `stamp`. Notes are padded to the segment's alignment (4, or 8 for some).
LibraryCheck FindStamp(const unsigned char* notes, std::size_t length, std::size_t align,
                       const char* stamp) {
    const auto padded = [align](std::size_t n) { return (n + align - 1) / align * align; };
    LibraryCheck found = LibraryCheck::NoStamp;
    std::size_t at = 0;
    while (length - at >= sizeof(ElfW(Nhdr))) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes + at, sizeof header);
        at += sizeof header;
        const std::size_t owner = header.n_namesz, text = header.n_descsz;
        if (owner > length - at || padded(owner) > length - at) break;
        const unsigned char* ownerBytes = notes + at;
        at += padded(owner);
        if (text > length - at) break;
        const unsigned char* textBytes = notes + at;
        at += padded(text) <= length - at ? padded(text) : length - at;
        if (header.n_type != librarystamp::kType || owner != sizeof librarystamp::kOwner ||
            std::memcmp(ownerBytes, librarystamp::kOwner, owner) != 0)
            continue;
        // The text holds its terminating zero.
        if (text == std::strlen(stamp) + 1 && std::memcmp(textBytes, stamp, text) == 0)
            return LibraryCheck::Good;
        found = LibraryCheck::OtherStamp;
    }
    return found;
}

// The ELF checks on an open, regular file of `size` bytes.
LibraryCheck CheckElf(int fd, unsigned long long size, const char* stamp) {
    ElfW(Ehdr) file;
    if (size < sizeof file || !ReadAt(fd, &file, sizeof file, 0)) return LibraryCheck::NotLibrary;
    const bool elf = std::memcmp(file.e_ident, ELFMAG, SELFMAG) == 0;
    const unsigned char ownClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const unsigned char ownOrder = ELFDATA2LSB;
#else
    const unsigned char ownOrder = ELFDATA2MSB;
#endif
    if (!elf || file.e_ident[EI_CLASS] != ownClass || file.e_ident[EI_DATA] != ownOrder ||
        file.e_type != ET_DYN || file.e_phentsize != sizeof(ElfW(Phdr)) || file.e_phnum == 0 ||
        file.e_phnum == PN_XNUM)
        return LibraryCheck::NotLibrary;
    // A cut copy loses its section table (the file's end) first, then the mapped parts.
    if (!Inside(file.e_phoff, 1ULL * file.e_phnum * sizeof(ElfW(Phdr)), size) ||
        (file.e_shoff != 0 && !Inside(file.e_shoff, 1ULL * file.e_shnum * file.e_shentsize, size)))
        return LibraryCheck::NotWhole;

    ElfW(Phdr) parts[64];
    if (file.e_phnum > sizeof parts / sizeof parts[0]) return LibraryCheck::NotLibrary;
    if (!ReadAt(fd, parts, file.e_phnum * sizeof(ElfW(Phdr)), file.e_phoff))
        return LibraryCheck::NotWhole;
    LibraryCheck stamped = LibraryCheck::NoStamp;
    for (int i = 0; i < file.e_phnum; ++i) {
        const ElfW(Phdr)& part = parts[i];
        if (part.p_type != PT_LOAD && part.p_type != PT_DYNAMIC && part.p_type != PT_NOTE) continue;
        if (!Inside(part.p_offset, part.p_filesz, size)) return LibraryCheck::NotWhole;
        if (part.p_type != PT_NOTE || stamped == LibraryCheck::Good) continue;
        unsigned char notes[4096];
        if (part.p_filesz > sizeof notes) continue;  // not ours: ours is a few dozen bytes
        if (!ReadAt(fd, notes, part.p_filesz, part.p_offset)) return LibraryCheck::NotWhole;
        const LibraryCheck here = FindStamp(notes, part.p_filesz, part.p_align == 8 ? 8 : 4, stamp);
        if (here != LibraryCheck::NoStamp) stamped = here;
    }
    return stamped;
}

// Starts `argv` without a shell; false if it could not be started.
bool Spawn(const char* const argv[], pid_t& pid) {
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ) ==
           0;
}

// Waits up to `ms` for `pid`: 1 if it ended with status 0, 0 if it ended otherwise, -1 if it
// is still running.
int WaitBriefly(pid_t pid, int ms) {
    const timespec step{0, 10 * 1000 * 1000};
    for (int waited = 0; waited <= ms; waited += 10) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
        if (ended < 0) return 0;
        nanosleep(&step, nullptr);
    }
    return -1;
}

#endif

}  // namespace

LibraryCheck CheckLibraryFile(const char* path, const char* stamp) {
#ifdef _WIN32
    (void)stamp;
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? LibraryCheck::Missing
                                                      : LibraryCheck::Unreadable;
    LARGE_INTEGER size{};
    LibraryCheck check = LibraryCheck::Good;
    if (GetFileType(file) != FILE_TYPE_DISK)
        check = LibraryCheck::NotRegular;
    else if (!GetFileSizeEx(file, &size) || size.QuadPart > kMaxLibraryBytes)
        check = LibraryCheck::BadSize;
    CloseHandle(file);
    return check;
#else
    // Opened without waiting: opening a FIFO for reading would block until a writer comes.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? LibraryCheck::Missing : LibraryCheck::Unreadable;
    struct stat info {};
    LibraryCheck check;
    if (fstat(fd, &info) != 0)
        check = LibraryCheck::Unreadable;
    else if (!S_ISREG(info.st_mode))
        check = LibraryCheck::NotRegular;
    else if (info.st_size > kMaxLibraryBytes)
        check = LibraryCheck::BadSize;
    else
        check = CheckElf(fd, static_cast<unsigned long long>(info.st_size), stamp);
    close(fd);
    return check;
#endif
}

const char* DescribeLibraryCheck(LibraryCheck check) {
    switch (check) {
        case LibraryCheck::Good:
            return "good";
        case LibraryCheck::Missing:
            return "no such file";
        case LibraryCheck::Unreadable:
            return "cannot be read";
        case LibraryCheck::NotRegular:
            return "not a regular file";
        case LibraryCheck::BadSize:
            return "larger than any library of the program";
        case LibraryCheck::NotLibrary:
            return "not a shared library for this machine";
        case LibraryCheck::NotWhole:
            return "cut short";
        case LibraryCheck::NoStamp:
            return "not stamped as a library of this program";
        case LibraryCheck::OtherStamp:
            return "stamped for another part or version of the program";
    }
    return "refused";
}

bool PathBesideThisBinary(const char* fileName, char* path, std::size_t size) {
    const void* here = reinterpret_cast<const void*>(&PathBesideThisBinary);
#ifdef _WIN32
    HMODULE binary = nullptr;
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCSTR>(here), &binary))
        return false;
    const DWORD length = GetModuleFileNameA(binary, path, static_cast<DWORD>(size));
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

bool CallLibraryEntry(const char* fileName, const char* stamp, const char* entry, int argc,
                      char** argv, int& result) {
    char path[4096];
    char message[4096 + 256];
    if (!PathBesideProgram(fileName, path, sizeof path)) {
        TellUser(kProgramName, "The window cannot start: the program's own folder is not known.");
        return false;
    }
    const LibraryCheck check = CheckLibraryFile(path, stamp);
    if (check != LibraryCheck::Good) {
        std::snprintf(message, sizeof message, "The window cannot start: %s: %s.", path,
                      DescribeLibraryCheck(check));
        TellUser(kProgramName, message);
        return false;
    }
#ifdef _WIN32
    HMODULE library = LoadLibraryA(path);
    const auto function =
        library ? reinterpret_cast<Entry>(GetProcAddress(library, entry)) : nullptr;
    if (!function) {
        std::snprintf(message, sizeof message, "The window cannot start: %s: error %lu.", path,
                      GetLastError());
        TellUser(kProgramName, message);
        return false;
    }
#else
    // Every symbol bound now: a library that does not fit fails here, not in the middle of a
    // run. Its names stay its own.
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    const auto function = library ? reinterpret_cast<Entry>(dlsym(library, entry)) : nullptr;
    if (!function) {
        std::snprintf(message, sizeof message, "The window cannot start: %s.", dlerror());
        TellUser(kProgramName, message);
        return false;
    }
#endif
    result = function(argc, argv);
    return true;
}

void TellUser(const char* title, const char* text) {
    std::fprintf(stderr, "%s: %s\n", title, text);
#ifdef _WIN32
    MessageBoxA(nullptr, text, title, MB_OK | MB_ICONERROR);
#else
    if (isatty(STDERR_FILENO)) return;
    const char* const notify[] = {"notify-send", "-a",       title, "-i", "reactonomix",
                                  "-u",          "critical", title, text, nullptr};
    pid_t pid = 0;
    // It answers at once where a notification service runs; one that is slow to come up still
    // shows the notice after we have gone, so it is not waited for long.
    if (Spawn(notify, pid) && WaitBriefly(pid, 2000) != 0) return;
    // No notification service (a bare X session): a window that stays until it is closed.
    const char* const window[] = {"xmessage", "-center", "-title", title, text, nullptr};
    Spawn(window, pid);
#endif
}

}  // namespace platform
