#include "framework/base/StringTable.h"

#include <unordered_map>

#include "framework/base/AfxRes.h"

namespace {

// Standard texts of the framework that the user can meet.
const AFX_STRING_ENTRY kFrameworkStrings[] = {
    {AFX_IDS_APP_TITLE, ""},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDP_INVALID_FILENAME, "Invalid filename."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document."},
    {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_INTERNAL_FAILURE, "Internal application error."},
    {AFX_IDP_COMMAND_FAILURE, "Command failed."},
    {AFX_IDP_FAILED_MEMORY_ALLOC, "Insufficient memory to perform operation."},
    {AFX_IDP_PARSE_INT, "Please enter an integer."},
    {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
    {AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %1 characters."},
    {AFX_IDP_FAILED_DISK_FULL, "Destination disk drive is full."},
    {AFX_IDP_FAILED_ACCESS_WRITE,
     "Unable to write to %1, it is read-only or opened by someone else."},
    {AFX_IDP_FAILED_IO_ERROR_WRITE, "An unexpected error occurred while writing %1."},
};

std::unordered_map<UINT, const char*>& Table() {
    static std::unordered_map<UINT, const char*> table = [] {
        std::unordered_map<UINT, const char*> t;
        for (const AFX_STRING_ENTRY& e : kFrameworkStrings) {
            t[e.nID] = e.pszText;
        }
        return t;
    }();
    return table;
}

}  // namespace

const char* AfxLookupString(UINT nID) {
    const auto& table = Table();
    const auto it = table.find(nID);
    return it == table.end() ? nullptr : it->second;
}

void AfxAddStringTable(const AFX_STRING_ENTRY* pEntries, size_t nCount) {
    auto& table = Table();
    for (size_t i = 0; i < nCount; ++i) {
        table[pEntries[i].nID] = pEntries[i].pszText;
    }
}
