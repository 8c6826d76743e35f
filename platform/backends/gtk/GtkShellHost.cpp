/*
 * Gives the program file choosers, the print dialog and the clipboard through the GTK thread. A
 * chooser call returns a future at once and posts the dialog, whose response fulfils it, so the
 * GTK thread keeps running while the dialog is open. Clipboard calls wait for their result
 * instead. Each text put on the clipboard is an offer with its own number; a shared atomic holds
 * the number of the live offer, or 0, and so tells whether the clipboard is still ours.
 */
#include "backends/gtk/GtkShellHost.h"

#include "backends/gtk/GtkPrintDialog.h"
#include "backends/gtk/GtkThread.h"
#include "core/Path.h"
#include "core/Utf.h"

#include <gtk/gtk.h>

namespace morvel::gtk {

namespace {

using Answer = std::promise<std::optional<std::wstring>>;

// The folder part of a stored path; a lone "\" stands for the root.
std::string NativeFolder(const std::wstring& folder)
{
    return folder.empty() ? std::string() : NativePath(folder);
}

void AddFilters(GtkFileChooser* chooser, const SaveFileRequest& request)
{
    // Counts from 1 to match filterIndex; an index of 0 or past the end selects no filter here.
    int index = 1;
    for (const auto& [name, patterns] : request.filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, WideToUtf8(name).c_str());
        size_t start = 0;
        while (start <= patterns.size()) {
            // Cuts the list at semicolons and skips empty pieces. In "*.txt;*.log" (11 characters)
            // the first piece ends at 5, the next runs from 6 to 11, and start becomes 12, which
            // ends the loop.
            const size_t end = std::min(patterns.find(L';', start), patterns.size());
            if (end > start)
                gtk_file_filter_add_pattern(filter, WideToUtf8(patterns.substr(start, end - start)).c_str());
            start = end + 1;
        }
        gtk_file_chooser_add_filter(chooser, filter);
        if (index++ == static_cast<int>(request.filterIndex))
            gtk_file_chooser_set_filter(chooser, filter);
    }
}

// Shows the chooser without blocking the GTK thread; its response fulfils the answer.
void RunChooser(GtkWidget* dialog, std::shared_ptr<Answer> answer)
{
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    // The signal carries a single raw pointer, so the shared pointer itself is put on the heap;
    // the destroy notice deletes it with the connection.
    auto* held = new std::shared_ptr<Answer>(std::move(answer));
    g_signal_connect_data(dialog, "response", G_CALLBACK(+[](GtkDialog* dialog, int response, std::shared_ptr<Answer>* answer) {
        std::optional<std::wstring> chosen;
        // Cancel and closing the window both leave chosen empty, and the promise is fulfilled all
        // the same.
        if (response == GTK_RESPONSE_ACCEPT) {
            if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
                chosen = FromNativePath(name);
                g_free(name);
            }
        }
        (*answer)->set_value(std::move(chosen));
        gtk_widget_destroy(GTK_WIDGET(dialog));
    }), held, [](gpointer held, GClosure*) { delete static_cast<std::shared_ptr<Answer>*>(held); }, static_cast<GConnectFlags>(0));
    gtk_widget_show(dialog);
}

} // namespace

GtkShellHost::GtkShellHost(std::shared_ptr<GtkThread> thread)
    : m_thread(std::move(thread))
{
}

