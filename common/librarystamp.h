#pragma once

// The stamp every library that the program loads at run time carries: the interface it serves
// and the program version it was built with. It is an ELF note, so the loader reads it from the
// file with a few reads, before anything is mapped (platform::CheckLibraryFile); a library of
// another release or another interface is refused instead of being called with objects whose
// layout it does not share. Free of Qt: the program entry checks the window's library with it.
#include <cstdint>

#include "version.h"

namespace librarystamp {

// The note's owner name, with its terminating zero 12 bytes: a multiple of 4, as notes want.
inline constexpr char kOwner[] = "Reactonomix";
inline constexpr std::uint32_t kType = 0x52580001;

// One ELF note: the header words, the owner, then the stamp text padded to 4 bytes.
template <std::uint32_t TextSize>
struct Note {
    std::uint32_t ownerSize;
    std::uint32_t textSize;
    std::uint32_t type;
    char owner[sizeof kOwner];
    char text[(TextSize + 3) / 4 * 4];
};

}  // namespace librarystamp

// The stamp text of interface `iid`: "hu.penniware.reactonomix.ResponseChart/1 0.1.1".
#define REACTONOMIX_STAMP_TEXT(iid) iid " " REACTONOMIX_VERSION_TEXT

#if defined(__ELF__)
// Puts the stamp of interface `iid` into the library this is compiled into. A section named
// ".note..." is a note section; the linker gathers it into a PT_NOTE segment that stays in a
// stripped library.
#define REACTONOMIX_LIBRARY_STAMP(iid)                                                         \
    [[gnu::section(".note.reactonomix"), gnu::used,                                            \
      gnu::aligned(4)]] static const ::librarystamp::Note<sizeof(REACTONOMIX_STAMP_TEXT(iid))> \
        reactonomixLibraryStamp = {sizeof ::librarystamp::kOwner,                              \
                                   sizeof(REACTONOMIX_STAMP_TEXT(iid)), ::librarystamp::kType, \
                                   "Reactonomix", REACTONOMIX_STAMP_TEXT(iid)}
#else
// Other formats carry no stamp; their loader checks the file's kind and size only.
#define REACTONOMIX_LIBRARY_STAMP(iid) static_assert(true)
#endif
