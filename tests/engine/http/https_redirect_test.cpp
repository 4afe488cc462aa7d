// A request that starts on https against a loopback https server with a certificate of its own:
// redirects to https are followed, a redirect to plain http is refused before anything is sent.
#include "engine/http/http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A self-signed certificate for 127.0.0.1, made for this run only.
struct Certificate {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), &EVP_PKEY_free};
  std::unique_ptr<X509, decltype(&X509_free)> cert{X509_new(), &X509_free};

  Certificate() {
    X509* c = cert.get();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    X509_gmtime_adj(X509_getm_notBefore(c), -60);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(c, name);
    X509_set_pubkey(c, key.get());
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, c, c, nullptr, nullptr, 0);
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      X509_add_ext(c, extension, -1);
      X509_EXTENSION_free(extension);
    }
    X509_sign(c, key.get(), EVP_sha256());
  }

  std::string pem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), cert.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
  }
};

// Serves on 127.0.0.1 from a thread of its own until it goes.
template <class Server>
class Serving {
 public:
  template <class... Args>
  explicit Serving(Args&&... args) : server(std::forward<Args>(args)...) {}
  void start() {
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~Serving() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  Server server;
  int port = 0;

 private:
  std::thread thread_;
};

TEST(HttpsRedirects, AnHttpsRequestFollowsOnlyHttpsRedirects) {
  Certificate certificate;
  Serving<httplib::SSLServer> secure(certificate.cert.get(), certificate.key.get());
  Serving<httplib::Server> plain;
  std::atomic<int> plainHits{0};
  plain.server.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
    ++plainHits;
    res.set_content("in the clear", "text/plain");
  });
  secure.server.Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("over tls", "text/plain"); });
  secure.server.Get("/to-https", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("https://127.0.0.1:" + std::to_string(secure.port) + "/hello");
  });
  secure.server.Get("/to-http", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("http://127.0.0.1:" + std::to_string(plain.port) + "/hello");
  });
  ASSERT_TRUE(secure.server.is_valid());
  secure.start();
  plain.start();

  HttpOptions options;
  options.trustedCertificates = certificate.pem();
  const std::string root = "https://127.0.0.1:" + std::to_string(secure.port);
  const HttpResult followed = httpGetTextBlocking(root + "/to-https?key=k3y", options);
  EXPECT_TRUE(followed.ok) << followed.error;
  EXPECT_EQ(followed.body, "over tls");

  const HttpResult refused = httpGetTextBlocking(root + "/to-http?key=k3y", options);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.status, 302);
  EXPECT_NE(refused.error.find("http"), std::string::npos) << refused.error;
  EXPECT_EQ(plainHits, 0) << "the plain server must never be asked";

  // A request that starts on plain http (this machine's test servers) may still move to https.
  plain.server.Get("/up", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(root + "/hello"); });
  const HttpResult upgraded = httpGetTextBlocking("http://127.0.0.1:" + std::to_string(plain.port) + "/up", options);
  EXPECT_TRUE(upgraded.ok) << upgraded.error;
  EXPECT_EQ(upgraded.body, "over tls");
}

}  // namespace
}  // namespace engine
