// PrintDlg's answer from the host's choice: page range, copies and file flags in the structure,
// and a printer's context that hands its finished pages over and cleans up its temporary file.
#include "core/Path.h"
#include "gdi/GdiFunctions.h"
#include "gdi/Printer.h"
#include "shell/PrintDialog.h"
#include "shell/ShellHost.h"
#include "testing/PlatformTest.h"
#include "testing/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace morvel {
namespace {

// Answers every print dialog with `choice`.
class ChoiceHost final : public ShellHost {
public:
    explicit ChoiceHost(std::optional<PrintChoice> choice) : m_choice(std::move(choice)) { }
    std::future<std::optional<std::wstring>> ChooseFolder(const FolderRequest&) override { return None(); }
    std::future<std::optional<std::wstring>> ChooseSaveFile(const SaveFileRequest&) override { return None(); }
    bool SetClipboardText(const std::wstring&) override { return false; }
    std::optional<std::wstring> ClipboardText() override { return std::nullopt; }
    bool OwnsClipboardText() override { return false; }
    // Hands out a copy of the stored choice, so repeated dialogs get the same answer. The future
    // is ready on return and no waiting takes place.
    std::future<std::optional<PrintChoice>> ChoosePrinter(const PrintRequest&) override
    {
        std::promise<std::optional<PrintChoice>> answer;
        answer.set_value(m_choice);
        return answer.get_future();
    }

private:
    // A ready, empty answer, which the choosers' callers read as cancelled.
    static std::future<std::optional<std::wstring>> None()
    {
        std::promise<std::optional<std::wstring>> answer;
        answer.set_value(std::nullopt);
        return answer.get_future();
    }
    std::optional<PrintChoice> m_choice;
};

// Points TMPDIR at a folder of its own for each test, so that counting the files there shows
// whether a print job has left anything behind.
class PrintDialogTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Temporary print files are made here, where the test can see them all.
        const char* tmp = std::getenv("TMPDIR");
        // Copied before setenv changes the variable; none records that it was unset, so TearDown
        // can restore that state too.
        m_oldTmp = tmp ? std::optional<std::string>(tmp) : std::nullopt;
        setenv("TMPDIR", m_spool.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_oldTmp)
            setenv("TMPDIR", m_oldTmp->c_str(), 1);
        else
            unsetenv("TMPDIR");
        // Destroys the test's ChoiceHost together with its sender, which may hold references to
        // locals of the finished test body.
        ShellHost::Install(nullptr);
        PlatformTest::TearDown();
    }

    // Starts with the range 1 to 1 and one copy. The cases that expect 1, 1, 1 therefore check
    // that the dialog leaves the range alone and returns a copy count of one.
    static PRINTDLGW Structure(DWORD flags)
    {
        PRINTDLGW pd {};
        pd.lStructSize = sizeof pd;
        pd.Flags = flags;
        pd.nFromPage = pd.nToPage = pd.nMinPage = 1;
        pd.nMaxPage = 0xFFFF;
        pd.nCopies = 1;
        return pd;
    }

    size_t SpoolFiles() const
    {
        // The empty braces become a default directory_iterator, which is the end position, so the
        // distance is the number of entries.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_spool.Path()), {}));
    }

    // Prints one short row per page and reports how EndDoc went, which is where a refusing sender
    // shows. A document that cannot start returns false before any page.
    static bool PrintPages(HDC dc, int pages)
    {
        DOCINFOW info { sizeof(DOCINFOW), L"Job", nullptr, nullptr, 0 };
        if (StartDocW(dc, &info) <= 0)
            return false;
        for (int page = 0; page < pages; ++page) {
            StartPage(dc);
            RECT r { 100, 100, 2000, 400 };
            DrawTextW(dc, L"row", -1, &r, DT_LEFT | DT_SINGLELINE);
            EndPage(dc);
        }
        return EndDoc(dc) > 0;
    }

    testing::ScratchFolder m_spool;
    std::optional<std::string> m_oldTmp;
};

