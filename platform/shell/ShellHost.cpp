/*
 * Keeps the one shell host of the process behind a lock and supplies two implementations of its
 * answers. The base class starts the desktop's opener and cancels print dialogs; the scripted host
 * works from memory, where queued answers go out in order and requests are stored for reading
 * back. Its public methods take the object's own mutex, so a test may queue and inspect from a
 * thread other than the one that asks. Choosers return futures that are already ready.
 */
#include "shell/ShellHost.h"

#include "core/Utf.h"
#include "shell/Process.h"

namespace morvel {

namespace {

std::mutex g_mutex;

// Built on first use, which makes the scripted host the default before any Install. Callers hold
// g_mutex, because the pointer behind the reference can be swapped.
std::unique_ptr<ShellHost>& Installed()
{
    static std::unique_ptr<ShellHost> host = std::make_unique<ScriptedShellHost>();
    return host;
}

} // namespace

// The lock covers the look-up, not the use of the host. A reference taken here stays good as long
// as someone owns that host, so whoever replaces it must keep the returned pointer while the old
// one may still be in use.
ShellHost& ShellHost::Current()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    return *Installed();
}

std::unique_ptr<ShellHost> ShellHost::Install(std::unique_ptr<ShellHost> host)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (!host)
        host = std::make_unique<ScriptedShellHost>();
    // After the swap the parameter holds the previous host, whose ownership passes to the caller;
    // dropping the result destroys it.
    Installed().swap(host);
    return host;
}

bool ShellHost::OpenUrl(const std::wstring& url)
{
    return StartDetached({ "xdg-open", WideToUtf8(url) });
}

std::future<std::optional<PrintChoice>> ShellHost::ChoosePrinter(const PrintRequest&)
{
    std::promise<std::optional<PrintChoice>> cancelled;
    cancelled.set_value(std::nullopt);
    // The shared state outlives the promise, so the caller gets a ready future although the
    // promise ends here.
    return cancelled.get_future();
}

bool ScriptedShellHost::OpenUrl(const std::wstring& url)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_urls.push_back(url);
    return true;
}

std::vector<std::wstring> ScriptedShellHost::openedUrls() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_urls;
}

// Takes no lock itself: callers already hold m_mutex, which is not recursive. A queued nullopt
// uses up one turn, while an empty queue cancels without using anything. With "/a" and nullopt
// queued, the first chooser gets "/a" and the second is cancelled.
std::future<std::optional<std::wstring>> ScriptedShellHost::NextAnswer()
{
    std::promise<std::optional<std::wstring>> answer;
    if (!m_answers.empty()) {
        answer.set_value(m_answers.front());
        m_answers.pop_front();
    } else {
        answer.set_value(std::nullopt);
    }
    return answer.get_future();
}

std::future<std::optional<std::wstring>> ScriptedShellHost::ChooseFolder(const FolderRequest& request)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_folder = request;
    return NextAnswer();
}

std::future<std::optional<std::wstring>> ScriptedShellHost::ChooseSaveFile(const SaveFileRequest& request)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_save = request;
    return NextAnswer();
}

// Draws on the same queue as the folder and file choosers, so the order of queuing must match the
// order of dialogs. A text answer becomes the output, and the other fields keep their defaults: to
// a file, one copy, all pages, no sender.
std::future<std::optional<PrintChoice>> ScriptedShellHost::ChoosePrinter(const PrintRequest&)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    std::promise<std::optional<PrintChoice>> answer;
    std::optional<PrintChoice> choice;
    if (!m_answers.empty()) {
        if (m_answers.front()) {
            choice.emplace();
            choice->output = *m_answers.front();
        }
        m_answers.pop_front();
    }
    answer.set_value(std::move(choice));
    return answer.get_future();
}

bool ScriptedShellHost::SetClipboardText(const std::wstring& text)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // A refusal returns before anything is touched, so the earlier text and its ownership stand.
    if (m_refuseClipboard)
        return false;
    m_clipboard = text;
    m_clipboardOurs = true;
    return true;
}

bool ScriptedShellHost::OwnsClipboardText()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_clipboardOurs;
}

void ScriptedShellHost::SetForeignClipboardText(std::optional<std::wstring> text)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_clipboard = std::move(text);
    // Ownership is lost even when the text is none, since emptying the clipboard also counts as
    // another program's act.
    m_clipboardOurs = false;
}

void ScriptedShellHost::RefuseClipboard(bool refuse)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_refuseClipboard = refuse;
}

std::optional<std::wstring> ScriptedShellHost::ClipboardText()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_clipboard;
}

void ScriptedShellHost::QueueAnswer(std::optional<std::wstring> answer)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_answers.push_back(std::move(answer));
}

std::optional<FolderRequest> ScriptedShellHost::lastFolderRequest() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_folder;
}

std::optional<SaveFileRequest> ScriptedShellHost::lastSaveRequest() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_save;
}

} // namespace morvel
