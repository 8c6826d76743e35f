// Drags between our windows and other programs on the X screen. Into a window: files go to the
// window that accepts them (WM_DROPFILES); text drives our drop targets through the window
// manager's foreign drag reports, whose answers come back here as the drag's status. Out of our
// windows: GTK carries the text of a drag of ours on to whatever program is under the pointer.
#include "backends/gtk/ScreenWindow.h"

#include "backends/gtk/GtkBackend.h"
#include "backends/gtk/GtkThread.h"

#include "core/Path.h"
#include "core/Utf.h"
#include "shell/ShellHost.h"
#include "user/DragDrop.h"
#include "user/User.h"

#include <memory>

namespace morvel::gtk {

namespace {

// Numbered from 1 because InfoOf returns 0 for a target we do not take.
constexpr guint kUriInfo = 1;
constexpr guint kTextInfo = 2;

enum Step { kOver, kLeave, kDrop };

// Runs `work` on the GTK thread (GLib's default context) from any thread.
void OnGtkThread(std::function<void()> work)
{
    // The work travels as a heap copy that the callback owns and deletes after running it.
    // G_SOURCE_REMOVE keeps GLib from calling again with the deleted pointer.
    g_idle_add_full(G_PRIORITY_DEFAULT, [](gpointer data) -> gboolean {
        std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
        (*work)();
        return G_SOURCE_REMOVE;
    }, new std::function<void()>(std::move(work)), nullptr);
}

// GDK wants a single action, so a move wins when both bits are set. An effect with neither bit
// gives 0, which refuses the drag.
GdkDragAction ActionOf(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return GDK_ACTION_MOVE;
    if (effect & DROPEFFECT_COPY)
        return GDK_ACTION_COPY;
    return static_cast<GdkDragAction>(0);
}

guint InfoOf(GtkWidget* widget, GdkAtom target)
{
    guint info = 0;
    if (target == GDK_NONE || !gtk_target_list_find(gtk_drag_dest_get_target_list(widget), target, &info))
        return 0;
    return info;
}

// Adds the GDK window's origin on the screen to a point inside it: origin (100, 50) and point (20,
// 30) give (120, 80).
POINT ScreenPoint(GtkWidget* widget, int x, int y)
{
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &originX, &originY);
    return { originX + x, originY + y };
}

// A drag of ours that GTK carries on: what it offers and whom to tell how it ended.
struct OutgoingDrag {
    std::string text;
    std::function<void(GdkDragAction)> done;
    // Set by "drag-failed" and read by "drag-end", which GTK emits afterwards.
    bool failed { false };
    GtkWidget* widget { nullptr };
    gulong handlers[3] { 0, 0, 0 };
};

} // namespace

