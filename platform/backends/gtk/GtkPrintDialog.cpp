/*
 * Runs the print dialog and turns its response into an optional PrintChoice on a promise. A file
 * printer yields a path for the caller to write to; a real printer yields a send function that
 * later submits a finished file as a job. Because the dialog is gone by then, PrinterHold keeps
 * the printer and copies of its settings alive for that function. The dialog and job calls run on
 * the GTK thread, while send may be called from another and waits for the job to be handed over.
 */
#include "backends/gtk/GtkPrintDialog.h"

#include "backends/gtk/GtkThread.h"
#include "core/Path.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace morvel::gtk {

namespace {

using Answer = std::promise<std::optional<PrintChoice>>;

// Lives as long as the dialog's response handler, whose destroy notice deletes it.
struct DialogState {
    std::shared_ptr<GtkThread> thread;
    std::shared_ptr<Answer> answer;
    bool allowPageRange;
};

// A chosen printer with its settings, kept for the job; released on the GTK thread.
class PrinterHold {
public:
    // Takes its own reference to the printer and copies the settings, so the dialog and the caller
    // may release theirs. Without a page setup a default one is made, so m_setup is never null.
    PrinterHold(std::shared_ptr<GtkThread> thread, GtkPrinter* printer, GtkPrintSettings* settings, GtkPageSetup* setup)
        : m_thread(std::move(thread))
        , m_printer(GTK_PRINTER(g_object_ref(printer)))
        , m_settings(gtk_print_settings_copy(settings))
        , m_setup(setup ? gtk_page_setup_copy(setup) : gtk_page_setup_new())
    {
        // The pages in the file are the ones asked for already; the printer makes the copies.
        gtk_print_settings_set_print_pages(m_settings, GTK_PRINT_PAGES_ALL);
    }
    ~PrinterHold()
    {
        // The last copy of the send function may go on any thread, so the release is posted. The
        // closure holds the bare pointers and not this, which no longer exists when it runs.
        m_thread->Post([printer = m_printer, settings = m_settings, setup = m_setup] {
            g_object_unref(printer);
            g_object_unref(settings);
            g_object_unref(setup);
        });
    }
    PrinterHold(const PrinterHold&) = delete;
    PrinterHold& operator=(const PrinterHold&) = delete;

    // Sends `file` as a job; the file is removed once the job has gone (or failed).
    bool Send(const std::wstring& file)
    {
        const std::string path = NativePath(file);
        // True means the job was handed to GTK, not that it printed: a later failure reaches only
        // the warning in the callback. Waiting here keeps this object alive while the closure uses
        // its members.
        const bool started = m_thread->Call([this, path] {
            GtkPrintJob* job = gtk_print_job_new("Print", m_printer, m_settings, m_setup);
            GError* error = nullptr;
            if (!gtk_print_job_set_source_file(job, path.c_str(), &error)) {
                g_warning("print job refused %s: %s", path.c_str(), error ? error->message : "");
                g_clear_error(&error);
                g_object_unref(job);
                return false;
            }
            // The job keeps the reference from its creation until this callback drops it. The
            // duplicated path outlives Send for the removal, and g_free releases it afterwards.
            gtk_print_job_send(job, [](GtkPrintJob* job, gpointer data, const GError* error) {
                if (error)
                    g_warning("print job failed: %s", error->message);
                std::remove(static_cast<const char*>(data));
                g_object_unref(job);
            }, g_strdup(path.c_str()), g_free);
            return true;
        });
        // A refused job never reaches the callback, so the file is removed here.
        if (!started)
            std::remove(path.c_str());
        return started;
    }

private:
    std::shared_ptr<GtkThread> m_thread;
    GtkPrinter* m_printer;
    GtkPrintSettings* m_settings;
    GtkPageSetup* m_setup;
};

bool EndsWith(std::string text, const char* suffix)
{
    // Takes unsigned char because tolower is undefined for negative values, which UTF-8 bytes can
    // be as plain char. Only the text is lowered, so the suffix must be given in lower case.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.ends_with(suffix);
}

// The file "Print to File" names, its extension made to match the chosen format (pages are
// written as PostScript for ".ps", else as PDF).
std::optional<std::wstring> OutputFile(GtkPrintSettings* settings)
{
    const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    if (!uri)
        return std::nullopt;
    // Null when the address is not a local file, which then counts as no file named.
    gchar* name = g_filename_from_uri(uri, nullptr, nullptr);
    if (!name)
        return std::nullopt;
    std::string path = name;
    g_free(name);
    const char* format = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT);
    // A missing format counts as PDF. The extension is added, not replaced: "a.pdf" as PostScript
    // becomes "a.pdf.ps" and "a.ps" as PDF becomes "a.ps.pdf", while "a.out" as PDF stays as it
    // is.
    const bool postscript = format && g_ascii_strcasecmp(format, "ps") == 0;
    const bool namedPs = EndsWith(path, ".ps") || EndsWith(path, ".eps");
    if (postscript && !namedPs)
        path += ".ps";
    else if (!postscript && namedPs)
        path += ".pdf";
    return FromNativePath(path);
}

