// The version record: 1.0.0.1, the project's version.
#include "framework/base/VersionInfo.h"

namespace {

// The # operator does not expand its argument, so TOLMAVEN_STR expands the macro first: a major
// version of 1 gives "1", not the macro's name.
#define TOLMAVEN_STR2(x) #x
#define TOLMAVEN_STR(x) TOLMAVEN_STR2(x)
#define TOLMAVEN_VERSION_TEXT                                    \
    TOLMAVEN_STR(TOLMAVEN_VERSION_MAJOR)                         \
    ", " TOLMAVEN_STR(TOLMAVEN_VERSION_MINOR) ", " TOLMAVEN_STR( \
        TOLMAVEN_VERSION_PATCH) ", " TOLMAVEN_STR(TOLMAVEN_VERSION_TWEAK)

constexpr WORD kVersion[4] = {TOLMAVEN_VERSION_MAJOR, TOLMAVEN_VERSION_MINOR,
                              TOLMAVEN_VERSION_PATCH, TOLMAVEN_VERSION_TWEAK};

// File and product version use the same four numbers.
const AFX_VERSION_INFO kVersionInfo = {
    {kVersion[0], kVersion[1], kVersion[2], kVersion[3]},
    {kVersion[0], kVersion[1], kVersion[2], kVersion[3]},
    VS_FF_DEBUG,
    VOS__WINDOWS32,
    VFT_APP,
    1033,  // U.S. English
    1200,  // Unicode
    "Tolmaven",
    TOLMAVEN_VERSION_TEXT,
    "Tolmaven",
    "Tolmaven.EXE",
    "Tolmaven Application",
    TOLMAVEN_VERSION_TEXT,
};

const AfxVersionRegistrar kRegistrar(kVersionInfo);

}  // namespace
