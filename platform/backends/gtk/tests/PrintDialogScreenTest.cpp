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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

    // What the print dialog's widgets say, read on the GTK thread.
    struct Reading {
        bool shown { false };       // a print dialog shows
        std::optional<POINT> origin; // its top-left corner on the screen
        bool chooserShown { false }; // a file chooser shows
        std::optional<POINT> filePrinterRow; // the centre of the "Print to File" row, in the dialog
        std::optional<POINT> fileButton; // the centre of the button that names the file, in the dialog
        std::string printer;        // the chosen printer's name
        bool filePrinter { false }; // the chosen printer is "Print to File"
        std::string file;           // the file it names
        bool pageRanges { false };  // "Pages:" chosen
        std::vector<std::pair<int, int>> ranges; // zero-based, as GTK counts
        int copies { 0 };
        bool textEntryHasKeys { false }; // a text entry (not a number's) has the keyboard

        bool Ranges(int first, int last) const { return ranges == std::vector<std::pair<int, int>> { { first, last } }; }
        // For a failure's message.
        std::string Describe() const
        {
            std::string text = "printer \"" + printer + "\"" + (filePrinter ? " (to a file)" : "") + ", file \"" + file + "\", pages";
            if (!pageRanges)
                text += " all";
            for (const auto& [first, last] : ranges)
                text += " " + std::to_string(first) + "-" + std::to_string(last);
            if (!filePrinterRow)
                text += ", no \"Print to File\" row";
            if (!fileButton)
                text += ", no file button";
            if (chooserShown)
                text += ", a file chooser shows";
            return text + ", " + std::to_string(copies) + " copies, " + (textEntryHasKeys ? "a text entry has the keys" : "no text entry has the keys");
        }
    };
    static Reading ReadDialog();
    // GTK thread: the centre of the button under `widget` that names the file `name`, once it shows
    // and takes clicks, in `dialog`'s coordinates. Printers' options (the file's among them) come
    // into the dialog a while after the printer is chosen.
    static std::optional<POINT> FileButton(GtkWidget* dialog, GtkWidget* widget, const std::string& name);
    // GTK thread: the centre of the row of the printer list under `widget` that holds "Print to
    // File", once it shows, in `dialog`'s coordinates. The list fills as the print backends answer.
    static std::optional<POINT> FilePrinterRow(GtkWidget* dialog, GtkWidget* widget);
    // Any thread: waits until what the dialog shows satisfies `done`.
    static bool DialogShows(const std::function<bool(const Reading&)>& done)
    {
        return WaitUntil([&] { return done(ReadDialog()); });
    }
    // Clicks the "Print to File" row of the printer list, where it stands now, and again each
    // second while it is not the chosen printer yet: the list fills as the print backends answer,
    // and a printer listed later may push the row down. False when it never becomes the choice.
    static bool ChooseFilePrinter();
    // Clicks at a point of the dialog, where the dialog stands now.
    static bool ClickAt(POINT point)
    {
        const std::optional<POINT> origin = ReadDialog().origin;
        return origin && Run("xdotool " + MoveTo(POINT { origin->x + point.x, origin->y + point.y }) + " click 1") == 0;
    }
    // Cancels the print dialogs that show (and the file choosers above them); false when none does.
    static bool CancelDialogs();

    // The person at the screen: `steps`, once the dialog shows, answer it and return what did not
    // happen, or nothing. Runs them on a thread of its own while this thread waits in
    // PrintDlgW; when a step fails the dialog is cancelled, so that the wait ends, and `failure`
    // says which.
    static BOOL PrintDlgAnsweredBy(PRINTDLGW& pd, const std::function<std::string()>& steps, std::string& failure);
};

std::optional<POINT> PrintDialogScreen::FileButton(GtkWidget* dialog, GtkWidget* widget, const std::string& name)
{
    // A widget just mapped may not have been given its place yet (it stands at -1, -1, one pixel
    // wide, until then).
    if (GTK_IS_BUTTON(widget) && !GTK_IS_TOGGLE_BUTTON(widget) && gtk_widget_get_mapped(widget) && gtk_widget_is_sensitive(widget)
        && gtk_widget_get_allocated_width(widget) > 1) {
        // It shows the file's path, its start elided.
        const char* label = gtk_button_get_label(GTK_BUTTON(widget));
        if (!name.empty() && label && std::string_view(label).ends_with("/" + name)) {
            POINT centre {};
            if (gtk_widget_translate_coordinates(widget, dialog, gtk_widget_get_allocated_width(widget) / 2,
                                                 gtk_widget_get_allocated_height(widget) / 2, &centre.x, &centre.y)
                && centre.x > 0 && centre.y > 0)
                return centre;
        }
    }
    std::optional<POINT> found;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child && !found; child = child->next)
            found = FileButton(dialog, GTK_WIDGET(child->data), name);
        g_list_free(children);
    }
    return found;
}