void ScreenWindow::AcceptDrags()
{
    // With no default flags GTK neither answers motions, fetches data nor finishes drops by
    // itself; the handlers below must do all three.
    gtk_drag_dest_set(m_window, static_cast<GtkDestDefaults>(0), nullptr, 0, static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    // Files are added before text so that a source offering both is matched as files.
    gtk_target_list_add_uri_targets(targets, kUriInfo);
    gtk_target_list_add_text_targets(targets, kTextInfo);
    gtk_drag_dest_set_target_list(m_window, targets);
    gtk_target_list_unref(targets);
    g_signal_connect(m_window, "drag-motion", G_CALLBACK(OnDragMotion), this);
    g_signal_connect(m_window, "drag-leave", G_CALLBACK(OnDragLeave), this);
    g_signal_connect(m_window, "drag-drop", G_CALLBACK(OnDragDrop), this);
    g_signal_connect(m_window, "drag-data-received", G_CALLBACK(OnDropped), this);
}

// The first motion of a text drag cannot be reported yet, because the targets need the text. It
// asks the source for it once, later motions only update the point, and OnDropped reports when the
// text arrives. TRUE means that we answer the motion, even if later.
gboolean ScreenWindow::OnDragMotion(GtkWidget* widget, GdkDragContext* context, int x, int y, guint time, ScreenWindow* self)
{
    const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
    const guint info = InfoOf(widget, target);
    if (info == kUriInfo) {
        // Files: the window manager picks the window that takes them at the drop.
        gdk_drag_status(context, GDK_ACTION_COPY, time);
        return TRUE;
    }
    if (info != kTextInfo) {
        gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
        return FALSE;
    }
    // A different context is a new drag, so the text and flags of the one before must not leak
    // into it.
    if (context != self->m_dragContext) {
        self->m_dragContext = context;
        self->m_dragText.clear();
        self->m_dragTextKnown = self->m_dragTextAsked = self->m_dropping = false;
    }
    self->m_dragPoint = ScreenPoint(widget, x, y);
    if (self->m_dragTextKnown) {
        self->ReportDrag(kOver, context, time);
    } else if (!self->m_dragTextAsked) {
        self->m_dragTextAsked = true;
        gtk_drag_get_data(widget, context, target, time);
    }
    return TRUE;
}

void ScreenWindow::OnDragLeave(GtkWidget*, GdkDragContext* context, guint time, ScreenWindow* self)
{
    // Until the text is known no target has heard of this drag, so there is nothing to leave. A
    // drop still waiting for its text must not be called off by a leave either.
    if (context == self->m_dragContext && self->m_dragTextKnown && !self->m_dropping)
        self->ReportDrag(kLeave, context, time);
}

gboolean ScreenWindow::OnDragDrop(GtkWidget* widget, GdkDragContext* context, int x, int y, guint time, ScreenWindow* self)
{
    const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
    const guint info = InfoOf(widget, target);
    if (info == kUriInfo) {
        gtk_drag_get_data(widget, context, target, time);
        return TRUE;
    }
    if (info != kTextInfo)
        return FALSE;
    if (context != self->m_dragContext) {
        self->m_dragContext = context;
        self->m_dragText.clear();
        self->m_dragTextKnown = self->m_dragTextAsked = false;
    }
    // Set before any data request, so that text already asked for during a motion is reported as a
    // drop when it comes. If that request is still under way, nothing more is done here.
    self->m_dropping = true;
    self->m_dragPoint = ScreenPoint(widget, x, y);
    if (self->m_dragTextKnown)
        self->ReportDrag(kDrop, context, time);
    else if (!self->m_dragTextAsked) {
        self->m_dragTextAsked = true;
        gtk_drag_get_data(widget, context, target, time);
    }
    return TRUE;
}

// Receives the data asked for by both OnDragMotion and OnDragDrop; for text, m_dropping tells
// which of the two the report stands for.
void ScreenWindow::OnDropped(GtkWidget* widget, GdkDragContext* context, int x, int y, GtkSelectionData* data, guint info, guint time,
                             ScreenWindow* self)
{
    if (info == kUriInfo) {
        gchar** uris = gtk_selection_data_get_uris(data);
        std::vector<std::wstring> paths;
        for (gchar** uri = uris; uri && *uri; ++uri) {
            // A URI that names no file, such as an http one, gives null here and is left out of
            // the list.
            if (gchar* name = g_filename_from_uri(*uri, nullptr, nullptr)) {
                paths.push_back(FromNativePath(name));
                g_free(name);
            }
        }
        g_strfreev(uris);
        const bool taken = DropFiles(ScreenPoint(widget, x, y), std::move(paths));
        // The delete flag stays FALSE, so the source is never told to remove the files it offered.
        gtk_drag_finish(context, taken, FALSE, time);
        return;
    }
    // Text that arrives for a drag since replaced, or whose drop was already reported, is ignored.
    if (context != self->m_dragContext)
        return;
    guchar* text = gtk_selection_data_get_text(data);
    // Empty text still counts as known; only a null result means that the conversion failed.
    self->m_dragText = text ? reinterpret_cast<const char*>(text) : "";
    self->m_dragTextKnown = text != nullptr;
    g_free(text);
    if (!self->m_dragTextKnown) {
        // Text that does not convert: the drag is refused, the drop finished as failed.
        if (self->m_dropping)
            gtk_drag_finish(context, FALSE, FALSE, time);
        else
            gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
        return;
    }
    self->ReportDrag(self->m_dropping ? kDrop : kOver, context, time);
}

void ScreenWindow::ReportDrag(int step, GdkDragContext* context, guint time)
{
    ForeignDragReport report;
    report.step = step == kOver ? ForeignDragReport::Step::Over : step == kLeave ? ForeignDragReport::Step::Leave : ForeignDragReport::Step::Drop;
    report.window = m_hwnd;
    report.screen = m_dragPoint;
    report.text = Utf8ToWide(m_dragText);
    const GdkDragAction actions = gdk_drag_context_get_actions(context);
    // Only copy and move are carried over: a source that offers copy and link gives
    // DROPEFFECT_COPY alone.
    report.allowed = ((actions & GDK_ACTION_COPY) ? DROPEFFECT_COPY : 0) | ((actions & GDK_ACTION_MOVE) ? DROPEFFECT_MOVE : 0);
    // Other programs suggest a copy unless Shift asks for a move; a copy is what Ctrl asks of our targets.
    const bool copy = gdk_drag_context_get_suggested_action(context) != GDK_ACTION_MOVE;
    report.keys = MK_LBUTTON | (copy ? MK_CONTROL : 0);
    // The answer may come after GTK has let go of the context, so each report holds a reference
    // and its answer releases it. The answer must therefore be called exactly once, for a leave
    // too, where releasing is all it does.
    g_object_ref(context);
    report.answer = [context, time, step](DROPEFFECT effect) {
        // GTK calls must stay on its own thread, whichever thread the answer is given on. For a
        // drop, a move effect also tells the source to delete its text.
        OnGtkThread([context, time, step, effect] {
            if (step == kOver)
                gdk_drag_status(context, ActionOf(effect), time);
            else if (step == kDrop)
                gtk_drag_finish(context, effect != DROPEFFECT_NONE, (effect & DROPEFFECT_MOVE) != 0, time);
            g_object_unref(context);
        });
    };
    // The drag is over for this window once the drop is reported; the answer works from its
    // captured context, not from these members.
    if (step == kDrop) {
        m_dragContext = nullptr;
        m_dropping = false;
    }
    ReportForeignDrag(std::move(report));
}

// Runs on the GTK thread. The heap record is shared by three signal handlers and lives until
// "drag-end", or until the failed start below; `done` is called once on either path.
void ScreenWindow::CarryDragOut(const std::string& text, GdkDragAction actions, std::function<void(GdkDragAction)> done)
{
    auto* drag = new OutgoingDrag { text, std::move(done), false, m_window, { 0, 0, 0 } };
    drag->handlers[0] = g_signal_connect(m_window, "drag-data-get", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, OutgoingDrag* drag) {
        gtk_selection_data_set_text(data, drag->text.c_str(), static_cast<gint>(drag->text.size()));
    }), drag);
    drag->handlers[1] = g_signal_connect(m_window, "drag-failed", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkDragResult, OutgoingDrag* drag) -> gboolean {
        drag->failed = true;
        // TRUE tells GTK that the failure is handled, so it does not play its own animation for a
        // failed drag.
        return TRUE;
    }), drag);
    drag->handlers[2] = g_signal_connect(m_window, "drag-end", G_CALLBACK(+[](GtkWidget*, GdkDragContext* context, OutgoingDrag* drag) {
        std::unique_ptr<OutgoingDrag> ended(drag);
        // The handlers sit on the window, which outlasts the drag; left connected, they would get
        // the next drag with a deleted record.
        for (gulong handler : ended->handlers)
            g_signal_handler_disconnect(ended->widget, handler);
        ended->done(ended->failed ? static_cast<GdkDragAction>(0) : gdk_drag_context_get_selected_action(context));
    }), drag);
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add_text_targets(targets, 0);
    GdkDragContext* context = gtk_drag_begin_with_coordinates(m_window, targets, actions, 1, nullptr, -1, -1);
    gtk_target_list_unref(targets);
    // No drag began, so no "drag-end" will clean up: the handlers, the report to `done` and the
    // record are dealt with here.
    if (!context) {
        for (gulong handler : drag->handlers)
            g_signal_handler_disconnect(m_window, handler);
        drag->done(static_cast<GdkDragAction>(0));
        delete drag;
    }
}

