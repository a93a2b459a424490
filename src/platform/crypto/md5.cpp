#include "platform/crypto/md5.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace fm::platform {

namespace {
// Fetching an algorithm walks OpenSSL's provider tables; do it once for the program. The
// built-in default provider has MD5: the system's OpenSSL configuration, which would be read
// and parsed first, has nothing a digest of saved values needs.
const EVP_MD* fetchMd5() {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
    return EVP_MD_fetch(nullptr, "MD5", nullptr);
}

const EVP_MD* md5Algorithm() {
    static const EVP_MD* const md = fetchMd5();
    return md;
}
}  // namespace

struct Md5::Impl {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Impl() { EVP_MD_CTX_free(ctx); }
};

Md5::Md5() : impl_(std::make_unique<Impl>()) {}
Md5::~Md5() = default;

std::string Md5::hex(std::string_view text) {
    const EVP_MD* md = md5Algorithm();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!md || !impl_->ctx || EVP_DigestInit_ex2(impl_->ctx, md, nullptr) != 1 ||
        EVP_DigestUpdate(impl_->ctx, text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(impl_->ctx, digest, &n) != 1) {
        // Without a digest no saved value can verify; there is no safe way to go on.
        std::fprintf(stderr, "fletchmoor: the MD5 digest is unavailable in this OpenSSL\n");
        std::abort();
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(2 * n, '0');
    for (unsigned int i = 0; i < n; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0xF];
    }
    return out;
}

}  // namespace fm::platform
