#include "framework/base/VersionInfo.h"

namespace {

const AFX_VERSION_INFO*& Record() {
    static const AFX_VERSION_INFO* record = nullptr;
    return record;
}

}  // namespace

const AFX_VERSION_INFO* AfxGetVersionInfo() {
    return Record();
}

AfxVersionRegistrar::AfxVersionRegistrar(const AFX_VERSION_INFO& info) {
    Record() = &info;
}
