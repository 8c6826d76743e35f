// The user's home folder.
#pragma once

#include <string>

namespace morvel {

// Without a trailing separator: $HOME when it names an absolute folder, else the account's
// folder in the password database; empty when neither exists.
std::wstring UserHomeFolder();

} // namespace morvel
