// Switches the process to a locale whose decimal separator is a comma, as a desktop
// session may, for the life of the object; generates one when the system has none.
// scripts/install-deps installs de_DE.UTF-8, so under scripts/test and CI a missing locale
// fails the test (MORVEL_REQUIRE_COMMA_LOCALE) instead of skipping it.
#pragma once

#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace morvel::testing {

class CommaDecimalLocale {
public:
    CommaDecimalLocale()
    {
        m_previous = std::setlocale(LC_ALL, nullptr);
        if (TrySet())
            return;
        // No such locale installed: compile one from the system's locale sources.
        const std::string output = (m_folder.folder() / "de_DE.UTF-8").string();
        const std::string command = "localedef -i de_DE -f UTF-8 '" + output + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", m_folder.folder().c_str(), 1);
            m_setPath = true;
            TrySet();
        }
    }
    ~CommaDecimalLocale()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        if (m_setPath)
            ::unsetenv("LOCPATH");
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return m_active; }

private:
    bool TrySet()
    {
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") && std::string(std::localeconv()->decimal_point) == ",";
        return m_active;
    }

    TempFile m_folder;
    std::string m_previous;
    bool m_setPath { false };
    bool m_active { false };
};

} // namespace morvel::testing

// Ends the test when `locale` is not active: skipped on a developer's machine, failed where the
// locale was installed for the run (scripts/test sets MORVEL_COMMA_LOCALE_INSTALLED) or under CI.
#define MORVEL_REQUIRE_COMMA_LOCALE(locale)                                                       \
    do {                                                                                          \
        if (!(locale).active()) {                                                                 \
            if (std::getenv("CI") || std::getenv("MORVEL_COMMA_LOCALE_INSTALLED"))               \
                FAIL() << "no comma-decimal locale, although scripts/install-deps installs one"; \
            GTEST_SKIP() << "no comma-decimal locale available or buildable";                     \
        }                                                                                         \
    } while (false)
