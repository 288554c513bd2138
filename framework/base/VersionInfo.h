// The version record of the program: numeric versions, flags and the texts of one language.
#pragma once

#include "framework/base/Types.h"

constexpr DWORD VS_FF_DEBUG = 0x00000001;
constexpr DWORD VOS__WINDOWS32 = 0x00000004;
constexpr DWORD VFT_APP = 0x00000001;

struct AFX_VERSION_INFO {
    WORD fileVersion[4];
    WORD productVersion[4];
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    WORD wLanguage;
    WORD wCodePage;
    const char* pszFileDescription;
    const char* pszFileVersion;
    const char* pszInternalName;
    const char* pszOriginalFilename;
    const char* pszProductName;
    const char* pszProductVersion;
};

// The registered record, or null.
const AFX_VERSION_INFO* AfxGetVersionInfo();

class AfxVersionRegistrar {
public:
    explicit AfxVersionRegistrar(const AFX_VERSION_INFO& info);
};
