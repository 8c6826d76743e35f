// The shell's choosers as GTK file choosers and print dialog and the clipboard as X's, on the GTK thread.
#pragma once

#include "shell/ShellHost.h"

#include <atomic>
#include <memory>

namespace morvel::gtk {

class GtkThread;

class GtkShellHost final : public ShellHost {
public:
    explicit GtkShellHost(std::shared_ptr<GtkThread> thread);

    std::future<std::optional<std::wstring>> ChooseFolder(const FolderRequest& request) override;
    std::future<std::optional<std::wstring>> ChooseSaveFile(const SaveFileRequest& request) override;
    std::future<std::optional<PrintChoice>> ChoosePrinter(const PrintRequest& request) override;
    bool SetClipboardText(const std::wstring& text) override;
    std::optional<std::wstring> ClipboardText() override;
    bool ClipboardHasText() override;
    bool OwnsClipboardText() override;

private:
    std::shared_ptr<GtkThread> m_thread;
    // Which of our offers is on the clipboard (0: none); GTK clears an offer when another
    // program, or a later offer of ours, takes the clipboard.
    std::shared_ptr<std::atomic<unsigned>> m_ownedOffer { std::make_shared<std::atomic<unsigned>>(0) };
    unsigned m_lastOffer { 0 };
};

} // namespace morvel::gtk
