// The table compiled from the web application folder matches that folder.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"

namespace {

using namespace lumaso::assets;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The extra parentheses keep the line from being read as a function declaration. A file that
// cannot be opened reads as empty.
Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Keys are a slash and the path below the root with forward slashes, the form the table uses. The
// map keeps them in byte order.
std::map<std::string, Bytes> web_files() {
  const fs::path root = LUMASO_WEB_DIR;
  std::map<std::string, Bytes> files;
  for (const auto& f : fs::recursive_directory_iterator(root)) {
    if (f.is_regular_file()) {
      files[std::string("/").append(fs::relative(f.path(), root).generic_string())] =
          read_file(f.path());
    }
  }
  return files;
}

// Builds a Content-Security-Policy source: 8 characters of prefix, 44 of base64 for 32 bytes and
// the closing quote make 53. The buffer has one more byte than the base64 for the terminating
// zero.
std::string csp_sha256(const Bytes& b) {
  unsigned char digest[32];
  unsigned int len = 0;
  EVP_Digest(b.data(), b.size(), digest, &len, EVP_sha256(), nullptr);
  unsigned char b64[45];
  EVP_EncodeBlock(b64, digest, 32);
  return std::string("'sha256-").append(reinterpret_cast<char*>(b64)).append("'");
}

TEST(EmbeddedTable, HoldsEveryFileOfTheWebFolder) {
  const AssetTable table = embedded_table();
  const auto files = web_files();
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(table.iterate().size(), files.size());
  // Streams are told apart by the address of their data. The pointers to contents stay valid
  // because the file map does not change.
  std::map<const std::uint8_t*, const Bytes*> content_of_stream;
  std::map<std::string, const std::uint8_t*> stream_of_content;  // by SHA-256
  for (const auto& [key, bytes] : files) {
    const FileEntry* e = table.files.find(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_EQ(table.get(key), bytes) << key;
    // Equal contents share one stream, and a stream holds one content.
    const auto [s, fresh_stream] = content_of_stream.try_emplace(e->data.data(), &bytes);
    EXPECT_EQ(*s->second, bytes) << key;
    const auto [c, fresh_content] =
        stream_of_content.try_emplace(csp_sha256(bytes), e->data.data());
    EXPECT_EQ(c->second, e->data.data()) << key;
  }
}

// The comparison includes order: the hashes have to follow the byte order of the script paths.
TEST(EmbeddedTable, ScriptHashesAreThoseOfTheScriptFiles) {
  std::vector<std::string> expected;
  for (const auto& [key, bytes] : web_files()) {
    if (key.starts_with("/_expo/static/js/web/") && key.ends_with(".js")) {
      expected.push_back(csp_sha256(bytes));
    }
  }
  std::vector<std::string> actual;
  for (const CspHash& h : embedded_table().script_hashes("/index.html")) {
    EXPECT_EQ(h.kind, HashKind::kScript);
    EXPECT_EQ(h.source.size(), 53u);
    actual.emplace_back(h.source);
  }
  EXPECT_EQ(actual, expected);
}

TEST(EmbeddedTable, EveryPageAddressGetsItsPage) {
  const AssetTable table = embedded_table();
  for (const auto& [key, bytes] : web_files()) {
    if (!key.ends_with(".html")) {
      continue;
    }
    // Drops ".html": "/welcome.html" is asked for as "/welcome". For an index page "index" goes
    // too, leaving the slash.
    std::string address = std::string("lumaso://localhost").append(key.substr(0, key.size() - 5));
    if (address.ends_with("/index")) {
      address.resize(address.size() - 5);  // the folder's own address
    }
    const Response r = serve(table, address, "lumaso://localhost");
    EXPECT_EQ(r.status, 200) << address;
    // Pages are served as lossy UTF-8, so equality also requires each page to be valid UTF-8.
    EXPECT_EQ(r.body, bytes) << address;
  }
}

}  // namespace
