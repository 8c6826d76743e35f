#include "backends/gtk/BackendChoice.h"
#include "testing/PlatformTest.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace morvel {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

using BackendChoice = PlatformTest;

TEST_F(BackendChoice, UnknownBackendRunsHeadlessAndSaysSo)
{
    ScopedEnv backend("MORVEL_BACKEND", "wayland");
    InstallBackendFromEnvironment();
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(&Backend::Current()), nullptr);
    EXPECT_NE(traceText().find(L"no \"wayland\" backend"), std::wstring::npos);
}

TEST_F(BackendChoice, WithoutADisplayTheDefaultIsHeadless)
{
    ScopedEnv backend("MORVEL_BACKEND", nullptr);
    ScopedEnv display("DISPLAY", nullptr);
    InstallBackendFromEnvironment();
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(&Backend::Current()), nullptr);
    EXPECT_EQ(traceText().find(L"MORVEL_BACKEND"), std::wstring::npos);
}

TEST_F(BackendChoice, ScreenThatCannotBeOpenedFallsBackToHeadless)
{
    ScopedEnv backend("MORVEL_BACKEND", "gtk");
    ScopedEnv display("DISPLAY", ":4093");
    InstallBackendFromEnvironment();
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(&Backend::Current()), nullptr);
    EXPECT_NE(traceText().find(L"no X11 display could be opened"), std::wstring::npos);
}

} // namespace
} // namespace morvel
