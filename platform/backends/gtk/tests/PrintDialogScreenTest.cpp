// The print dialog on a real X11 screen: "Print to File" chosen and named by xdotool as a
// person would, the pages drawn to the file; Cancel makes no file.
#include "gdi/GdiFunctions.h"
#include "backends/gtk/GtkThread.h"
#include "gdi/Printer.h"
#include "shell/PrintDialog.h"
#include "shell/ShellHost.h"
#include "testing/GtkScreenTest.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>
#include <gtk/gtkunixprint.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace morvel {
namespace {

class PrintDialogScreen : public testing::GtkScreenTest {
protected:
    static void SetUpTestSuite()
    {
        // The dialog keeps its settings in memory, away from the user's session.
        setenv("GSETTINGS_BACKEND", "memory", 1);
        StartScreen(1024, 768);
    }

    void SetUp() override
    {
        GtkScreenTest::SetUp();
        if (!s_problem.empty())
            return;
        ShellHost::Install(s_backend->MakeShellHost());
    }
    void TearDown() override { ShellHost::Install(nullptr); }

    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

    // What the print dialog's widgets say, read on the GTK thread.
    struct Reading {
        bool filePrinter { false }; // the chosen printer is "Print to File"
        std::string file;           // the file it names
        bool pageRanges { false };  // "Pages:" chosen
        std::vector<std::pair<int, int>> ranges; // zero-based, as GTK counts
        int copies { 0 };
        bool textEntryHasKeys { false }; // a text entry (not a number's) has the keyboard

        bool Ranges(int first, int last) const { return ranges == std::vector<std::pair<int, int>> { { first, last } }; }
    };
    static Reading ReadDialog();
    // Any thread: waits until what the dialog shows satisfies `done`.
    static bool DialogShows(const std::function<bool(const Reading&)>& done)
    {
        return WaitUntil([&] { return done(ReadDialog()); });
    }
    // Clicks at a point of the dialog, and again each second while what it shows does not satisfy
    // `done` yet, as a person clicks again on a list still filling. Only for clicks that do no
    // harm twice.
    static bool ClickUntil(POINT origin, int x, int y, const std::function<bool(const Reading&)>& done);
};

PrintDialogScreen::Reading PrintDialogScreen::ReadDialog()
{
    return s_backend->Thread().Call([] {
        Reading reading;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            if (!GTK_IS_PRINT_UNIX_DIALOG(item->data))
                continue;
            GtkPrintUnixDialog* dialog = GTK_PRINT_UNIX_DIALOG(item->data);
            GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
            reading.filePrinter = printer && gtk_printer_is_virtual(printer);
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
            if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
                if (gchar* name = g_filename_from_uri(uri, nullptr, nullptr)) {
                    reading.file = name;
                    g_free(name);
                }
            }
            reading.pageRanges = gtk_print_settings_get_print_pages(settings) == GTK_PRINT_PAGES_RANGES;
            gint count = 0;
            GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
            for (gint i = 0; i < count; ++i)
                reading.ranges.emplace_back(ranges[i].start, ranges[i].end);
            g_free(ranges);
            reading.copies = gtk_print_settings_get_n_copies(settings);
            g_object_unref(settings);
            GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog));
            reading.textEntryHasKeys = focus && GTK_IS_ENTRY(focus) && !GTK_IS_SPIN_BUTTON(focus) && gtk_widget_has_focus(focus);
        }
        g_list_free(windows);
        return reading;
    });
}

bool PrintDialogScreen::ClickUntil(POINT origin, int x, int y, const std::function<bool(const Reading&)>& done)
{
    const std::string click = "xdotool mousemove --sync " + std::to_string(origin.x + x) + " " + std::to_string(origin.y + y) + " click 1";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        Run(click);
        const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        do {
            if (done(ReadDialog()))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < again);
    }
    return false;
}

// Two pages drawn on the chosen printer's context.
bool PrintTwoPages(HDC dc)
{
    DOCINFOW info { sizeof(DOCINFOW), L"Screen print", nullptr, nullptr, 0 };
    if (StartDocW(dc, &info) <= 0)
        return false;
    for (int page = 0; page < 2; ++page) {
        StartPage(dc);
        RECT r { 600, 600, 3000, 900 };
        DrawTextW(dc, page == 0 ? L"first page" : L"second page", -1, &r, DT_LEFT | DT_SINGLELINE);
        EndPage(dc);
    }
    return EndDoc(dc) > 0;
}

