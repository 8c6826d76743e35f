// The shell's choosers as GTK file choosers and the clipboard as X's, on the GTK thread.
#pragma once

#include "shell/ShellHost.h"

#include <memory>

namespace morvel::gtk {

class GtkThread;

class GtkShellHost final : public ShellHost {
public:
    explicit GtkShellHost(std::shared_ptr<GtkThread> thread);

    std::future<std::optional<std::wstring>> ChooseFolder(const FolderRequest& request) override;
    std::future<std::optional<std::wstring>> ChooseSaveFile(const SaveFileRequest& request) override;
    bool SetClipboardText(const std::wstring& text) override;
    std::optional<std::wstring> ClipboardText() override;

private:
    std::shared_ptr<GtkThread> m_thread;
};

} // namespace morvel::gtk
