// Generates the compiled-in asset table from a web application folder.
// usage: asset_gen <web folder> <output .cpp> <function name>
#include <brotli/encode.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "asset_phf.hpp"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct File {
  std::string key;
  Bytes bytes;
};

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "asset_gen: " << message << '\n';
  std::exit(1);
}

std::vector<File> collect(const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    fail("web application folder " + root.string() +
         " is missing; build the web application first (make web) or set LUMASO_WEB_DIR");
  }
  std::vector<File> files;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) {
      continue;
    }
    std::ifstream in(it->path(), std::ios::binary);
    if (!in) {
      fail("cannot read " + it->path().string());
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string key(1, '/');
    key.append(fs::relative(it->path(), root).generic_string());
    files.push_back({std::move(key), std::move(bytes)});
  }
  if (ec) {
    fail("cannot list " + root.string() + ": " + ec.message());
  }
  if (files.empty()) {
    fail("web application folder " + root.string() + " is empty; build the web application first");
  }
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.key < b.key; });
  return files;
}

Bytes compress(const Bytes& in) {
  std::size_t size = std::max<std::size_t>(BrotliEncoderMaxCompressedSize(in.size()), 64);
  Bytes out(size);
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             in.size(), in.data(), &size, out.data())) {
    fail("brotli compression failed");
  }
  out.resize(size);
  return out;
}

std::string sha256(const Bytes& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  unsigned int len = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr)) {
    fail("SHA-256 failed");
  }
  return std::string(reinterpret_cast<char*>(digest), len);
}

std::string csp_sha256(const Bytes& bytes) {
  const std::string digest = sha256(bytes);
  unsigned char b64[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
  EVP_EncodeBlock(b64, reinterpret_cast<const unsigned char*>(digest.data()),
                  static_cast<int>(digest.size()));
  return "'sha256-" + std::string(reinterpret_cast<char*>(b64)) + "'";
}

bool is_script(const std::string& key) {
  return key.starts_with("/_expo/static/js/web/") && key.ends_with(".js");
}

// A C++ string literal; octal escapes are always three digits, so no
// following character can extend them.
void write_literal(std::ostream& out, const std::uint8_t* data, std::size_t size) {
  out.put('"');
  std::size_t column = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t c = data[i];
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out.put(static_cast<char>(c));
      ++column;
    } else {
      const char esc[4] = {'\\', static_cast<char>('0' + (c >> 6)),
                           static_cast<char>('0' + ((c >> 3) & 7)),
                           static_cast<char>('0' + (c & 7))};
      out.write(esc, sizeof esc);
      column += sizeof esc;
    }
    if (column >= 400 && i + 1 < size) {
      out << "\"\n\"";
      column = 0;
    }
  }
  out.put('"');
}

void write_string_view(std::ostream& out, const std::string& s) {
  out << "std::string_view(";
  write_literal(out, reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  out << ", " << s.size() << ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: asset_gen <web folder> <output .cpp> <function name>\n";
    return 2;
  }
  const std::vector<File> files = collect(argv[1]);

  std::map<std::string, std::size_t> stream_of;  // SHA-256 of the content -> stream index
  std::vector<Bytes> streams;
  std::vector<std::size_t> file_stream;
  for (const File& f : files) {
    auto [it, fresh] = stream_of.try_emplace(sha256(f.bytes), streams.size());
    if (fresh) {
      streams.push_back(compress(f.bytes));
    }
    file_stream.push_back(it->second);
  }

  std::vector<std::string> hashes;
  for (const File& f : files) {
    if (is_script(f.key)) {
      hashes.push_back(csp_sha256(f.bytes));
    }
  }

  std::vector<std::string> keys;
  keys.reserve(files.size());
  for (const File& f : files) {
    keys.push_back(f.key);
  }
  const auto layout = lumaso::assets::gen::build_layout(keys);
  if (!layout) {
    fail("no perfect-hash layout found for " + std::to_string(keys.size()) + " keys");
  }

  std::ostringstream out;
  out << "// Generated by asset_gen; do not edit.\n#include \"assets/asset_table.hpp\"\n\n"
         "namespace lumaso::assets {\nnamespace {\n\n";
  for (std::size_t i = 0; i < streams.size(); ++i) {
    out << "constexpr unsigned char kStream" << i << "[] =\n";
    write_literal(out, streams[i].data(), streams[i].size());
    out << ";\n\n";
  }
  out << "constexpr FileEntry kFiles[] = {\n";
  for (unsigned long f : layout->order) {
    const std::size_t s = file_stream[f];
    out << "    {";
    write_string_view(out, files[f].key);
    out << ", std::span<const std::uint8_t>(kStream" << s << ", " << streams[s].size() << ")},\n";
  }
  out << "};\n\nconstexpr DisplacementPair kPairs[] = {\n";
  for (const auto& p : layout->pairs) {
    out << "    {" << p.d1 << "u, " << p.d2 << "u},\n";
  }
  out << "};\n\n";
  if (!hashes.empty()) {
    out << "constexpr CspHash kHashes[] = {\n";
    for (const std::string& h : hashes) {
      out << "    {HashKind::script, ";
      write_string_view(out, h);
      out << "},\n";
    }
    out << "};\n\n";
  }
  out << "}  // namespace\n\nAssetTable " << argv[3] << "() {\n"
      << "  return AssetTable{PerfectMap<FileEntry>{" << layout->hash_key
      << "ull, kPairs, kFiles},\n"
      << "                    " << (hashes.empty() ? "std::span<const CspHash>{}" : "kHashes")
      << ",\n"
      << "                    PerfectMap<PageHashEntry>{}};\n}\n\n}  // namespace lumaso::assets\n";

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file) {
    fail(std::string("cannot write ") + argv[2]);
  }
  std::cerr << "asset_gen: " << files.size() << " files, " << streams.size() << " streams, "
            << layout->pairs.size() << " pairs\n";
  return 0;
}
