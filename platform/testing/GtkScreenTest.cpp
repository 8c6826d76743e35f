/*
 * Gives a test suite a private X screen: an X server and, if asked for, a window manager are
 * started, a GTK backend is installed on them, and tests then drive the screen through xdotool.
 * StartScreen comes first, since it fills the static members that later calls share, and SetUp
 * reads s_backend to choose between running and skipping. Input goes out as shell commands under a
 * deadline; its effects are seen by serving messages, by asking the X server, or by comparing
 * captured pixels with what a window painted.
 */
#include "GtkScreenTest.h"

#include "backends/gtk/GtkThread.h"
#include "controls/ToolTipDefs.h"
#include "core/Utf.h"
#include "gdi/LayeredWindow.h"
#include "start/PlatformStart.h"
#include "user/Backend.h"
#include "user/User.h"

#include <cairo.h>
#include <gdk/gdkx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <thread>
#include <sys/wait.h>

extern char** environ;

namespace morvel::testing {

namespace {
// Long enough that only a hang reaches it on a loaded machine.
constexpr auto kPatience = std::chrono::seconds(30);

// `command` for the shell, ended by `timeout` once the patience runs out (status 124).
std::string WithDeadline(const std::string& command)
{
    // Only a single quote is special inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'. Otherwise the quotes in a caller's
    // own command would end the argument of sh early.
    std::string quoted = "'";
    for (char c : command)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    // The inner sh puts a whole pipeline with its redirections under the one deadline. A command
    // that outlives the first signal is killed five seconds later.
    return "timeout -k 5 " + std::to_string(kPatience.count()) + " sh -c " + quoted;
}

// timeout's exit status when it stopped the command, and when it had to kill it.
constexpr int kTimedOut = 124;
constexpr int kKilled = 128 + 9;
}

namespace {

// Starts openbox on the display of DISPLAY and waits (bounded) until it manages the screen; -1
// when it could not.
pid_t StartWindowManager()
{
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char* argv[] = { program, noSession, nullptr };
    pid_t pid = -1;
    // The child inherits environ, so StartScreen must have set DISPLAY before this runs. The
    // result is an error number, zero for success.
    const int failed = posix_spawnp(&pid, program, &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed)
        return -1;
    // It manages the screen once the root window names its check window.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The status of the pipeline is that of grep: an absent property or an unreachable display
    // both count as not ready, and the loop asks again.
    while (std::system(WithDeadline("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'").c_str()) != 0) {
        if (std::chrono::steady_clock::now() > deadline || waitpid(pid, nullptr, WNOHANG) == pid) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pid;
}

} // namespace

// A step that fails returns with s_backend still null and the reason in s_problem, so the tests
// skip instead of failing.
void GtkScreenTest::StartScreen(int width, int height, Desktop desktop)
{
    // As the program's entry and the headless fixture do: without it windows have no default
    // painting and their scroll bars neither paint nor answer presses.
    StartPlatform();
    if (!XvfbServer::ToolInstalled("xdotool")) {
        s_problem = "xdotool is not installed (scripts/packages.txt lists it)";
        return;
    }
    s_server = std::make_unique<XvfbServer>(width, height);
    if (!s_server->running()) {
        s_problem = s_server->problem();
        return;
    }
    // Set in this process, so that GTK as well as the xdotool and openbox children find the
    // private server.
    setenv("DISPLAY", s_server->display().c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::system(WithDeadline("xdotool getmouselocation >/dev/null 2>&1").c_str()) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The window manager comes first: GTK asks what it supports as the backend opens.
    if (desktop == Desktop::Managed) {
        if (!XvfbServer::ToolInstalled("openbox") || !XvfbServer::ToolInstalled("xprop")) {
            s_problem = "openbox or xprop is not installed (scripts/packages.txt lists them)";
            return;
        }
        s_windowManager = StartWindowManager();
        if (s_windowManager < 0) {
            s_problem = "openbox did not start on " + s_server->display();
            return;
        }
    }
    auto backend = gtk::GtkBackend::Open();
    if (!backend) {
        s_problem = "GTK could not open " + s_server->display();
        return;
    }
    // Taken before the move empties `backend`. This pointer does not own the backend and must be
    // cleared when another one is installed.
    s_backend = backend.get();
    Backend::Install(std::move(backend));
}

void GtkScreenTest::StopScreen()
{
    // Taken down in the reverse order of StartScreen: the backend goes while its server still
    // runs, because a GTK program that loses its X connection is ended by the library.
    Backend::Install(nullptr);
    s_backend = nullptr;
    // The guard matters: kill with -1 would signal every process this user may signal, and -1 is
    // the value when no window manager was started.
    if (s_windowManager > 0) {
        kill(s_windowManager, SIGTERM);
        waitpid(s_windowManager, nullptr, 0);
        s_windowManager = -1;
    }
    s_server.reset();
}

// Skipping here keeps the test body from running, so bodies may rely on s_backend being set.
void GtkScreenTest::SetUp()
{
    if (!s_backend)
        GTEST_SKIP() << "no screen to test on: " << s_problem;
}

namespace {

// Empties the queue before asking `done`, so the condition sees the effects of messages already
// posted. It is asked at least once, even when the deadline has passed.
bool Serve(const std::function<bool()>& done, bool preTranslate)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message taken here skips both calls below: a key that a filter handles produces no
            // character message and reaches no window procedure.
            if (preTranslate && CWnd::WalkPreTranslateTree(nullptr, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

bool GtkScreenTest::PumpUntil(const std::function<bool()>& done) { return Serve(done, false); }

bool GtkScreenTest::PumpAsProgramUntil(const std::function<bool()>& done) { return Serve(done, true); }

// The clock serves as the condition and the result is dropped, so a time above thirty seconds ends
// at kPatience.
void GtkScreenTest::Pump(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
}

bool GtkScreenTest::WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int GtkScreenTest::Run(const std::string& command)
{
    const int status = std::system(WithDeadline(command).c_str());
    // std::system returns a wait status, not an exit code: -1 means no child could be made, and a
    // shell ended by a signal has no exit code to read.
    if (status == -1 || !WIFEXITED(status))
        return -1;
    // A command that exits with 124 or 137 of its own accord is also taken for one that ran out of
    // time.
    if (WEXITSTATUS(status) == kTimedOut || WEXITSTATUS(status) == kKilled) {
        ADD_FAILURE() << "\"" << command << "\" did not answer within " << kPatience.count() << " s";
        return -1;
    }
    return WEXITSTATUS(status);
}

// The assertion leaves only this function; a calling test goes on after the failure unless it
// checks for it.
void GtkScreenTest::Xdotool(const std::string& arguments)
{
    ASSERT_EQ(Run("xdotool " + arguments), 0) << "xdotool " << arguments;
}

HWND GtkScreenTest::ShownTip()
{
    HWND shown = nullptr;
    // The callback is a plain function pointer and cannot capture, so the address of `shown`
    // travels as the LPARAM. Returning FALSE ends the enumeration at the first visible tip.
    EnumWindows(
        [](HWND hwnd, LPARAM found) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && IsWindowVisible(hwnd)) {
                *reinterpret_cast<HWND*>(found) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// Returns standard output with its line ends kept. A command that could not be started gives an
// empty string, as does one that prints nothing, and one that is stopped gives what it had printed
// so far.
std::string GtkScreenTest::Output(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(WithDeadline(command).c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        const int status = pclose(pipe);
        if (WIFEXITED(status) && (WEXITSTATUS(status) == kTimedOut || WEXITSTATUS(status) == kKilled))
            ADD_FAILURE() << "\"" << command << "\" did not answer within " << kPatience.count() << " s";
    }
    return output;
}

std::string GtkScreenTest::MoveTo(POINT screen)
{
    // --sync waits until the pointer has left the point it stood on, which a move onto that same
    // point never does: xdotool gives up only after fifteen seconds.
    const std::string there = "x:" + std::to_string(screen.x) + " y:" + std::to_string(screen.y) + " ";
    // A test for a prefix. The space at the end of `there` keeps y:20 from matching a pointer at
    // y:200.
    const bool already = Output("xdotool getmouselocation 2>/dev/null").rfind(there, 0) == 0;
    // These are arguments without the program's name, so a caller can chain more after them, as
    // PressUntilGone does with its key command.
    return (already ? "mousemove " : "mousemove --sync ") + At(screen);
}

std::string GtkScreenTest::XWindowOf(HWND topLevel)
{
    const int length = GetWindowTextLengthW(topLevel);
    std::wstring title(static_cast<size_t>(length) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(topLevel, title.data(), length + 1)));
    // xdotool reads the name as a regular expression; the anchors keep "Edit" from finding "Edit
    // 2". Of several windows with the same title, the first one listed is taken.
    std::string id = Output("xdotool search --name '^" + WideToUtf8(title) + "$' 2>/dev/null | head -n 1");
    while (!id.empty() && id.back() == '\n')
        id.pop_back();
    return id;
}

// Reads lines such as X=10, Y=20, WIDTH=300 and HEIGHT=200, which give the rectangle 10, 20, 310,
// 220. Lines with other keys are passed over, and without any output the rectangle is all zero.
RECT GtkScreenTest::XGeometry(const std::string& id)
{
    std::istringstream lines(Output("xdotool getwindowgeometry --shell " + id + " 2>/dev/null"));
    int x = 0, y = 0, width = 0, height = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto read = [&](const char* key, int& value) {
            if (line.rfind(key, 0) == 0)
                value = std::atoi(line.c_str() + std::strlen(key));
        };
        read("X=", x);
        read("Y=", y);
        read("WIDTH=", width);
        read("HEIGHT=", height);
    }
    return { x, y, x + width, y + height };
}

POINT GtkScreenTest::Centre(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect.CenterPoint();
}

POINT GtkScreenTest::ScreenPoint(CWnd& window, int x, int y)
{
    POINT p { x, y };
    window.ClientToScreen(&p);
    return p;
}

bool GtkScreenTest::ShowsWhatItPainted(HWND topLevel)
{
    RECT window {};
    if (!s_backend || !IsWindowVisible(topLevel) || !GetWindowRect(topLevel, &window))
        return false;
    const gdi::PresentedImage painted = gdi::PresentedPixels(topLevel);
    const std::vector<uint32_t> screen = s_backend->CaptureScreen(window);
    // Different sizes, as in the middle of a resize, count as not shown yet. Equal sizes also let
    // one index serve both pictures below.
    if (painted.width != window.right - window.left || painted.height != window.bottom - window.top || screen.size() != painted.pixels.size())
        return false;
    // The screen shows the windows above it where they lie.
    std::vector<RECT> above;
    // GW_HWNDPREV steps towards the top of the stacking order, so this gathers just the windows
    // that can cover this one.
    for (HWND over = GetWindow(topLevel, GW_HWNDPREV); over; over = GetWindow(over, GW_HWNDPREV)) {
        RECT rect {};
        if (IsWindowVisible(over) && GetWindowRect(over, &rect))
            above.push_back(rect);
    }
    for (int y = 0; y < painted.height; ++y)
        for (int x = 0; x < painted.width; ++x) {
            const size_t at = size_t(y) * size_t(painted.width) + size_t(x);
            // The top byte is alpha and is left out of the colour comparison: 0xFF102030 agrees
            // with 0x00102030 on the screen, while 0x80102030 is not compared at all.
            if ((painted.pixels[at] >> 24) != 0xFF || (painted.pixels[at] & 0xFFFFFF) == (screen[at] & 0xFFFFFF))
                continue;
            const POINT point { window.left + x, window.top + y };
            // Looked up only for pixels that differ, which keeps the usual case cheap. PtInRect
            // leaves out the right and bottom edges, so a window that merely touches this one does
            // not excuse a difference.
            if (std::none_of(above.begin(), above.end(), [&](const RECT& rect) { return PtInRect(&rect, point); }))
                return false;
        }
    return true;
}

bool GtkScreenTest::ServerShowsAt(HWND topLevel, const RECT& screen)
{
    if (!s_backend)
        return false;
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(topLevel)) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(topLevel, title.data(), static_cast<int>(title.size()))));
    // The title and rectangle are copied into the lambda, which makes its GTK and Xlib calls
    // through the backend's thread.
    return s_backend->Thread().Call([name = WideToUtf8(title), screen] {
        GdkDisplay* display = gdk_display_get_default();
        bool shown = false;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item && !shown; item = item->next) {
            const char* itsTitle = gtk_window_get_title(GTK_WINDOW(item->data));
            GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(item->data));
            // A window that is not realized has no GdkWindow yet, and an absent title compares as
            // an empty one.
            if (!window || name != (itsTitle ? itsTitle : ""))
                continue;
            // Asked of the server itself: GDK's own idea of the window follows the server's
            // notices, which come later still.
            Display* xdisplay = gdk_x11_display_get_xdisplay(display);
            const ::Window xid = gdk_x11_window_get_xid(window);
            // The window can vanish on the server between the listing and these requests. Without
            // the trap, the resulting X error would end the process.
            gdk_x11_display_error_trap_push(display);
            XWindowAttributes attributes {};
            int x = 0, y = 0;
            ::Window child = 0;
            // The position in the attributes is relative to the parent, which may be a window
            // manager's frame, so the window's own origin is translated to the root: one at 5, 25
            // in a frame at 100, 100 lies at 105, 125. IsViewable also requires its ancestors to
            // be mapped.
            if (XGetWindowAttributes(xdisplay, xid, &attributes) && attributes.map_state == IsViewable
                && XTranslateCoordinates(xdisplay, xid, attributes.root, 0, 0, &x, &y, &child))
                shown = x == screen.left && y == screen.top && attributes.width == screen.right - screen.left
                    && attributes.height == screen.bottom - screen.top;
            gdk_x11_display_error_trap_pop_ignored(display);
        }
        // Frees the list alone; the windows in it still belong to GTK.
        g_list_free(windows);
        return shown;
    });
}

bool GtkScreenTest::ServerShowsWherePlaced(HWND topLevel)
{
    RECT placed {};
    return GetWindowRect(topLevel, &placed) && ServerShowsAt(topLevel, placed);
}

bool GtkScreenTest::SaveScreenPng(const RECT& rect, const std::string& path)
{
    return s_backend && SavePixelsPng(s_backend->CaptureScreen(rect), rect.right - rect.left, rect.bottom - rect.top, path);
}

std::optional<PngPicture> LoadPng(const std::string& path)
{
    // Cairo returns a surface object even on failure and reports the error through its status, so
    // the surface is destroyed on both paths.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    std::optional<PngPicture> picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        picture.emplace();
        picture->width = cairo_image_surface_get_width(surface);
        picture->height = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const size_t stride = size_t(cairo_image_surface_get_stride(surface));
        picture->pixels.reserve(size_t(picture->width) * size_t(picture->height));
        for (size_t y = 0; y < size_t(picture->height); ++y) {
            // The stride may be longer than the pixels of a row, so rows are copied one at a time.
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            picture->pixels.insert(picture->pixels.end(), row, row + picture->width);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

bool SavePixelsPng(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path)
{
    // Sizes below one are refused before the casts, which would turn a negative number into a huge
    // one.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        return false;
    // RGB24 ignores the top byte, so the picture is saved opaque whatever the captured pixels hold
    // there.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const size_t stride = size_t(cairo_image_surface_get_stride(surface));
    for (size_t y = 0; y < size_t(height); ++y)
        std::copy_n(pixels.begin() + std::ptrdiff_t(y * size_t(width)), width, reinterpret_cast<uint32_t*>(data + y * stride));
    // Cairo must be told of pixels written behind its back, just as the flush above has to come
    // before touching them.
    cairo_surface_mark_dirty(surface);
    const bool saved = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return saved;
}

bool GtkScreenTest::PressUntilGone(const std::string& title, int x, int y, const std::string& keys)
{
    const std::string search = "xdotool search --onlyvisible --name '" + title + "' >/dev/null 2>&1";
    const auto shown = [&] { return Run(search) == 0; };
    // The clock starts before the wait for the window, so a dialog that takes 20 seconds to show
    // leaves about 10 for pressing.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    if (!WaitUntil(shown))
        return false;
    while (std::chrono::steady_clock::now() < deadline) {
        Run("xdotool " + MoveTo(POINT { x, y }) + " key " + keys + " >/dev/null 2>&1");
        // Three seconds for the dialog to close before the next press, which could otherwise reach
        // whatever window follows it.
        const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (shown()) {
            if (std::chrono::steady_clock::now() > settle)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!shown())
            return true;
    }
    return false;
}

} // namespace morvel::testing
