// The print dialog on the GTK thread: a printer, or a file, with the page range and copies.
#pragma once

#include "shell/ShellHost.h"

#include <future>
#include <memory>
#include <optional>

namespace morvel::gtk {

class GtkThread;

// Call on the GTK thread. Shows the dialog without blocking the thread; its response fulfils
// `answer`. A printer's answer sends the finished file as a job through `thread`.
void ShowPrintDialog(const PrintRequest& request, std::shared_ptr<GtkThread> thread,
                     std::shared_ptr<std::promise<std::optional<PrintChoice>>> answer);

} // namespace morvel::gtk
