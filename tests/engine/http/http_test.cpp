// Requests against a server on 127.0.0.1 only: success, the ways a request fails (status, time-out,
// size cap, refused protocols) and the promise that callbacks arrive only through the frame's drain.
#include "engine/http/http.h"

#include "engine/log/log.h"
#include "engine/tasks/main_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr size_t kBigBodyBytes = 5000;

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::clear();
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello from loopback", "text/plain");
    });
    server_.Get("/teapot", [](const httplib::Request&, httplib::Response& res) {
      res.status = 418;
      res.set_content("short and stout", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Held until the test ends rather than a fixed sleep, so the server stops without waiting.
      const auto deadline = std::chrono::steady_clock::now() + 3s;
      while (!release_ && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
      res.set_content("too late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBigBodyBytes, 'x'), "text/plain");
    });
    // No Content-Length, so only the running byte count can catch it.
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= kBigBodyBytes) {
          sink.done();
          return true;
        }
        const std::string chunk(500, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/file");
    });

    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop starts would be ignored and the join would hang.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }

  void TearDown() override {
    release_ = true;
    server_.stop();
    thread_.join();
    MainThread::clear();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Drains like the frame loop until the callback has run.
  static HttpResult getAsync(const std::string& requestUrl, HttpOptions options = {}) {
    std::optional<HttpResult> received;
    httpGetText(
        requestUrl, [&](HttpResult result) { received = std::move(result); }, options);
    const auto deadline = std::chrono::steady_clock::now() + 4s;
    while (!received && std::chrono::steady_clock::now() < deadline) {
      MainThread::drain();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(received) << "no callback for " << requestUrl;
    return received.value_or(HttpResult{});
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> release_{false};
};

TEST_F(HttpTest, SuccessfulGetsDeliverTheBody) {
  struct Case {
    const char* path;
    size_t maxBodyBytes;
    std::string body;
  };
  const Case cases[] = {
      {"/hello", 1 << 20, "hello from loopback"},
      {"/redirect", 1 << 20, "hello from loopback"},
      {"/big", kBigBodyBytes, std::string(kBigBodyBytes, 'x')},  // exactly at the cap is allowed
      {"/big-chunked", kBigBodyBytes, std::string(kBigBodyBytes, 'y')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpOptions options;
    options.maxBodyBytes = c.maxBodyBytes;
    const HttpResult result = getAsync(url(c.path), options);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, c.body);
    EXPECT_EQ(result.error, "");
  }
}

TEST_F(HttpTest, FailuresSayWhatWentWrong) {
  struct Case {
    std::string url;
    double totalTimeoutSeconds;
    size_t maxBodyBytes;
    long status;
    std::string errorPattern;  // a regular expression the error contains
  };
  // A limit can run out while curl still resolves the address, which it words differently.
  const std::string timedOut = "timed out|timeout after";
  const Case cases[] = {
      {url("/missing"), 5, 1 << 20, 404, "HTTP 404"},
      {url("/teapot"), 5, 1 << 20, 418, "HTTP 418"},
      {url("/slow"), 0.3, 1 << 20, 0, timedOut},
      {url("/slow"), 0.0001, 1 << 20, 0, timedOut},  // under half a millisecond is still a limit
      {url("/hello"), 0, 1 << 20, 0, "time-outs must be positive"},
      {url("/hello"), -1, 1 << 20, 0, "time-outs must be positive"},
      {url("/hello"), std::nan(""), 1 << 20, 0, "time-outs must be positive"},
      {url("/hello"), INFINITY, 1 << 20, 0, "time-outs must be positive"},
      {url("/big"), 5, 1000, 200, "1000 byte cap"},
      {url("/big-chunked"), 5, 1000, 200, "1000 byte cap"},
      {url("/loop"), 5, 1 << 20, 302, "redirects"},
      {url("/to-ftp"), 5, 1 << 20, 302, "ftp"},
      {"file:///etc/hostname", 5, 1 << 20, 0, "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpOptions options;
    options.totalTimeoutSeconds = c.totalTimeoutSeconds;
    options.maxBodyBytes = c.maxBodyBytes;
    const HttpResult result = httpGetTextBlocking(c.url, options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, c.status);
    EXPECT_THAT(result.error, testing::ContainsRegex(c.errorPattern));
  }
}

TEST_F(HttpTest, FailuresAreLoggedWithoutCredentialsOrQuery) {
  log::Capture capture;
  const std::string withSecrets =
      "http://player:hunter2@127.0.0.1:" + std::to_string(port_) + "/teapot?token=s3cr3t&id=42#part";
  EXPECT_FALSE(httpGetTextBlocking(withSecrets).ok);
  EXPECT_TRUE(capture.contains("HTTP GET http://127.0.0.1/teapot failed", log::Level::Warning)) << capture.text();
  for (const char* secret : {"player", "hunter2", "s3cr3t", "token", "42", "part"})
    EXPECT_EQ(capture.text().find(secret), std::string::npos) << secret << " in " << capture.text();
}

TEST_F(HttpTest, NonSuccessStatusKeepsTheServersExplanation) {
  const HttpResult result = getAsync(url("/teapot"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.status, 418);
  EXPECT_EQ(result.body, "short and stout");
}

TEST_F(HttpTest, CallbackArrivesOnlyThroughTheMainThreadDrain) {
  bool called = false;
  std::thread::id calledOn;
  std::string body;
  httpGetText(url("/hello"), [&](HttpResult result) {
    called = true;
    calledOn = std::this_thread::get_id();
    body = result.body;
  });
  EXPECT_FALSE(called) << "httpGetText must not call back inline";

  const auto deadline = std::chrono::steady_clock::now() + 4s;
  while (MainThread::pendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  ASSERT_EQ(MainThread::pendingCount(), 1u) << "the finished request should be waiting for a drain";
  EXPECT_FALSE(called) << "the worker must not call back itself";

  MainThread::drain();
  EXPECT_TRUE(called);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(body, "hello from loopback");
}

}  // namespace
}  // namespace engine
