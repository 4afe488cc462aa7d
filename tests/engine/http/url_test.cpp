// What may be fetched in the clear, and values that must not change the address they go into.
#include "engine/http/url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Url, EncodingLeavesOnlyUnreservedCharacters) {
  EXPECT_EQ(urlEncoded("AZaz09-_.~"), "AZaz09-_.~");
  // A value cannot add a path segment, a query parameter or a fragment.
  EXPECT_EQ(urlEncoded("a/b?c=d&e#f g+%"), "a%2Fb%3Fc%3Dd%26e%23f%20g%2B%25");
  EXPECT_EQ(urlEncoded("\xC3\xA9"), "%C3%A9");
  EXPECT_EQ(urlEncoded(""), "");
}

TEST(Url, OnlyHttpsLeavesThisMachine) {
  for (const char* url : {"https://sheets.example.com/", "http://127.0.0.1", "http://127.0.0.1:8080/x",
                          "http://localhost/", "http://[::1]:9/"})
    EXPECT_TRUE(isHttpsOrLoopbackHttp(url)) << url;
  for (const char* url : {"http://sheets.example.com/", "http://127.0.0.1.example.com/", "http://localhost.example/",
                          "ftp://127.0.0.1/", "HTTP://localhost/", "", "sheets.example.com"})
    EXPECT_FALSE(isHttpsOrLoopbackHttp(url)) << url;
}

}  // namespace
}  // namespace engine