std::optional<POINT> PrintDialogScreen::FilePrinterRow(GtkWidget* dialog, GtkWidget* widget)
{
    if (GTK_IS_TREE_VIEW(widget) && gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_width(widget) > 1) {
        GtkTreeView* view = GTK_TREE_VIEW(widget);
        GtkTreeModel* model = gtk_tree_view_get_model(view);
        GtkTreeIter row;
        for (bool more = model && gtk_tree_model_get_iter_first(model, &row); more; more = gtk_tree_model_iter_next(model, &row)) {
            bool virtualPrinter = false;
            for (gint column = 0; column < gtk_tree_model_get_n_columns(model) && !virtualPrinter; ++column) {
                if (!g_type_is_a(gtk_tree_model_get_column_type(model, column), G_TYPE_OBJECT))
                    continue;
                GObject* object = nullptr;
                gtk_tree_model_get(model, &row, column, &object, -1);
                virtualPrinter = object && GTK_IS_PRINTER(object) && gtk_printer_is_virtual(GTK_PRINTER(object));
                if (object)
                    g_object_unref(object);
            }
            if (!virtualPrinter)
                continue;
            GtkTreePath* path = gtk_tree_model_get_path(model, &row);
            GdkRectangle area {};
            gtk_tree_view_get_background_area(view, path, nullptr, &area);
            gtk_tree_path_free(path);
            int x = 0, y = 0;
            gtk_tree_view_convert_bin_window_to_widget_coords(view, 0, area.y + area.height / 2, &x, &y);
            POINT centre {};
            if (area.height > 1 && y > 0 && y < gtk_widget_get_allocated_height(widget)
                && gtk_widget_translate_coordinates(widget, dialog, gtk_widget_get_allocated_width(widget) / 2, y, &centre.x, &centre.y))
                return centre;
            return std::nullopt;
        }
        return std::nullopt;
    }
    std::optional<POINT> found;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child && !found; child = child->next)
            found = FilePrinterRow(dialog, GTK_WIDGET(child->data));
        g_list_free(children);
    }
    return found;
}

PrintDialogScreen::Reading PrintDialogScreen::ReadDialog()
{
    return s_backend->Thread().Call([] {
        Reading reading;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            reading.chooserShown = reading.chooserShown || (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)));
            if (!GTK_IS_PRINT_UNIX_DIALOG(item->data))
                continue;
            GtkPrintUnixDialog* dialog = GTK_PRINT_UNIX_DIALOG(item->data);
            reading.shown = reading.shown || gtk_widget_get_visible(GTK_WIDGET(dialog));
            // Where it stands now: a dialog just mapped may still be moved to the middle.
            if (GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(dialog)); window && gtk_widget_get_mapped(GTK_WIDGET(dialog))) {
                POINT origin {};
                gdk_window_get_origin(window, &origin.x, &origin.y);
                reading.origin = origin;
            }
            GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
            reading.printer = printer ? gtk_printer_get_name(printer) : "";
            reading.filePrinter = printer && gtk_printer_is_virtual(printer);
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
            if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
                if (gchar* name = g_filename_from_uri(uri, nullptr, nullptr)) {
                    reading.file = name;
                    g_free(name);
                }
            }
            reading.filePrinterRow = FilePrinterRow(GTK_WIDGET(dialog), GTK_WIDGET(dialog));
            reading.fileButton = FileButton(GTK_WIDGET(dialog), GTK_WIDGET(dialog), std::filesystem::path(reading.file).filename().string());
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

bool PrintDialogScreen::ChooseFilePrinter()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::optional<POINT> row = ReadDialog().filePrinterRow)
            ClickAt(*row);
        const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        do {
            if (ReadDialog().filePrinter)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < again);
    }
    return false;
}

bool PrintDialogScreen::CancelDialogs()
{
    return s_backend->Thread().Call([] {
        std::vector<GtkDialog*> dialogs;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) || GTK_IS_PRINT_UNIX_DIALOG(item->data))
                dialogs.push_back(GTK_DIALOG(g_object_ref(item->data)));
        g_list_free(windows);
        // The choosers first: the print dialog's own file chooser goes before the dialog.
        std::stable_partition(dialogs.begin(), dialogs.end(), [](GtkDialog* d) { return GTK_IS_FILE_CHOOSER_DIALOG(d); });
        bool printDialog = false;
        for (GtkDialog* dialog : dialogs) {
            printDialog = printDialog || GTK_IS_PRINT_UNIX_DIALOG(dialog);
            gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
            g_object_unref(dialog);
        }
        return printDialog;
    });
}

