/*
 * Checks how the settings folder and the home folder follow from environment variables. Both tests
 * run a table of cases, and for each row Env objects set or unset the variables and restore them
 * at the end of the loop body. The variables belong to the whole process, so these tests cannot
 * share it with threads that read or change the environment.
 */
#include "shell/HomeFolder.h"
#include "shell/KnownFolders.h"

#include "core/Utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, with no value, unsets) a variable until the end of the scope.
class Env {
public:
    Env(const char* name, std::optional<std::string> value) : m_name(name)
    {
        // The old value is copied into a string, because the pointer from getenv may not survive
        // the setenv below.
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~Env() { m_old ? setenv(m_name.c_str(), m_old->c_str(), 1) : unsetenv(m_name.c_str()); }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

TEST(KnownFolders, AppDataIsTheXdgConfigFolder)
{
    struct Case {
        std::optional<std::string> config;
        std::optional<std::string> home;
        HRESULT result;
        const wchar_t* path;
    };
    // Trailing slashes are dropped and a relative value falls back to the home folder. The last
    // row has 301 characters against a buffer of MAX_PATH, 260, and must fail rather than be cut
    // short.
    const Case cases[] = {
        { "/cfg", "/home/u", S_OK, L"/cfg" },
        { "/cfg//", "/home/u", S_OK, L"/cfg" },
        { "cfg", "/home/u", S_OK, L"/home/u/.config" },   // relative: ignored
        { std::nullopt, "/home/u/", S_OK, L"/home/u/.config" },
        { std::nullopt, "", E_FAIL, L"" },
        { std::nullopt, std::nullopt, E_FAIL, L"" },
        { "/" + std::string(300, 'x'), "/home/u", E_FAIL, L"" }, // longer than the buffer
    };
    for (const Case& c : cases) {
        Env config("XDG_CONFIG_HOME", c.config);
        Env home("HOME", c.home);
        // The old content shows that a failing call empties the buffer instead of leaving it as it
        // was.
        wchar_t path[MAX_PATH] = L"stale";
        EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), c.result);
        EXPECT_STREQ(path, c.path);
    }
    wchar_t path[MAX_PATH] {};
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005 /* CSIDL_PERSONAL */, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
    EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, nullptr), E_INVALIDARG);
}

TEST(HomeFolder, HomeIsHomeElseTheAccountsFolder)
{
    std::string account;
    {
        // The inner scope puts HOME back once the account's own folder is known; the fallback rows
        // below compare with it.
        Env home("HOME", std::nullopt);
        account = std::string(CW2A(morvel::UserHomeFolder().c_str()));
    }
    ASSERT_FALSE(account.empty()) << "the test's account has a home folder";
    EXPECT_EQ(account[0], '/');
    struct Case {
        std::optional<std::string> home;
        std::string path;
    } const cases[] = {
        { "/home/u", "/home/u" },
        { "/home/u//", "/home/u" },
        { "/", "/" },
        { "relative", account },
        { "", account },
        { std::nullopt, account },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home.value_or("(unset)"));
        Env home("HOME", c.home);
        EXPECT_EQ(std::string(CW2A(morvel::UserHomeFolder().c_str())), c.path);
    }
}

} // namespace
