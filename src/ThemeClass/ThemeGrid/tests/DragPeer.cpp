// Another program for the screen tests' drags: a small GTK window at a given place that either
// offers a text to drag ("source x y text") or takes dropped text ("target x y"). It writes
// what happens to standard output, one line each: "ready", "received <text>", "deleted",
// "ended <action>".
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Set once in main before the handlers are connected and read in OnDataGet; stays empty for a
// target.
std::string g_text;

void Say(const std::string& line)
{
    // Standard output into a pipe is buffered in blocks, so without the flush a waiting test would
    // not see "ready" while the window is open.
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Runs when the target asks for the data, not when the drag starts. The length is in bytes, not
// characters.
void OnDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer)
{
    gtk_selection_data_set_text(data, g_text.c_str(), static_cast<gint>(g_text.size()));
}

// GTK asks for deletion only when a move is finished; the text itself is kept, only the request is
// reported.
void OnDataDelete(GtkWidget*, GdkDragContext*, gpointer) { Say("deleted"); }

void OnEnd(GtkWidget*, GdkDragContext* context, gpointer)
{
    // A cancelled drag has no selected action and so ends as "none", like every action other than
    // move or copy.
    const GdkDragAction action = gdk_drag_context_get_selected_action(context);
    Say(std::string("ended ") + (action == GDK_ACTION_MOVE ? "move" : action == GDK_ACTION_COPY ? "copy" : "none"));
}

void OnReceived(GtkWidget*, GdkDragContext*, int, int, GtkSelectionData* data, guint, guint, gpointer)
{
    // Returns a new UTF-8 copy that must be freed, or null when the data is not text; null then
    // prints as an empty "received ".
    gchar* text = reinterpret_cast<gchar*>(gtk_selection_data_get_text(data));
    std::string line = "received ";
    line += text ? text : "";
    g_free(text);
    // One line per drop: line breaks and tabs are shown escaped.
    std::string shown;
    // Going byte by byte works for UTF-8, as the bytes of a multi-byte character never equal a
    // line break or tab.
    for (char c : line)
        shown += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
    Say(shown);
}

// The window is on the screen from here on, so a test can wait for this line before it moves the
// pointer. FALSE lets other handlers see the event too.
gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer)
{
    Say("ready");
    return FALSE;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the argument check because GTK takes its own options out of argc and argv.
    gtk_init(&argc, &argv);
    if (argc < 4 || (std::strcmp(argv[1], "source") != 0 && std::strcmp(argv[1], "target") != 0)) {
        std::fprintf(stderr, "usage: DragPeer source|target x y [text]\n");
        return 2;
    }
    const bool source = std::strcmp(argv[1], "source") == 0;
    if (source)
        g_text = argc > 4 ? argv[4] : "";
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), source ? "drag source" : "drag target");
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 80);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[2]), std::atoi(argv[3]));
    // A label has no window of its own to receive button presses; the event box supplies one.
    GtkWidget* box = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(box), gtk_label_new(source ? "drag me" : "drop here"));
    gtk_container_add(GTK_CONTAINER(window), box);

    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(targets, 0);
    gint count = 0;
    GtkTargetEntry* table = gtk_target_table_new_from_list(targets, &count);
    const auto actions = static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE);
    if (source) {
        gtk_drag_source_set(box, GDK_BUTTON1_MASK, table, count, actions);
        g_signal_connect(box, "drag-data-get", G_CALLBACK(OnDataGet), nullptr);
        g_signal_connect(box, "drag-data-delete", G_CALLBACK(OnDataDelete), nullptr);
        g_signal_connect(box, "drag-end", G_CALLBACK(OnEnd), nullptr);
    } else {
        // With all defaults GTK itself answers the motion, requests the data and finishes the
        // drag, so one handler is enough.
        gtk_drag_dest_set(box, GTK_DEST_DEFAULT_ALL, table, count, actions);
        g_signal_connect(box, "drag-data-received", G_CALLBACK(OnReceived), nullptr);
    }
    // The widget keeps its own list of the targets, so the table and the list can go now.
    gtk_target_table_free(table, count);
    gtk_target_list_unref(targets);
    g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