// The dialog's top-left corner on the screen, once it shows; false when it never does.
bool FindDialog(POINT& origin)
{
    FILE* pipe = popen("timeout 30 xdotool search --sync --name '^Print$' getwindowgeometry --shell 2>/dev/null", "r");
    if (!pipe)
        return false;
    char line[128];
    bool x = false, y = false;
    while (fgets(line, sizeof line, pipe)) {
        x = x || std::sscanf(line, "X=%d", &origin.x) == 1;
        y = y || std::sscanf(line, "Y=%d", &origin.y) == 1;
    }
    pclose(pipe);
    return x && y;
}

void ClickAt(POINT origin, int x, int y)
{
    const std::string command = "xdotool mousemove --sync " + std::to_string(origin.x + x) + " " + std::to_string(origin.y + y) + " click 1";
    std::system(command.c_str());
}

std::string PdfInfo(const std::string& path)
{
    std::string text;
    if (FILE* pipe = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

// A field of pdfinfo's report, its value without the padding.
std::string InfoField(const std::string& info, const std::string& name)
{
    const size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos && info.rfind(name + ":", 0) != 0)
        return {};
    size_t start = (at == std::string::npos ? 0 : at + 1) + name.size() + 1;
    start = info.find_first_not_of(' ', start);
    return info.substr(start, info.find('\n', start) - start);
}

// "Print to File" picked, a file name typed into its chooser, pages 2 to 3 and two copies
// asked for, then Print: the answer names the file, the range and the copies, and the pages
// drawn on its context make a PDF there.
TEST_F(PrintDialogScreen, PrintToFileWritesTheNamedPdf)
{
    testing::ScratchFolder folder;
    const std::string target = (folder / "grid rows.pdf").string();
    // The file printer offers a file in the working folder: the name typed lands there.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    bool seen = false;
    std::thread user([&] {
        POINT at {};
        if (!(seen = FindDialog(at)))
            return;
        // The list fills as the print backends answer: the row is "Print to File" once it has.
        ClickUntil(at, 82, 86, [](const Reading& r) { return r.filePrinter; });
        ClickAt(at, 162, 295); // the file button opens a file chooser
        // The name typed, again should the chooser just shown not have taken the keys.
        PressUntilGone("^Select a filename$", at.x + 162, at.y + 295, "ctrl+a g r i d space r o w s period p d f Return");
        DialogShows([](const Reading& r) { return std::filesystem::path(r.file).filename() == "grid rows.pdf"; });
        ClickAt(at, 35, 426); // "Pages:"
        DialogShows([](const Reading& r) { return r.pageRanges; });
        ClickAt(at, 190, 427);
        DialogShows([](const Reading& r) { return r.textEntryHasKeys; });
        Run("xdotool type --delay 20 '2-3'");
        DialogShows([](const Reading& r) { return r.Ranges(1, 2); });
        ClickAt(at, 545, 370); // copies "+"
        DialogShows([](const Reading& r) { return r.copies == 2; });
        ClickAt(at, 579, 486); // "Print"
    });
    PRINTDLGW pd {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDC | PD_ALLPAGES;
    pd.nFromPage = pd.nToPage = pd.nMinPage = 1;
    pd.nMaxPage = 0xFFFF;
    const BOOL chosen = PrintDlgW(&pd);
    user.join();
    std::filesystem::current_path(before);
    ASSERT_TRUE(seen) << "the print dialog did not appear";
    ASSERT_TRUE(chosen);
    ASSERT_NE(pd.hDC, nullptr);
    EXPECT_TRUE(pd.Flags & PD_PRINTTOFILE);
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 3);
    EXPECT_EQ(pd.nCopies, 2);
    EXPECT_TRUE(PrintTwoPages(pd.hDC));
    DeleteDC(pd.hDC);
    ASSERT_TRUE(std::filesystem::exists(target));
    const std::string info = PdfInfo(target);
    EXPECT_EQ(InfoField(info, "Pages"), "2") << info;
    EXPECT_EQ(InfoField(info, "Title"), "Screen print") << info;
}

// Cancel after picking "Print to File": no answer, no context and no file.
TEST_F(PrintDialogScreen, CancelMakesNoFile)
{
    testing::ScratchFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    bool seen = false;
    std::thread user([&] {
        POINT at {};
        if (!(seen = FindDialog(at)))
            return;
        ClickUntil(at, 82, 86, [](const Reading& r) { return r.filePrinter; }); // the "Print to File" row
        ClickAt(at, 489, 486); // "Cancel"
    });
    PRINTDLGW pd {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDC | PD_ALLPAGES;
    const BOOL chosen = PrintDlgW(&pd);
    user.join();
    std::filesystem::current_path(before);
    ASSERT_TRUE(seen) << "the print dialog did not appear";
    EXPECT_FALSE(chosen);
    EXPECT_EQ(pd.hDC, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
} // namespace morvel
