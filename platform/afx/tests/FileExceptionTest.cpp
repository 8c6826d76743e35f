/*
 * Checks that a failed open leaves a CFileException whose report names both the path and the
 * system error.
 */
#include "AfxTestSupport.h"
#include "core/CStdioFile.h"

namespace morvel::afxtest {
namespace {

TEST_F(AfxTest, FileErrorReportNamesFileAndError)
{
    CStdioFile file;
    CFileException error;
    ASSERT_FALSE(file.Open(L"/nonexistent-folder/grid.csv", CFile::modeRead, &error));
    // The key is queued first because ReportError shows a message box and waits for its answer.
    Press(VK_RETURN);
    EXPECT_EQ(error.ReportError(), IDOK);
    EXPECT_NE(traceText().find(L"/nonexistent-folder/grid.csv: The system cannot find the file specified."), std::wstring::npos)
        << traceText();
}

} // namespace
} // namespace morvel::afxtest
