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

TEST_F(BackendChoice, HeadlessOnlyWhenNamed)
{
    ScopedEnv backend("MORVEL_BACKEND", "headless");
    ScopedEnv display("DISPLAY", nullptr);
    EXPECT_EQ(InstallBackendFromEnvironment(), "");
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(&Backend::Current()), nullptr);
}

// Without a screen nothing is installed and the caller hears why: the program then ends instead
// of running where nobody sees it.
TEST_F(BackendChoice, WithoutAScreenNothingIsInstalledAndTheReasonComesBack)
{
    struct Case {
        const char* backend;
        const char* display;
        const char* problem;
    };
    const Case cases[] = {
        { nullptr, nullptr, "cannot open display: DISPLAY is not set" },
        { "gtk", nullptr, "cannot open display: DISPLAY is not set" },
        { nullptr, ":4093", "cannot open display \":4093\"" },
        { "wayland", ":4093", "MORVEL_BACKEND names no backend of this build: \"wayland\" (\"gtk\" or \"headless\")" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.backend ? c.backend : "(unset)") + " on " + (c.display ? c.display : "(unset)"));
        ScopedEnv backend("MORVEL_BACKEND", c.backend);
        ScopedEnv display("DISPLAY", c.display);
        Backend* installed = &Backend::Current();
        EXPECT_EQ(InstallBackendFromEnvironment(), c.problem);
        EXPECT_EQ(&Backend::Current(), installed) << "the backend in place was replaced";
    }
}

} // namespace
} // namespace morvel
