// Where the shell's choosers appear and the clipboard lives. The screen backend installs its
// own; without one a scripted stand-in answers, so that tests can choose for the user.
#pragma once

#include "core/WinTypes.h"

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace morvel {

struct FolderRequest {
    HWND owner { nullptr };
    std::wstring title;
    std::wstring initialFolder;
};

struct SaveFileRequest {
    HWND owner { nullptr };
    std::wstring title;
    std::wstring initialFolder;
    std::wstring initialName;
    // Name and patterns ("*.avi;*.mp4") per filter, the selected one first-based as given.
    std::vector<std::pair<std::wstring, std::wstring>> filters;
    DWORD filterIndex { 0 };
    bool confirmOverwrite { false };
};

struct PrintRequest {
    HWND owner { nullptr };
    bool allowPageRange { true };
    bool allowPrintToFile { true };
};

// The user's answer to a print dialog. The pages are drawn to `output`; with `send` set that
// file is a temporary PDF which, once the document ends, goes to the chosen printer as a job.
struct PrintChoice {
    std::wstring output;
    bool toFile { true };
    // The page range asked for (first-based, inclusive); none: all pages.
    std::optional<std::pair<WORD, WORD>> pages;
    WORD copies { 1 };
    bool collate { false };
    // Sends the finished file to the printer and removes it once sent (or refused); false
    // when the job cannot start.
    std::function<bool(const std::wstring& file)> send;
};

class ShellHost {
public:
    virtual ~ShellHost() = default;

    // Called on the UI thread, which keeps serving its messages until the answer is ready;
    // an empty answer means cancelled.
    virtual std::future<std::optional<std::wstring>> ChooseFolder(const FolderRequest& request) = 0;
    virtual std::future<std::optional<std::wstring>> ChooseSaveFile(const SaveFileRequest& request) = 0;
    // The desktop's clipboard text. SetClipboardText makes this process its owner; false when
    // the desktop refused it.
    virtual bool SetClipboardText(const std::wstring& text) = 0;
    virtual std::optional<std::wstring> ClipboardText() = 0;
    virtual bool ClipboardHasText() { return ClipboardText().has_value(); }
    // Whether the text last set here still stands (no other program has taken the clipboard).
    virtual bool OwnsClipboardText() = 0;
    // Opens an http or https address (already checked) in the user's browser through the
    // desktop's default handler; false when the handler cannot be started.
    virtual bool OpenUrl(const std::wstring& url);
    // Where a print job goes: a file (PDF, or PostScript for ".ps") or a printer; none:
    // cancelled. Hosts without a print dialog answer cancelled.
    virtual std::future<std::optional<PrintChoice>> ChoosePrinter(const PrintRequest& request);

    static ShellHost& Current();
    // Installs a host for the rest of the process and returns the previous one; null installs the stand-in.
    static std::unique_ptr<ShellHost> Install(std::unique_ptr<ShellHost> host);
};

// Answers from a script: each chooser takes the next queued answer (cancelled when none) and
// keeps the request for the test to read.
class ScriptedShellHost final : public ShellHost {
public:
    std::future<std::optional<std::wstring>> ChooseFolder(const FolderRequest& request) override;
    std::future<std::optional<std::wstring>> ChooseSaveFile(const SaveFileRequest& request) override;
    bool SetClipboardText(const std::wstring& text) override;
    std::optional<std::wstring> ClipboardText() override;
    bool OwnsClipboardText() override;
    // Another program's copy: the text (none to empty it) replaces ours.
    void SetForeignClipboardText(std::optional<std::wstring> text);
    // While on, SetClipboardText fails as a desktop without a clipboard would.
    void RefuseClipboard(bool refuse);
    // Records the address instead of opening it.
    bool OpenUrl(const std::wstring& url) override;
    // Takes the next queued answer as the output file.
    std::future<std::optional<PrintChoice>> ChoosePrinter(const PrintRequest& request) override;

    void QueueAnswer(std::optional<std::wstring> answer);
    std::vector<std::wstring> openedUrls() const;
    std::optional<FolderRequest> lastFolderRequest() const;
    std::optional<SaveFileRequest> lastSaveRequest() const;

private:
    std::future<std::optional<std::wstring>> NextAnswer();

    mutable std::mutex m_mutex;
    std::deque<std::optional<std::wstring>> m_answers;
    std::optional<FolderRequest> m_folder;
    std::optional<SaveFileRequest> m_save;
    std::optional<std::wstring> m_clipboard;
    bool m_clipboardOurs { false };
    bool m_refuseClipboard { false };
    std::vector<std::wstring> m_urls;
};

// Hands files dropped at a screen point to the window there that accepts them (WM_DROPFILES
// posted to it or its nearest accepting ancestor). Any thread; false when no window takes them.
bool DropFiles(POINT screen, std::vector<std::wstring> paths);

} // namespace morvel