bool GtkBackend::CarryDragOut(HWND source, const std::wstring& text, DWORD allowed, std::function<void(DWORD)> done)
{
    const HWND top = GetAncestor(source, GA_ROOT);
    const auto actions = static_cast<GdkDragAction>(((allowed & DROPEFFECT_COPY) ? GDK_ACTION_COPY : 0) | ((allowed & DROPEFFECT_MOVE) ? GDK_ACTION_MOVE : 0));
    // False means that nothing was started and `done` will not be called, for instance when only a
    // link is allowed.
    if (!top || !actions)
        return false;
    m_thread->Post([this, top, utf8 = WideToUtf8(text), actions, done = std::move(done)] {
        // Looked up on the GTK thread, since the screen window may have gone between the post and
        // now.
        ScreenWindow* window = Find(top);
        if (!window) {
            done(DROPEFFECT_NONE);
            return;
        }
        window->CarryDragOut(utf8, actions, [done](GdkDragAction action) {
            done(action == GDK_ACTION_MOVE ? DROPEFFECT_MOVE : action == GDK_ACTION_COPY ? DROPEFFECT_COPY : DROPEFFECT_NONE);
        });
    });
    // True only says that the drag was queued; how it ended comes through `done`, on the GTK
    // thread.
    return true;
}

} // namespace morvel::gtk
