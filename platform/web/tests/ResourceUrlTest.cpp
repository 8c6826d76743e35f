// "res:" addresses to the program's resources: the forms a page uses, and what they must not
// reach.
#include "web/ResourceUrl.h"

#include "core/Resources.h"
#include "testing/PlatformTest.h"

#include <string>

namespace morvel::web {
namespace {

// Small byte arrays are registered as resources, and LoadResourceUrl must turn addresses back into
// exactly those bytes with a fitting MIME type. The arrays are registered whole, so the text ones
// include their terminating zero: kPage is 17 characters and 18 bytes, and the table's sizeof
// values count the same way.
constexpr char kPage[] = "<html>page</html>";
constexpr unsigned char kPicture[] = { 0x89, 'P', 'N', 'G' };
constexpr char kScript[] = "window.shim = 1;";
constexpr char kStyle[] = "body {}";

using ResourceUrlTest = PlatformTest;

TEST_F(ResourceUrlTest, AddressesNameResourcesByTypeAndName)
{
    // Type 23 is the standard HTML type, which an address may leave out: both "/180" and
    // "/%2323/180" (decoded "#23") find this page.
    RegisterResource(MAKEINTRESOURCE(23), 180, std::as_bytes(std::span(kPage)));
    RegisterResource(L"PNG", 195, std::as_bytes(std::span(kPicture)));
    RegisterResource(L"MAP", L"maps/api/js", std::as_bytes(std::span(kScript)));
    RegisterResource(L"MAP", L"leaflet/leaflet.css", std::as_bytes(std::span(kStyle)));
    // The space in the path lets the table try it both plain and as %20.
    const std::string program = "/opt/player dir/MorvelPlayer";
    // Among the rows, "maps/api/js?v=3.&..." shows that a name may contain slashes, that the query
    // is not part of it, and that a script needs no file extension to get its type.
    struct Case {
        const char* url;
        const char* mimeType; // null: nothing
        size_t size;
    } const cases[] = {
        { "res:///opt/player dir/MorvelPlayer/180", "text/html", sizeof(kPage) },
        { "res:///opt/player%20dir/MorvelPlayer/180", "text/html", sizeof(kPage) },
        { "res:///opt/player dir/MorvelPlayer/%2323/180", "text/html", sizeof(kPage) },
        { "RES:/180", "text/html", sizeof(kPage) },
        { "res:///opt/player dir/MorvelPlayer/PNG/%23195", "image/png", sizeof(kPicture) },
        { "res:/PNG/195", "image/png", sizeof(kPicture) },
        { "res:///opt/player dir/MorvelPlayer/MAP/maps/api/js?v=3.&key=&callback=initialize", "text/javascript", sizeof(kScript) },
        { "res:///opt/player dir/MorvelPlayer/MAP/leaflet/leaflet.css", "text/css", sizeof(kStyle) },
        { "res:///opt/player dir/MorvelPlayer/181", nullptr, 0 },
        { "res:///opt/player dir/MorvelPlayer/", nullptr, 0 },
        { "res:///opt/player dir/MorvelPlayer/PNG/", nullptr, 0 },
        { "res:///other/program/180", nullptr, 0 },
        { "res:///opt/player dir/MorvelPlayer/MAP/../../../etc/passwd", nullptr, 0 },
        { "file:///opt/player dir/MorvelPlayer/180", nullptr, 0 },
        { "res:", nullptr, 0 },
        { "", nullptr, 0 },
        { "res:///opt/player dir/MorvelPlayer/99999999999999999999", nullptr, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto content = LoadResourceUrl(c.url, program);
        ASSERT_EQ(content.has_value(), c.mimeType != nullptr);
        // Rows that expect nothing end here, before `content` is dereferenced.
        if (!content)
            continue;
        EXPECT_EQ(content->mimeType, c.mimeType);
        EXPECT_EQ(content->bytes.size(), c.size);
    }
}

TEST_F(ResourceUrlTest, PercentEscapesDecodeAndBrokenOnesStay)
{
    EXPECT_EQ(PercentDecode("a%20b%23c"), "a b#c");
    EXPECT_EQ(PercentDecode("%"), "%");
    EXPECT_EQ(PercentDecode("%2"), "%2");
    // A broken escape does not stop the decoding: "%zz" is copied as it stands and the following
    // "%41" still becomes "A".
    EXPECT_EQ(PercentDecode("%zz%41"), "%zzA");
}

} // namespace
} // namespace morvel::web