std::future<std::optional<std::wstring>> GtkShellHost::ChooseFolder(const FolderRequest& request)
{
    auto answer = std::make_shared<Answer>();
    auto result = answer->get_future();
    // The request is copied because the dialog is built after this call may have returned.
    m_thread->Post([request, answer] {
        GtkWidget* dialog = gtk_file_chooser_dialog_new(WideToUtf8(request.title).c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER,
                                                        "_Cancel", GTK_RESPONSE_CANCEL, "_Select", GTK_RESPONSE_ACCEPT, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        gtk_file_chooser_set_local_only(chooser, TRUE);
        if (!request.initialFolder.empty())
            gtk_file_chooser_set_current_folder(chooser, NativeFolder(request.initialFolder).c_str());
        RunChooser(dialog, answer);
    });
    return result;
}

std::future<std::optional<std::wstring>> GtkShellHost::ChooseSaveFile(const SaveFileRequest& request)
{
    auto answer = std::make_shared<Answer>();
    auto result = answer->get_future();
    m_thread->Post([request, answer] {
        GtkWidget* dialog = gtk_file_chooser_dialog_new(WideToUtf8(request.title).c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                        GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        // Keeps to local files, for which the chooser can give the file name that the response
        // handler reads.
        gtk_file_chooser_set_local_only(chooser, TRUE);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, request.confirmOverwrite);
        AddFilters(chooser, request);
        std::wstring folder = request.initialFolder;
        std::wstring name = request.initialName;
        // A path in the initial name wins over the initial folder: "\docs\a.txt" gives folder
        // "\docs\" and name "a.txt". The separator stays with the folder, so "\a.txt" gives "\"
        // and not an empty folder, which would be skipped below.
        if (const size_t slash = LastSeparator(name); slash != std::wstring::npos) {
            folder = name.substr(0, slash + 1);
            name = name.substr(slash + 1);
        }
        if (!folder.empty())
            gtk_file_chooser_set_current_folder(chooser, NativeFolder(folder).c_str());
        gtk_file_chooser_set_current_name(chooser, WideToUtf8(name).c_str());
        RunChooser(dialog, answer);
    });
    return result;
}

std::future<std::optional<PrintChoice>> GtkShellHost::ChoosePrinter(const PrintRequest& request)
{
    auto answer = std::make_shared<std::promise<std::optional<PrintChoice>>>();
    auto result = answer->get_future();
    // The thread is handed on as a shared pointer because a chosen printer's send function still
    // needs it after the dialog has closed.
    m_thread->Post([request, answer, thread = m_thread] { ShowPrintDialog(request, thread, answer); });
    return result;
}

namespace {

// One offer of text on the clipboard, alive until GTK clears it.
struct ClipboardOffer {
    // The text is stored already converted, so serving a paste only copies it. The shared counter
    // lets an offer be cleared even after the host that made it is gone.
    std::string utf8;
    unsigned id;
    std::shared_ptr<std::atomic<unsigned>> owned;
};

// GTK calls this on its thread for each request for the text, so the offer must stay unchanged and
// alive until ClearOffer.
void ServeOffer(GtkClipboard*, GtkSelectionData* selection, guint, gpointer data)
{
    const auto* offer = static_cast<const ClipboardOffer*>(data);
    gtk_selection_data_set_text(selection, offer->utf8.c_str(), static_cast<gint>(offer->utf8.size()));
}

void ClearOffer(GtkClipboard*, gpointer data)
{
    std::unique_ptr<ClipboardOffer> offer(static_cast<ClipboardOffer*>(data));
    // Resets the counter only if it still names this offer. When offer 2 replaces offer 1, the
    // counter already holds 2 as 1 is cleared, so the exchange fails and 2 stays.
    unsigned expected = offer->id;
    offer->owned->compare_exchange_strong(expected, 0);
}

} // namespace

bool GtkShellHost::SetClipboardText(const std::wstring& text)
{
    const unsigned id = ++m_lastOffer;
    // Stored before the clipboard is taken, since taking it clears our previous offer, and that
    // must find the new number here.
    m_ownedOffer->store(id);
    auto offer = std::make_unique<ClipboardOffer>(ClipboardOffer { WideToUtf8(text), id, m_ownedOffer });
    // Capturing the local by reference works because Call returns only after the closure has run.
    const bool taken = m_thread->Call([&offer]() -> bool {
        GtkTargetList* list = gtk_target_list_new(nullptr, 0);
        gtk_target_list_add_text_targets(list, 0);
        gint count = 0;
        GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
        ClipboardOffer* raw = offer.get();
        const bool taken = gtk_clipboard_set_with_data(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), targets, static_cast<guint>(count),
                                                       ServeOffer, ClearOffer, raw);
        gtk_target_table_free(targets, count);
        gtk_target_list_unref(list);
        // Once GTK has accepted the offer, ClearOffer frees it. If it was refused, the unique
        // pointer still owns it and frees it on return.
        if (taken)
            offer.release();
        return taken;
    });
    if (!taken)
        m_ownedOffer->store(0);
    return taken;
}

bool GtkShellHost::ClipboardHasText()
{
    // GTK runs its main loop while it waits for the owner's reply, so other events on that thread
    // can be handled in the meantime.
    return m_thread->Call([] { return gtk_clipboard_wait_is_text_available(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)) != FALSE; });
}

bool GtkShellHost::OwnsClipboardText()
{
    // The cheap local test comes first and saves the trip to the GTK thread when our offer is
    // known to be gone.
    if (m_lastOffer == 0 || m_ownedOffer->load() != m_lastOffer)
        return false;
    // Asks the X server too: another program's copy may not have reached GTK as an event yet.
    return m_thread->Call([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) != nullptr; });
}

std::optional<std::wstring> GtkShellHost::ClipboardText()
{
    return m_thread->Call([]() -> std::optional<std::wstring> {
        gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        // Nothing on the clipboard can be had as text; this differs from a present but empty text,
        // which returns an empty string.
        if (!text)
            return std::nullopt;
        std::wstring wide = Utf8ToWide(text);
        g_free(text);
        return wide;
    });
}

} // namespace morvel::gtk