// Pages stay unset unless the request allows a range and the person entered one.
PrintChoice Choice(GtkPrintSettings* settings, bool allowPageRange)
{
    PrintChoice choice;
    if (allowPageRange && gtk_print_settings_get_print_pages(settings) == GTK_PRINT_PAGES_RANGES) {
        gint count = 0;
        GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
        if (count > 0) {
            // The span of the ranges, zero-based in GTK.
            int first = ranges[0].start, last = ranges[0].end;
            for (int i = 1; i < count; ++i) {
                first = std::min(first, ranges[i].start);
                last = std::max(last, ranges[i].end);
            }
            // Pages in the choice count from 1 and must fit a WORD. Ranges 2-3 and 7-9 arrive as
            // 1-2 and 6-8, so first is 1 and last is 8, and the result is the pair (2, 9).
            choice.pages = std::pair<WORD, WORD>(static_cast<WORD>(std::clamp(first + 1, 1, 0xFFFF)),
                                                 static_cast<WORD>(std::clamp(last + 1, first + 1, 0xFFFF)));
        }
        g_free(ranges);
    }
    choice.copies = static_cast<WORD>(std::clamp(gtk_print_settings_get_n_copies(settings), 1, 0xFFFF));
    choice.collate = gtk_print_settings_get_collate(settings);
    return choice;
}

// Answers every response, so the waiting future is always fulfilled. The answer is empty after a
// cancel, without a selected printer, or when a virtual printer comes without a usable file.
void OnResponse(GtkDialog* dialog, int response, DialogState* state)
{
    std::optional<PrintChoice> chosen;
    GtkPrintUnixDialog* print = GTK_PRINT_UNIX_DIALOG(dialog);
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(print);
    if (response == GTK_RESPONSE_OK && printer) {
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(print);
        PrintChoice choice = Choice(settings, state->allowPageRange);
        if (std::optional<std::wstring> file = OutputFile(settings); file && gtk_printer_is_virtual(printer)) {
            choice.output = *file;
            chosen = std::move(choice);
        } else if (!gtk_printer_is_virtual(printer)) {
            // std::function needs a copyable target and PrinterHold cannot be copied, so the
            // copies of send share one hold.
            auto hold = std::make_shared<PrinterHold>(state->thread, printer, settings, gtk_print_unix_dialog_get_page_setup(print));
            choice.toFile = false;
            choice.copies = 1; // the printer makes them
            choice.send = [hold](const std::wstring& file) { return hold->Send(file); };
            chosen = std::move(choice);
        }
        g_object_unref(settings);
    }
    // The answer is set before the destroy, which ends the connection that owns state.
    state->answer->set_value(std::move(chosen));
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

} // namespace

void ShowPrintDialog(const PrintRequest& request, std::shared_ptr<GtkThread> thread, std::shared_ptr<Answer> answer)
{
    GtkWidget* dialog = gtk_print_unix_dialog_new("Print", nullptr);
    GtkPrintUnixDialog* print = GTK_PRINT_UNIX_DIALOG(dialog);
    // These are offered even when the selected printer does not report them itself.
    gtk_print_unix_dialog_set_manual_capabilities(
        print, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_GENERATE_PDF | GTK_PRINT_CAPABILITY_GENERATE_PS
                                                 | GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE));
    // -1 tells GTK there is no current page, so that choice is not offered.
    gtk_print_unix_dialog_set_current_page(print, -1);
    gtk_print_unix_dialog_set_support_selection(print, FALSE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    // Owned by the signal connection from here on: the notice deletes it when the handler goes, so
    // OnResponse must not.
    auto* state = new DialogState { std::move(thread), std::move(answer), request.allowPageRange };
    g_signal_connect_data(dialog, "response", G_CALLBACK(OnResponse), state,
                          [](gpointer state, GClosure*) { delete static_cast<DialogState*>(state); }, static_cast<GConnectFlags>(0));
    gtk_widget_show(dialog);
}

} // namespace morvel::gtk