BOOL PrintDialogScreen::PrintDlgAnsweredBy(PRINTDLGW& pd, const std::function<std::string()>& steps, std::string& failure)
{
    std::thread person([&] {
        failure = DialogShows([](const Reading& r) { return r.shown && r.origin; }) ? steps() : "the print dialog did not appear";
        if (!failure.empty() && !WaitUntil(CancelDialogs))
            failure += "; no print dialog to cancel";
    });
    const BOOL chosen = PrintDlgW(&pd);
    person.join();
    return chosen;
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
    const auto steps = []() -> std::string {
        if (!ChooseFilePrinter())
            return "\"Print to File\" was not chosen: " + ReadDialog().Describe();
        // The file button opens a file chooser.
        if (!DialogShows([](const Reading& r) { return r.fileButton.has_value(); }))
            return "the file button did not show: " + ReadDialog().Describe();
        const POINT button = *ReadDialog().fileButton;
        if (!ClickAt(button) || !DialogShows([](const Reading& r) { return r.chooserShown; }))
            return "the file button opened no file chooser: " + ReadDialog().Describe();
        // The name typed, again should the chooser just shown not have taken the keys.
        const std::optional<POINT> origin = ReadDialog().origin;
        if (!origin || !PressUntilGone("^Select a filename$", origin->x + button.x, origin->y + button.y, "ctrl+a g r i d space r o w s period p d f Return"))
            return "the file chooser did not show or did not take the name";
        if (!DialogShows([](const Reading& r) { return std::filesystem::path(r.file).filename() == "grid rows.pdf"; }))
            return "the name typed was not taken: " + ReadDialog().Describe();
        if (!ClickAt({ 35, 426 }) || !DialogShows([](const Reading& r) { return r.pageRanges; }))
            return "\"Pages:\" was not chosen: " + ReadDialog().Describe();
        if (!ClickAt({ 190, 427 }) || !DialogShows([](const Reading& r) { return r.textEntryHasKeys; }))
            return "the pages entry did not take the keys: " + ReadDialog().Describe();
        if (Run("xdotool type --delay 20 '2-3'") != 0 || !DialogShows([](const Reading& r) { return r.Ranges(1, 2); }))
            return "the pages typed were not taken: " + ReadDialog().Describe();
        if (!ClickAt({ 545, 370 }) || !DialogShows([](const Reading& r) { return r.copies == 2; })) // copies "+"
            return "the copies did not go to two: " + ReadDialog().Describe();
        if (!ClickAt({ 579, 486 }) || !DialogShows([](const Reading& r) { return !r.shown; })) // "Print"
            return "\"Print\" did not close the dialog: " + ReadDialog().Describe();
        return {};
    };
    PRINTDLGW pd {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDC | PD_ALLPAGES;
    pd.nFromPage = pd.nToPage = pd.nMinPage = 1;
    pd.nMaxPage = 0xFFFF;
    std::string failure;
    const BOOL chosen = PrintDlgAnsweredBy(pd, steps, failure);
    std::filesystem::current_path(before);
    ASSERT_EQ(failure, "");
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
    const std::string info = Output("pdfinfo '" + target + "' 2>/dev/null");
    EXPECT_EQ(InfoField(info, "Pages"), "2") << info;
    EXPECT_EQ(InfoField(info, "Title"), "Screen print") << info;
}

// Cancel after picking "Print to File": no answer, no context and no file.
TEST_F(PrintDialogScreen, CancelMakesNoFile)
{
    testing::ScratchFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const auto steps = []() -> std::string {
        if (!ChooseFilePrinter())
            return "\"Print to File\" was not chosen: " + ReadDialog().Describe();
        if (!ClickAt({ 489, 486 }) || !DialogShows([](const Reading& r) { return !r.shown; })) // "Cancel"
            return "\"Cancel\" did not close the dialog: " + ReadDialog().Describe();
        return {};
    };
    PRINTDLGW pd {};
    pd.lStructSize = sizeof(pd);
    pd.Flags = PD_RETURNDC | PD_ALLPAGES;
    std::string failure;
    const BOOL chosen = PrintDlgAnsweredBy(pd, steps, failure);
    std::filesystem::current_path(before);
    ASSERT_EQ(failure, "");
    EXPECT_FALSE(chosen);
    EXPECT_EQ(pd.hDC, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
} // namespace morvel