TEST_F(PrintDialogTest, ChoiceFillsRangeCopiesAndFileFlags)
{
    testing::ScratchFolder out;
    struct Case {
        const char* name;
        DWORD flags;
        std::optional<std::pair<WORD, WORD>> pages;
        WORD copies;
        bool collate;
        // Bits that must all be set afterwards, and bits that must all be clear; flags in neither
        // mask are not checked.
        DWORD expectSet, expectClear;
        WORD from, to, expectCopies;
    };
    // In the first row PD_PAGENUMS goes in set and must come out clear, as the choice names no
    // range. The second returns pages 2 to 5 and three copies. The third offers the same range,
    // but PD_NOPAGENUMS keeps it out and 1 to 1 stays. The fourth turns zero copies into one.
    const std::vector<Case> cases = {
        { "all pages", PD_RETURNDC | PD_PAGENUMS, std::nullopt, 1, false, PD_PRINTTOFILE, PD_PAGENUMS | PD_COLLATE, 1, 1, 1 },
        { "a range, collated copies", PD_RETURNDC, std::pair<WORD, WORD>(2, 5), 3, true, PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE, 0, 2, 5, 3 },
        { "a range the caller refuses", PD_RETURNDC | PD_NOPAGENUMS, std::pair<WORD, WORD>(2, 5), 1, false, PD_PRINTTOFILE, PD_PAGENUMS, 1, 1, 1 },
        { "no copies counts one", PD_RETURNDC, std::nullopt, 0, false, PD_PRINTTOFILE, 0, 1, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintChoice choice;
        choice.output = FromNativePath((out / "out.pdf").string());
        choice.pages = c.pages;
        choice.copies = c.copies;
        choice.collate = c.collate;
        ShellHost::Install(std::make_unique<ChoiceHost>(choice));
        PRINTDLGW pd = Structure(c.flags);
        ASSERT_TRUE(PrintDlgW(&pd));
        // Comparing with the mask itself demands all of its bits; a plain truth test would pass
        // with one of them.
        EXPECT_EQ(pd.Flags & c.expectSet, c.expectSet);
        EXPECT_EQ(pd.Flags & c.expectClear, 0u);
        EXPECT_EQ(pd.nFromPage, c.from);
        EXPECT_EQ(pd.nToPage, c.to);
        EXPECT_EQ(pd.nCopies, c.expectCopies);
        ASSERT_NE(pd.hDC, nullptr);
        // The context returned for PD_RETURNDC belongs to the caller, so each case deletes its
        // own.
        DeleteDC(pd.hDC);
    }
}

TEST_F(PrintDialogTest, CancelAnswersFalseWithoutContext)
{
    ShellHost::Install(std::make_unique<ChoiceHost>(std::nullopt));
    PRINTDLGW pd = Structure(PD_RETURNDC);
    EXPECT_FALSE(PrintDlgW(&pd));
    // Cancelling must leave the handle null even though a context was asked for, so a caller has
    // nothing to delete.
    EXPECT_EQ(pd.hDC, nullptr);
}

// A printer's pages go to a temporary PDF that the sender receives whole at EndDoc; a sender
// that fails makes EndDoc fail; a document never ended leaves no temporary file behind.
TEST_F(PrintDialogTest, PrinterContextHandsItsPdfToTheSender)
{
    struct Case {
        const char* name;
        bool senderAccepts;
        bool endDocument;
    };
    // The rows cover a sender that accepts, one that refuses, and a document that is started but
    // never ended; the sender's answer plays no part in the last.
    const std::vector<Case> cases = { { "sent", true, true }, { "sender refuses", false, true }, { "document abandoned", true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured by reference in the sender, so it has to outlive the context; both are finished
        // within one pass of the loop.
        std::vector<std::string> sent;
        PrintChoice choice;
        choice.toFile = false;
        choice.copies = 1;
        const bool accepts = c.senderAccepts;
        choice.send = [&sent, accepts](const std::wstring& file) {
            const std::string path = NativePath(file);
            std::ifstream in(path, std::ios::binary);
            // The content is read before the file is removed, since afterwards this copy is all
            // that is left to check.
            sent.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // The sender owns the file: it removes it once the job is gone, or refused.
            std::filesystem::remove(path);
            return accepts;
        };
        ShellHost::Install(std::make_unique<ChoiceHost>(choice));
        PRINTDLGW pd = Structure(PD_RETURNDC);
        ASSERT_TRUE(PrintDlgW(&pd));
        EXPECT_FALSE(pd.Flags & PD_PRINTTOFILE);
        ASSERT_NE(pd.hDC, nullptr);
        if (c.endDocument) {
            // The sender's answer comes back through EndDoc, so PrintPages has to return exactly
            // what the sender returned.
            EXPECT_EQ(PrintPages(pd.hDC, 2), c.senderAccepts);
            // One call for two pages: the document goes over whole, not page by page. It is an
            // ASSERT because the next line reads the first element.
            ASSERT_EQ(sent.size(), 1u);
            // rfind from position 0 matches at the very start or not at all, so 0 means that the
            // file begins with the PDF mark.
            EXPECT_EQ(sent[0].rfind("%PDF", 0), 0u);
        } else {
            DOCINFOW info { sizeof(DOCINFOW), L"Job", nullptr, nullptr, 0 };
            ASSERT_GT(StartDocW(pd.hDC, &info), 0);
            // Neither EndPage nor EndDoc follows, so deleting the context has to clean up an open
            // page and an open document.
            StartPage(pd.hDC);
        }
        DeleteDC(pd.hDC);
        if (!c.endDocument) {
            // Checked after DeleteDC, so it also shows that deleting the context does not send the
            // unfinished document.
            EXPECT_TRUE(sent.empty());
        }
        // Holds in all three cases, though by different routes: the sender removes a finished
        // file, and deleting the context removes an abandoned one.
        EXPECT_EQ(SpoolFiles(), 0u);
    }
}

// A printer chosen but the dialog closed without a document: the temporary file goes too.
TEST_F(PrintDialogTest, UnusedPrinterContextLeavesNoFile)
{
    PrintChoice choice;
    choice.toFile = false;
    bool called = false;
    // The assignment doubles as the return value, so a call would both be noted and count as
    // accepted.
    choice.send = [&called](const std::wstring&) { return called = true; };
    ShellHost::Install(std::make_unique<ChoiceHost>(choice));
    PRINTDLGW pd = Structure(PD_RETURNDC);
    ASSERT_TRUE(PrintDlgW(&pd));
    // The temporary file exists as soon as the dialog returns its context, before any StartDoc.
    // Without this check the zero below would prove nothing.
    EXPECT_EQ(SpoolFiles(), 1u);
    DeleteDC(pd.hDC);
    EXPECT_EQ(SpoolFiles(), 0u);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace morvel
