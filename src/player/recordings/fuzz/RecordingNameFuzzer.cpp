// File names are outside input: any text goes through the name parser into a recording
// list, which is then sorted every way and asked for the moment of every record: a click on
// any record always answers with that record among the paths.
#include "FileListLoader.h"
#include "FileManage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFileManage list;
    list.InitList();
    CFileListLoader loader(list);

    // One path per line, UTF-8; a file always has a name after its folder.
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        size_t end = input.find('\n');
        std::string_view path = input.substr(0, end);
        if (!path.empty() && path.back() != '/' && path.back() != '\\')
            loader.AddFile(CString::FromUtf8(path));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }

    for (BOOL byDate : { TRUE, FALSE }) {
        list.SortByLessTest(byDate);
        list.SortByGreaterTest(byDate);
    }
    int walked = 0;
    for (ST_FILE_DATA* node = list.m_pHead->pNext; node != list.m_pTail; node = node->pNext, ++walked) {
        int count = -1;
        std::array<CString, 4> paths = list.GetChannelFiles(node->strGroupKey, node->strPath, node->strCategory, count);
        if (count < 1 || count > 4 || std::find(paths.begin(), paths.begin() + count, node->strPath) == paths.begin() + count)
            __builtin_trap();
        list.CountChannelFiles(node->strSortKey);
    }
    if (walked != list.GetCount())
        __builtin_trap();
    return 0;
}
